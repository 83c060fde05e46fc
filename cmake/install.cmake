# The calculator with its manual page, and the value library as a CMake
# package (valueio::valueio) and a pkg-config file; as Debian packages, the
# two go apart: soddy, and libvalueio-dev for those who build on the library.
include(CMakePackageConfigHelpers)

# The library's reference pages, with the project's version.
set(pages valueio cf prec vpr vin valueio_typed)
foreach(page ${pages})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.3 man/${page}.3 @ONLY)
endforeach()

# The manual pages and the changelog are installed gzipped, as Debian has
# them.
find_program(GZIP gzip REQUIRED)
set(files calc/soddy.1 changelog)
list(TRANSFORM pages PREPEND man/ OUTPUT_VARIABLE page_files)
list(TRANSFORM page_files APPEND .3)
foreach(file ${files} ${page_files})
  get_filename_component(name ${file} NAME)
  set(from ${PROJECT_BINARY_DIR}/${file})
  if(file STREQUAL "changelog")
    set(from ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
    COMMAND sh -c "'${GZIP}' -9n < '${from}' > '${PROJECT_BINARY_DIR}/${name}.gz'"
    DEPENDS ${from} VERBATIM)
  list(APPEND gzipped ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(gzipped ALL DEPENDS ${gzipped})

set(docs ${CMAKE_INSTALL_DATAROOTDIR}/doc)
install(TARGETS soddy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT soddy)
install(FILES ${PROJECT_BINARY_DIR}/soddy.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT soddy)

install(TARGETS valueio valueio_typed EXPORT valueioTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/valueio/valueio.h
              ${PROJECT_SOURCE_DIR}/valueio/typed.h
              ${PROJECT_SOURCE_DIR}/valueio/conversion.h
              ${PROJECT_BINARY_DIR}/include/valueio/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio COMPONENT dev)

foreach(component soddy dev)
  set(package ${component})
  if(component STREQUAL "dev")
    set(package libvalueio-dev)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
                ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${docs}/${package} COMPONENT ${component})
endforeach()

set(man3 ${CMAKE_INSTALL_MANDIR}/man3)
foreach(page ${pages})
  install(FILES ${PROJECT_BINARY_DIR}/${page}.3.gz DESTINATION ${man3}
          COMPONENT dev)
endforeach()
# The stream forms are on the same pages, found by their names as links.
foreach(link fcf:cf fvpr:vpr fvin:vin)
  string(REPLACE ":" ";" link ${link})
  list(GET link 0 name)
  list(GET link 1 page)
  file(CREATE_LINK ${page}.3.gz ${PROJECT_BINARY_DIR}/${name}.3.gz SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.3.gz DESTINATION ${man3}
          COMPONENT dev)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${docs}/libvalueio-dev
        COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/examples/typed.cpp
              ${PROJECT_SOURCE_DIR}/examples/routines.c
        DESTINATION ${docs}/libvalueio-dev/examples COMPONENT dev)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/valueio)
install(EXPORT valueioTargets NAMESPACE valueio:: DESTINATION ${config_dir}
        COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/valueioConfig.cmake.in
  ${PROJECT_BINARY_DIR}/valueioConfig.cmake INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/valueioConfig.cmake
              ${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
        DESTINATION ${config_dir} COMPONENT dev)

# Found from wherever the tree was installed to.
file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
list(TRANSFORM VALUEIO_RUNTIME_LIBS PREPEND -l OUTPUT_VARIABLE pc_private)
list(JOIN pc_private " " pc_private)
configure_file(${PROJECT_SOURCE_DIR}/cmake/valueio.pc.in
               ${PROJECT_BINARY_DIR}/valueio.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/valueio.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# A Debian package carries its objects stripped as dh_strip leaves them:
# the program of everything it does not need, the library of its debugging
# sections; neither keeps the compiler's .comment and .note sections.
if(DEB_BUILDFLAGS)
  set(strip "${CMAKE_STRIP}" --remove-section=.comment --remove-section=.note)
  set(root "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}")
  install(CODE "execute_process(COMMAND ${strip}
    ${root}/${CMAKE_INSTALL_BINDIR}/soddy COMMAND_ERROR_IS_FATAL ANY)"
    COMPONENT soddy)
  install(CODE "execute_process(COMMAND ${strip} --strip-debug
    --enable-deterministic-archives
    ${root}/${CMAKE_INSTALL_LIBDIR}/libvalueio.a COMMAND_ERROR_IS_FATAL ANY)"
    COMPONENT dev)
endif()

set(CPACK_PACKAGE_NAME soddy)
set(CPACK_PACKAGE_VENDOR "The soddy developers")
set(CPACK_PACKAGE_CONTACT "The soddy developers <soddy@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL soddy dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Each package's description starts with its own synopsis. CPack puts the
# shared summary in front of it unless the summary is CPack's default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")

set(CPACK_DEBIAN_SODDY_PACKAGE_NAME soddy)
set(CPACK_DEBIAN_SODDY_PACKAGE_SECTION math)
set(CPACK_DEBIAN_SODDY_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_SODDY_DESCRIPTION
"diameters of the Soddy circles of three mutually tangent circles
soddy asks for the diameters of three circles that touch one another
pairwise, each prompt showing a default, and prints the diameters of the
outer and the inner Soddy circle, the two circles that touch all three,
with seven decimals. Replies may be typed or piped in, one line each.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libvalueio-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libstdc++-12-dev | libstdc++-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION
"labelled console values for C and C++ programs (development files)
valueio prompts for a value of ten basic kinds with a default and reads one
reply line, and prints a value behind its label with automatic decimals,
thousands separators and engineering notation, driven by a short
printf-style conversion text such as lf or %8.3lf.
.
This package holds the static library, its header, a CMake package
(valueio::valueio) and a pkg-config file.")
include(CPack)
