# Runs a program (under EMULATOR, for another machine's) on the replies
# INPUT and checks that it prints WANT; a \n in either stands for a line end.
#   cmake -DEXE=<program> -DEMULATOR=<emulator or nothing> -DINPUT=<text>
#         -DWANT=<text> -DWORK=<file> [-DARGS=<arguments>] [-DCRLF=ON]
#         -P expect.cmake
# With CRLF, the program's text-mode output (Windows') ends each line with
# CR LF, which is taken as a line end.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "\\n" "\n" input "${INPUT}")
string(REPLACE "\\n" "\n" want "${WANT}")
file(WRITE ${WORK} "${input}")
execute_process(COMMAND ${EMULATOR} ${EXE} ${ARGS} INPUT_FILE ${WORK} OUTPUT_VARIABLE got
                RESULT_VARIABLE rc)
if(CRLF)
  string(REPLACE "\r\n" "\n" got "${got}")
endif()
if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
  message(FATAL_ERROR "${EXE} printed (status ${rc}):\n${got}\n"
                      "instead of:\n${want}")
endif()
