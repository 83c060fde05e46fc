# The calculator with its manual page, and the value library's reference
# pages, README and examples beside its package (package.cmake). The two
# components are what the Debian packages hold, soddy and libvalueio-dev:
# debian/rules installs each component into its package.

# The manual pages, finished in man/ (a test holds them to the project's
# version), are installed gzipped, as Debian has them, where gzip is
# found; elsewhere as they are, which man reads as well.
set(pages valueio cf prec vpr vin valueio_typed)
find_program(GZIP gzip)
set(man_ext "")
if(GZIP)
  set(man_ext .gz)
endif()
foreach(name soddy.1 ${pages})
  if(NOT name MATCHES "[.]1$")
    set(name ${name}.3)
  endif()
  set(from ${PROJECT_SOURCE_DIR}/man/${name})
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
# as the links in man/ name them.
file(GLOB links ${PROJECT_SOURCE_DIR}/man/*.3)
foreach(link ${links})
  if(NOT IS_SYMLINK ${link})
    continue()
  endif()
  file(READ_SYMLINK ${link} page)
  get_filename_component(name ${link} NAME)
  file(CREATE_LINK ${page}${man_ext} ${PROJECT_BINARY_DIR}/${name}${man_ext}
       SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/${name}${man_ext} DESTINATION ${man3}
          COMPONENT dev)
endforeach()
# The docs go where GNUInstallDirs puts them, share/doc/soddy; a Debian
# build names its package's folder instead.
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT dev)
# The README's screenshot, where its link finds it.
install(FILES ${PROJECT_SOURCE_DIR}/web/page.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/web COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/examples/typed.cpp
              ${PROJECT_SOURCE_DIR}/examples/routines.c
              ${PROJECT_SOURCE_DIR}/examples/memory.c
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT dev)
