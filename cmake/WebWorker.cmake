# cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DPAGE=DIR -DFILES=a,b,c -P WebWorker.cmake:
# the page's service worker, naming the page's files and a version made of
# their contents, so that any change to any of them makes a new worker.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TABLORIN_PAGE_VERSION)
set(TABLORIN_PAGE_FILES "${list}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
