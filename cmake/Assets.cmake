# Embeds the sponsor picture and the icon into a Qt program: the program
# itself, the widget tests and the benchmarks use it.
function(tablorin_embed_assets target)
  qt_add_resources(${target} tablorin_assets
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}
    FILES
      ${PROJECT_SOURCE_DIR}/assets/sponsor.jpg
      ${PROJECT_SOURCE_DIR}/assets/icon-16.rgba
      ${PROJECT_SOURCE_DIR}/assets/icon-32.rgba
      ${PROJECT_SOURCE_DIR}/assets/icon-48.rgba
      ${PROJECT_SOURCE_DIR}/assets/icon-128.rgba)
endfunction()
