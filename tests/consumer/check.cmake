# Builds the consumer against the value library, in the consumer's own
# language standard (17 or 20 for C++, c99 or c11 for C), and runs it on two
# replies. CXX, CXXFLAGS and CC are the compilers to build it with.
#   cmake -DMODE=installed|shared|subdir|fetch|guest|pkgconfig
#         -DSTD=17|20|c99|c11
#         -DBUILD=<build> -DSOURCE=<source> -DWORK=<scratch folder>
#         -DCXX=<c++ compiler> -DCXXFLAGS=<its flags> -DCC=<c compiler>
#         -DLIBDIR=<the library's folder in the prefix> -P check.cmake
cmake_minimum_required(VERSION 3.25)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(want "Length [2.5 m] ? Count [1,000] ? Total = 1,250 m\nTotal = 1.25 E3 m\n")
if(STD MATCHES "^c")
  string(APPEND want "9 6 2\n")  # cf, fcf and prec
  string(REPLACE "c" "" std "${STD}")
  set(lang -DCONSUMER_C=ON -DCMAKE_C_COMPILER=${CC} -DCMAKE_C_STANDARD=${std})
else()
  set(lang -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXXFLAGS}"
           -DCMAKE_CXX_STANDARD=${STD})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/replies "1.25\n\n")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}")
  endif()
endfunction()

if(MODE MATCHES "^(subdir|fetch|guest)$")
  set(fetch OFF)
  set(guest OFF)
  if(MODE STREQUAL "fetch" OR MODE STREQUAL "guest")
    set(fetch ON)
  endif()
  if(MODE STREQUAL "guest")
    set(guest ON)
  endif()
  run(${CMAKE_COMMAND} -S ${here} -B ${WORK}/build -DVALUEIO_SOURCE=${SOURCE}
      -DVALUEIO_FETCH=${fetch} -DCONSUMER_GUEST=${guest} ${lang})
elseif(MODE STREQUAL "shared")
  # The library built anew as a shared one, installed; it is libvalueio.so.0
  # and shows its C routines alone.
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/lib -DBUILD_SHARED_LIBS=ON
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX}
      -DCMAKE_INSTALL_LIBDIR=${LIBDIR})
  run(${CMAKE_COMMAND} --build ${WORK}/lib --target valueio soddy pages)
  foreach(component dev lib namelink soddy)
    run(${CMAKE_COMMAND} --install ${WORK}/lib --prefix ${WORK}/prefix
        --component ${component})
  endforeach()
  file(GLOB so ${WORK}/prefix/${LIBDIR}/libvalueio.so.0)
  if(NOT so)
    message(FATAL_ERROR "no libvalueio.so.0 installed")
  endif()
  execute_process(COMMAND objdump -p ${so} OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dynamic MATCHES "SONAME +libvalueio\\.so\\.0\n")
    message(FATAL_ERROR "the shared library's SONAME is not libvalueio.so.0")
  endif()
  execute_process(COMMAND nm -D --defined-only ${so} OUTPUT_VARIABLE shown
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " [TDBRVW] [^\n]+" names "${shown}")
  foreach(name ${names})
    # The C routines, and the typed front's entries by a form.
    if(NOT name MATCHES " T (valueio_[a-z]+|_ZN7valueio6detail[0-9]+[a-z]+form.*)$")
      message(FATAL_ERROR "the shared library shows${name}")
    endif()
  endforeach()
  # The calculator on it runs from its prefix, whatever that is.
  execute_process(COMMAND ${WORK}/prefix/bin/soddy INPUT_FILE ${WORK}/replies
                  OUTPUT_VARIABLE got RESULT_VARIABLE rc ERROR_VARIABLE got)
  if(NOT rc EQUAL 0 OR NOT got MATCHES "inner Soddy circle")
    message(FATAL_ERROR "the installed calculator does not run:\n${got}")
  endif()
  # The static library beside it, as a Debian system holds both.
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
      --component dev)
else()
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)
endif()

if(MODE STREQUAL "pkgconfig")
  set(ENV{PKG_CONFIG_PATH} ${WORK}/prefix/${LIBDIR}/pkgconfig)
  # The static library by its path, with its own needs.
  execute_process(COMMAND pkg-config --cflags --libs valueio-static
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${WORK}/build)
  if(STD MATCHES "^c")
    run(${CC} -std=${STD} -Wall -Wextra -pedantic -Werror ${here}/main.c
        ${here}/names.c ${flags} -o ${WORK}/build/app)
    run(${CC} -std=${STD} -Wall -Wextra -pedantic -Werror ${here}/own.c
        ${flags} -o ${WORK}/build/own)
  else()
    separate_arguments(cxxflags UNIX_COMMAND "${CXXFLAGS}")
    run(${CXX} ${cxxflags} -std=c++${STD} ${here}/main.cpp ${here}/front.cpp
        ${flags} -o ${WORK}/build/app)
  endif()
else()
  if(MODE STREQUAL "installed" OR MODE STREQUAL "shared")
    run(${CMAKE_COMMAND} -S ${here} -B ${WORK}/build
        -DCMAKE_PREFIX_PATH=${WORK}/prefix ${lang})
  endif()
  run(${CMAKE_COMMAND} --build ${WORK}/build)
endif()
if(MODE STREQUAL "guest")
  run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix)
  foreach(file lib/cmake/shapes/shapesTargets.cmake
               lib/cmake/valueio/valueioConfig.cmake include/valueio/typed.h)
    if(NOT EXISTS ${WORK}/prefix/${file})
      message(FATAL_ERROR "the guest's install has no ${file}")
    endif()
  endforeach()
endif()

set(programs app)
if(STD MATCHES "^c")
  list(APPEND programs own)
endif()
# Where both are installed, the package's valueio::valueio and pkg-config's
# valueio are the shared library; its component static and valueio-static
# the static one.
function(linked program shared)
  execute_process(COMMAND objdump -p ${program} OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "NEEDED +libvalueio[.]so[.]0\n" needed "${dynamic}")
  if(shared AND NOT needed)
    message(FATAL_ERROR "${program} does not link the shared library")
  elseif(NOT shared AND needed)
    message(FATAL_ERROR "${program} links the shared library")
  endif()
endfunction()
if(MODE STREQUAL "shared")
  linked(${WORK}/build/app ON)
  run(${CMAKE_COMMAND} -S ${here} -B ${WORK}/static
      -DCMAKE_PREFIX_PATH=${WORK}/prefix -DCONSUMER_STATIC=ON ${lang})
  run(${CMAKE_COMMAND} --build ${WORK}/static)
  linked(${WORK}/static/app OFF)
  file(COPY_FILE ${WORK}/static/app ${WORK}/build/static)
  list(APPEND programs static)
  set(ENV{PKG_CONFIG_PATH} ${WORK}/prefix/${LIBDIR}/pkgconfig)
  foreach(pc valueio valueio-static)
    execute_process(COMMAND pkg-config --cflags --libs ${pc}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(STD MATCHES "^c")
      run(${CC} -std=${STD} ${here}/main.c ${here}/names.c ${flags}
          -o ${WORK}/build/${pc})
    else()
      separate_arguments(cxxflags UNIX_COMMAND "${CXXFLAGS}")
      run(${CXX} ${cxxflags} -std=c++${STD} ${here}/main.cpp
          ${here}/front.cpp ${flags} -o ${WORK}/build/${pc})
    endif()
    list(APPEND programs ${pc})
  endforeach()
  linked(${WORK}/build/valueio ON)
  linked(${WORK}/build/valueio-static OFF)
  set(ENV{LD_LIBRARY_PATH} ${WORK}/prefix/${LIBDIR})
endif()
foreach(program ${programs})
  execute_process(COMMAND ${WORK}/build/${program} INPUT_FILE ${WORK}/replies
                  OUTPUT_VARIABLE got RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "the consumer's ${program} printed (status ${rc}):\n"
                        "${got}\ninstead of:\n${want}")
  endif()
endforeach()
