# The value library as a CMake package (valueio::valueio, valueio::typed)
# and a pkg-config file, with its headers: at the top level, and in another
# project's tree where it sets VALUEIO_INSTALL, so that a library of its own
# on valueio::typed can be exported too.
include(CMakePackageConfigHelpers)

install(TARGETS valueio valueio_typed EXPORT valueioTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/include/valueio/valueio.h
              ${PROJECT_SOURCE_DIR}/include/valueio/typed.h
              ${PROJECT_SOURCE_DIR}/include/valueio/core.h
              ${PROJECT_SOURCE_DIR}/include/valueio/kinds.h
              ${PROJECT_BINARY_DIR}/include/valueio/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio COMPONENT dev)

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
