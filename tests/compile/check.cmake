# Compiles one CASE of typed.cpp: cases 0 and 21 must compile, in C++17 and
# C++20; every other case must fail, in C++20, with the compiler (g++ or
# clang++) saying why.
#   cmake -DCXX=<compiler> "-DCXXFLAGS=<its flags>" -DROOT=<source tree>
#         -DGENERATED=<generated headers> -DCASE=<n> -P check.cmake
cmake_minimum_required(VERSION 3.25)
set(refused "conversion_text_is_refused_by_vpr")
set(why
  "(compiles)" "another_kind_than_for(<float>|.*T = float)"
  "conversion_text_selects_no_kind" "a text variable needs 40 bytes"
  "another_kind_than_for(<short>|.*T = short int)"
  "no matching function for call to" "no value kind holds this type"
  ${refused} ${refused} ${refused} ${refused} ${refused} ${refused}
  "typed.h needs C\\+\\+17" ${refused} ${refused} ${refused} ${refused}
  "another_kind_than_for(<short>|.*T = short int)"
  "another_kind_than_for(<float>|.*T = float)" ${refused} "(compiles)")
set(standards 20)
if(CASE EQUAL 0 OR CASE EQUAL 21)
  set(standards 17 20)
elseif(CASE EQUAL 13)  # below C++17: one line, and nothing after it
  set(standards 14)
endif()
separate_arguments(flags UNIX_COMMAND "${CXXFLAGS}")
foreach(std ${standards})
  execute_process(
    COMMAND ${CXX} ${flags} -std=c++${std} -fsyntax-only -DCASE=${CASE}
            -I${ROOT}/include -I${GENERATED} ${CMAKE_CURRENT_LIST_DIR}/typed.cpp
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE err)
  if((CASE EQUAL 0 OR CASE EQUAL 21) AND NOT rc EQUAL 0)
    message(FATAL_ERROR "correct use does not compile (C++${std}):\n${err}")
  endif()
  if(NOT CASE EQUAL 0 AND NOT CASE EQUAL 21)
    list(GET why ${CASE} want)
    string(REGEX MATCH "${want}" at "${err}")
    # the compiler's own, at a place in the source (not a driver's summary)
    string(REGEX MATCHALL "[0-9]: error:" errors "${err}")
    list(LENGTH errors count)
    if(rc EQUAL 0 OR NOT at OR (CASE EQUAL 13 AND NOT count EQUAL 1))
      message(FATAL_ERROR "case ${CASE} should fail with \"${want}\" "
                          "(status ${rc}):\n${err}")
    endif()
  endif()
endforeach()
