// The whole run of the calculator on arbitrary standard input.
#include <cstdint>
#include <cstdio>
#include <string>

#include "calculator.h"
#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Static, so opened once per process, not once per input.
  static std::FILE* sink = std::fopen("/dev/null", "w");
  std::string input(reinterpret_cast<const char*>(data), size);
  // fmemopen may fail for size 0, so empty input reads /dev/null. Otherwise the stream reads
  // input's own buffer, which must outlive it.
  std::FILE* in = input.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(input.data(), input.size(), "r");
  CHECK(calculate(in, sink, sink) == 0);
  std::fclose(in);
  return 0;
}
