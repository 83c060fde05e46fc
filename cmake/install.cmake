# The calculator with its manual page, and the value library's reference
# pages, README and examples beside its package (package.cmake). The two
# components are what the Debian packages hold, soddy and libvalueio-dev:
# debian/rules installs each component into its package.

# The library's reference pages, with the project's version.
set(pages valueio cf prec vpr vin valueio_typed)
foreach(page ${pages})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.3 man/${page}.3 @ONLY)
endforeach()

# The manual pages are installed gzipped, as Debian has them, where gzip is
# found; elsewhere as they are, which man reads as well.
find_program(GZIP gzip)
list(TRANSFORM pages PREPEND man/ OUTPUT_VARIABLE page_files)
list(TRANSFORM page_files APPEND .3)
set(man_ext "")
if(GZIP)
  set(man_ext .gz)
endif()
foreach(file calc/soddy.1 ${page_files})
  get_filename_component(name ${file} NAME)
  set(from ${PROJECT_BINARY_DIR}/${file})
  set(to ${PROJECT_BINARY_DIR}/${name}${man_ext})
  if(GZIP)
    add_custom_command(OUTPUT ${to}
      COMMAND sh -c "'${GZIP}' -9n < '${from}' > '${to}'"
      DEPENDS ${from} VERBATIM)
  else()
    add_custom_command(OUTPUT ${to}
      COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to} DEPENDS ${from} VERBATIM)
  endif()
  list(APPEND installed_pages ${to})
endforeach()
add_custom_target(pages ALL DEPENDS ${installed_pages})

set(docs ${CMAKE_INSTALL_DATAROOTDIR}/doc)
install(TARGETS soddy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT soddy)
install(FILES ${PROJECT_BINARY_DIR}/soddy.1${man_ext}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT soddy)


set(man3 ${CMAKE_INSTALL_MANDIR}/man3)
foreach(page ${pages})
  install(FILES ${PROJECT_BINARY_DIR}/${page}.3${man_ext} DESTINATION ${man3}
          COMPONENT dev)
endforeach()
# The stream and buffer forms are on the same pages, found by their names
# as links.
foreach(link fcf:cf fvpr:vpr fvin:vin snvpr:vpr snfixed:vpr svin:vin)
  string(REPLACE ":" ";" link ${link})
  list(GET link 0 name)
  list(GET link 1 page)
  file(CREATE_LINK ${page}.3${man_ext} ${PROJECT_BINARY_DIR}/${name}.3${man_ext}
       SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.3${man_ext} DESTINATION ${man3}
          COMPONENT dev)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${docs}/libvalueio-dev
        COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/examples/typed.cpp
              ${PROJECT_SOURCE_DIR}/examples/routines.c
              ${PROJECT_SOURCE_DIR}/examples/memory.c
        DESTINATION ${docs}/libvalueio-dev/examples COMPONENT dev)
