# A build for another Linux machine with Debian's cross compiler for the
# triple CROSS_TRIPLE (aarch64-linux-gnu, s390x-linux-gnu,
# arm-linux-gnueabihf, powerpc64le-linux-gnu, riscv64-linux-gnu,
# i686-linux-gnu, and x86_64-linux-gnu for an x86-64 that qemu shows,
# whose model QEMU_CPU names). Programs are linked statically, so that qemu-user runs
# them, and the tests, without the target's shared libraries.
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${CROSS_TRIPLE}")
set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-aarch64, qemu-s390x, qemu-riscv64, qemu-x86_64: the processor's name, but for
# armhf (qemu-arm) and ppc64el (qemu-ppc64le). 32-bit x86 programs run on
# the x86-64 machine itself.
if(NOT CROSS_ARCH STREQUAL "i386")
  string(REPLACE "armhf" "arm" qemu "qemu-${CROSS_ARCH}")
  string(REPLACE "ppc64el" "ppc64le" qemu "${qemu}")
  find_program(CROSS_EMULATOR ${qemu} REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_EMULATOR})
endif()

# try_compile projects read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLE CROSS_ARCH)
