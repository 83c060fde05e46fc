# The value library defines no global symbol but its interface, each with
# the valueio_ prefix, so that a program of its user's may have a prec or a
# group() of its own; and the routines have C linkage, so that C programs
# find them.
#   cmake -DNM=<nm> -DLIB=<libvalueio.a> -P symbols.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -C --defined-only -g ${LIB}
                OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
# Each strong definition's name, up to its parameters; the library's own
# namespace and the standard library's aside. Weak ones (inline functions
# and templates, which a Debug build keeps) give way to a consumer's own.
string(REGEX MATCHALL "\n[0-9a-f]+ [TDBRGS] [^\n(]*" defs "\n${out}")
set(found "")
foreach(def ${defs})
  string(REGEX REPLACE "^\n[0-9a-f]+ [A-Z] (guard variable for )?" "" name
                       "${def}")
  # 32-bit x86's position-independent code has helpers of the compiler's.
  # Windows' objects list a template's instance as strong, after its type.
  if(NOT name MATCHES
     "^([^ ]+ )?(valueio|std|__gnu_cxx)::|^__x86\\.get_pc_thunk\\.")
    list(APPEND found "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES found)
list(SORT found)
set(want valueio_cf valueio_fcf valueio_fvin valueio_fvpr valueio_prec
         valueio_prompt valueio_scantext valueio_snfixed valueio_snvpr
         valueio_svin valueio_version valueio_vin valueio_vpr)
if(NOT found STREQUAL want)
  message(FATAL_ERROR "global symbols: ${found}\ninstead of: ${want}")
endif()

# Their own names, unmangled, in the symbol table itself.
execute_process(COMMAND ${NM} --defined-only -g ${LIB}
                OUTPUT_VARIABLE raw COMMAND_ERROR_IS_FATAL ANY)
foreach(name ${want})
  if(NOT raw MATCHES "\n[0-9a-f]+ T ${name}\n")
    message(FATAL_ERROR "${name} is not defined with C linkage:\n${raw}")
  endif()
endforeach()

# Nothing of the C++ runtime is needed (no guard of a static, no exception,
# no standard library routine out of line), so that a C program links the
# library with the C compiler alone, and the calculator's start stays short.
execute_process(COMMAND ${NM} -u ${LIB} OUTPUT_VARIABLE undef
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[ \t](__cxa_[^\n]*|__gxx_[^\n]*|_ZN?S[^\n]*)" cxx
                      "${undef}")
if(cxx)
  message(FATAL_ERROR "the library needs the C++ runtime for:${cxx}")
endif()
