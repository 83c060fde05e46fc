# A C program's own name clashes with a short name of the routines: the
# compilation fails, and what the compiler quotes names the way out.
#   cmake -DCC=<compiler> -DROOT=<source tree> -DGENERATED=<generated
#         headers> -P clash.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CC} -fsyntax-only -I${ROOT}/include -I${GENERATED}
          ${CMAKE_CURRENT_LIST_DIR}/clash.c
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "VALUEIO_NO_SHORT_NAMES")
  message(FATAL_ERROR "the clash should fail, naming VALUEIO_NO_SHORT_NAMES "
                      "(status ${rc}):\n${err}")
endif()
