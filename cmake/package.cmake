# The value library as a CMake package (valueio::valueio, valueio::typed)
# and a pkg-config file, with its headers: at the top level, and in another
# project's tree where it sets VALUEIO_INSTALL, so that a library of its own
# on valueio::typed can be exported too.
include(CMakePackageConfigHelpers)

# A shared library goes into the component lib, its link for the linker
# (libvalueio.so) into namelink, so that a package of each can take it.
install(TARGETS valueio valueio_typed EXPORT valueioTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT lib
                NAMELINK_COMPONENT namelink)
install(FILES ${PROJECT_SOURCE_DIR}/include/valueio/valueio.h
              ${PROJECT_SOURCE_DIR}/include/valueio/typed.h
              ${PROJECT_SOURCE_DIR}/include/valueio/core.h
              ${PROJECT_SOURCE_DIR}/include/valueio/kinds.h
              ${PROJECT_BINARY_DIR}/include/valueio/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio COMPONENT dev)

# A static build and a shared one each export their own targets, beside
# each other, so that one prefix (a Debian system) holds both: the
# package's config file picks one. The shared build's go with its link for
# the linker.
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/valueio)
if(BUILD_SHARED_LIBS)
  install(EXPORT valueioTargets NAMESPACE valueio:: DESTINATION ${config_dir}
          FILE valueio-shared-targets.cmake COMPONENT namelink)
else()
  install(EXPORT valueioTargets NAMESPACE valueio:: DESTINATION ${config_dir}
          FILE valueio-static-targets.cmake COMPONENT dev)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/valueioConfig.cmake.in
  ${PROJECT_BINARY_DIR}/valueioConfig.cmake INSTALL_DESTINATION ${config_dir})
# Before 1.0 each minor release may break what the one before offered.
set(compatibility SameMajorVersion)
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(compatibility SameMinorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${compatibility})
install(FILES ${PROJECT_BINARY_DIR}/valueioConfig.cmake
              ${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
        DESTINATION ${config_dir} COMPONENT dev)

# The pkg-config files, valueio (the shared library where one is installed
# beside the static one) and valueio-static (the static one by its path:
# pkg-config's --static still takes the shared one), name the prefix they go
# to, as a distribution's do, so that pkg-config leaves out its system
# folders (-I/usr/include): they are made when they are installed, where
# the prefix is known, straight into their place: installs from one build
# may run at once.
list(TRANSFORM VALUEIO_RUNTIME_LIBS PREPEND -l OUTPUT_VARIABLE pc_private)
list(JOIN pc_private " " pc_private)
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(pc_private \"${pc_private}\")
  set(to \"\${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  if(NOT IS_ABSOLUTE \"\${to}\")
    set(to \"\${prefix}/\${to}\")
  endif()
  foreach(pc valueio valueio-static)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${to}/\${pc}.pc\")
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/\${pc}.pc.in\"
                   \"\$ENV{DESTDIR}\${to}/\${pc}.pc\" @ONLY)
  endforeach()" COMPONENT dev)
