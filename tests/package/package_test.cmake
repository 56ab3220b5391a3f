# Makes the Debian package, unpacks it into an empty folder, checks what it
# holds, starts the installed program, and brands an installed copy. A cross
# build's programs run under EMULATOR (qemu-aarch64).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# check("message" CONDITION...): fails with the message unless the condition holds.
macro(check msg)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${msg}")
  endif()
endmacro()

execute_process(COMMAND cpack -G DEB -B ${WORK}/out WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("cpack failed:\n${out}${err}" rc EQUAL 0)
file(GLOB deb ${WORK}/out/*.deb)
check("no .deb made:\n${out}" deb)
message(STATUS "package: ${deb}")

execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends)
message(STATUS "Depends: ${depends}")
execute_process(COMMAND dpkg-deb -f ${deb} Recommends OUTPUT_VARIABLE recommends)
check("Recommends lacks xdg-utils: ${recommends}" recommends MATCHES "xdg-utils")
# libjpeg is linked in: only its decoder, for the embedded picture.
foreach(dep fonts-comic-neue fonts-liberation2 fonts-sil-andika fonts-comfortaa fonts-dejavu-core
            libqt6widgets6 libc6)
  string(FIND "${depends}" "${dep}" at)
  check("Depends lacks ${dep}: ${depends}" at GREATER -1)
endforeach()

# apt takes it, its dependencies found among Debian's packages for its
# architecture (arm64 ones beside this machine's, for a cross build).
execute_process(COMMAND dpkg-deb -f ${deb} Architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND apt-get install --simulate --no-install-recommends ${deb}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "\nInst tablorin[ :][^\n]*" inst "${out}")
string(STRIP "${inst}" inst)
if(NOT rc EQUAL 0 OR NOT inst)
  message(FATAL_ERROR "apt does not take the package:\n${out}${err}")
endif()
string(FIND "${inst}" "[${arch}]" at)
check("apt installs the package for another architecture than ${arch}: ${inst}" at GREATER -1)
message(STATUS "apt: ${inst}")

# lintian finds nothing but the picture decoder linked in on purpose (the
# sponsor picture is decoded from the program's own resources, by the
# libjpeg built into it).
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --no-cfg ${deb} OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "[EWIPX]: [^\n]+" tags "${out}")
  list(FILTER tags EXCLUDE REGEX "^E: tablorin: embedded-library libjpeg \\[usr/bin/Tablorin\\]$")
  check("lintian:\n${out}" NOT tags)
  message(STATUS "lintian: ${out}")
endif()

set(root ${WORK}/root)
execute_process(COMMAND dpkg -x ${deb} ${root} RESULT_VARIABLE rc)
check("dpkg -x failed" rc EQUAL 0)
foreach(f bin/Tablorin bin/tablorin-brand
          share/applications/org.tablorin.Tablorin.desktop share/metainfo/org.tablorin.Tablorin.metainfo.xml
          share/icons/hicolor/16x16/apps/tablorin.png share/icons/hicolor/32x32/apps/tablorin.png
          share/icons/hicolor/48x48/apps/tablorin.png share/icons/hicolor/128x128/apps/tablorin.png
          share/man/man1/Tablorin.1.gz share/man/man1/tablorin-brand.1.gz
          share/doc/tablorin/copyright share/doc/tablorin/changelog.gz)
  check("the package lacks /usr/${f}" EXISTS ${root}/usr/${f})
endforeach()
foreach(f share/man/man1/Tablorin.1.gz share/man/man1/tablorin-brand.1.gz share/doc/tablorin/changelog.gz)
  execute_process(COMMAND gzip -t ${root}/usr/${f} RESULT_VARIABLE rc)
  check("/usr/${f} is not a good gzip file" rc EQUAL 0)
endforeach()
# The man page says what the answer box really takes: the key filter's
# marks as well as digits, and pasted text unfiltered.
execute_process(COMMAND gzip -dc ${root}/usr/share/man/man1/Tablorin.1.gz OUTPUT_VARIABLE man)
foreach(phrase "full stop" "per cent sign" "apostrophe" "Pasting" "not filtered")
  string(FIND "${man}" "${phrase}" at)
  check("the man page does not mention ${phrase}" at GREATER -1)
endforeach()
string(FIND "${man}" "digits only" at)
check("the man page says the answer box takes digits only" at EQUAL -1)

file(READ_SYMLINK ${root}/usr/bin/tablorin lower)
check("/usr/bin/tablorin is not a link to Tablorin: ${lower}" lower STREQUAL "Tablorin")
file(STRINGS ${root}/usr/share/applications/org.tablorin.Tablorin.desktop wmclass REGEX "^StartupWMClass=")
check("the desktop entry's StartupWMClass is not Tablorin: ${wmclass}" wmclass STREQUAL "StartupWMClass=Tablorin")

# Translated where the desktop shows it.
file(READ ${root}/usr/share/applications/org.tablorin.Tablorin.desktop entry)
file(READ ${root}/usr/share/metainfo/org.tablorin.Tablorin.metainfo.xml metainfo)
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
foreach(lang ${LANGUAGES})
  foreach(key Name GenericName Comment Keywords)
    string(FIND "${entry}" "\n${key}[${lang}]=" at)
    check("the desktop entry has no ${key}[${lang}]" NOT at EQUAL -1)
  endforeach()
  foreach(element summary p)
    string(FIND "${metainfo}" "<${element} xml:lang=\"${lang}\">" at)
    check("the metainfo has no ${element} in ${lang}" NOT at EQUAL -1)
  endforeach()
endforeach()
string(FIND "${entry}" "Comment[de]=Das Einmaleins von 1 bis 12 üben" at)
check("the desktop entry's German comment is not the catalogue's" NOT at EQUAL -1)

execute_process(COMMAND desktop-file-validate ${root}/usr/share/applications/org.tablorin.Tablorin.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("desktop-file-validate:\n${out}${err}" rc EQUAL 0)
execute_process(COMMAND appstreamcli validate --no-net ${root}/usr/share/metainfo/org.tablorin.Tablorin.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("appstreamcli validate:\n${out}${err}" rc EQUAL 0)

# The installed program starts: still up when the timeout ends it.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(program ${root}/usr/bin/Tablorin)
execute_process(COMMAND ${EMULATOR} ${program} TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("the installed program ended early: ${rc}\n${out}${err}" rc MATCHES timeout)
execute_process(COMMAND ${EMULATOR} ${root}/usr/bin/tablorin TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("the installed program, started as tablorin, ended early: ${rc}\n${out}${err}" rc MATCHES timeout)

# The installed tool brands the installed (stripped) program, which still starts.
set(tool ${root}/usr/bin/tablorin-brand)
execute_process(COMMAND ${EMULATOR} ${tool} ${program} "PKG-7" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("branding the installed program failed: ${out}${err}" rc EQUAL 0)
execute_process(COMMAND ${EMULATOR} ${tool} --show ${program} OUTPUT_VARIABLE out)
check("the installed program does not show its code: ${out}" out MATCHES "brand code .PKG-7.")
execute_process(COMMAND ${EMULATOR} ${program} TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("the branded installed program ended early: ${rc}\n${out}${err}" rc MATCHES timeout)
