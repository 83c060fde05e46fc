# A library source compiled with -ffast-math, which would change the digits
# printed, must stop with the library's own message.
#   cmake -DCXX=<compiler> "-DCXXFLAGS=<its flags>" -DROOT=<source tree>
#         -DGENERATED=<generated headers> -P fastmath.cmake
cmake_minimum_required(VERSION 3.25)
separate_arguments(flags UNIX_COMMAND "${CXXFLAGS}")
execute_process(
  COMMAND ${CXX} ${flags} -std=c++20 -ffast-math -fsyntax-only
          -I${ROOT}/include -I${ROOT}/src -I${ROOT}/extended -I${GENERATED}
          ${ROOT}/src/decimals.cpp
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "build it without -ffast-math")
  message(FATAL_ERROR "-ffast-math does not stop the build (${rc}):\n${err}")
endif()
