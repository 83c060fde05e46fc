# The calculator with its manual page, and the value library as a CMake
# package (valueio::valueio), a pkg-config file and a Debian package.
include(CMakePackageConfigHelpers)

install(TARGETS soddy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/calc/soddy.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS valueio EXPORT valueioTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/valueio/valueio.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/valueio)
install(EXPORT valueioTargets NAMESPACE valueio:: DESTINATION ${config_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/valueioConfig.cmake.in
  ${PROJECT_BINARY_DIR}/valueioConfig.cmake INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/valueioConfig.cmake
              ${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
        DESTINATION ${config_dir})

# Found from wherever the tree was installed to.
file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/valueio.pc.in
               ${PROJECT_BINARY_DIR}/valueio.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/valueio.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_PACKAGE_NAME soddy)
set(CPACK_PACKAGE_VENDOR "The soddy developers")
set(CPACK_PACKAGE_CONTACT "The soddy developers <soddy@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Soddy circles calculator and the valueio console value library")
set(CPACK_PACKAGE_DESCRIPTION
    "soddy asks for the diameters of three mutually tangent circles and prints the diameters of their outer and inner Soddy circles. The package also holds valueio, the static library and header for labelled console values that soddy is built on, with its CMake and pkg-config files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES bin/soddy)
include(CPack)
