# The web page's test in a real browser: builds the native calculator in
# WORK with the machine's own compiler, for the bytes that the page must
# give, then drives the page in headless Chromium.
#   cmake -DSOURCE=<source tree> -DWORK=<folder> -DPAGE=<index.html>
#         -DNODE=<node> -DCHROMIUM=<chromium> -P check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHROMIUM)
  message(FATAL_ERROR "The page's test needs Chromium: install the package "
                      "chromium, or set CHROMIUM to a Chromium of your own.")
endif()
set(ENV{CC})
set(ENV{CXX})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -DCMAKE_BUILD_TYPE=Release
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target soddy
                  RESULT_VARIABLE rc OUTPUT_QUIET)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the native calculator did not build (${rc})")
endif()
execute_process(
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/page_test.js ${PAGE}
          ${WORK}/soddy ${CHROMIUM}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the page's test failed (${rc})")
endif()
