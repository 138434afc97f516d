# velquora_install_gzipped(FILE TARGET DESTINATION): FILE (made or configured by the build)
# compressed as Debian wants manual pages and changelogs (gzip -9, no name or time stamp
# inside, so the same input gives the same bytes), made by TARGET, installed into
# DESTINATION.
function(velquora_install_gzipped file target destination)
  get_filename_component(name ${file} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND gzip -9 -n -c ${file} > ${compressed}
                     DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
