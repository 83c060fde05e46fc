# A build for WebAssembly (wasm32) with Debian's emscripten: 32-bit
# pointers and long, and a long double that is IEEE binary128 in software.
# Node.js runs the programs and the tests. Each program carries its module
# inside its script, so that nothing is fetched beside it, and reaches the
# machine's own files and standard streams, byte for byte.
set(EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is")
include(${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's tools find their Node.js modules (acorn) only here.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Its libc++ (13) lacks std::bit_cast, which this folder's <bit> adds.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${CMAKE_CURRENT_LIST_DIR}/wasm")

set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-sSINGLE_FILE -sNODERAWFS -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME")
find_program(NODE_JS node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS})
