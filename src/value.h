// A value's bytes read as its kind: a real widened to a double, an integer
// to 64 bits.
#ifndef VALUEIO_VALUE_H
#define VALUEIO_VALUE_H

#include <bit>
#include <cstdint>
#include <cstring>

#include "valueio/kinds.h"

namespace valueio::detail {

// The double of a float's bits. A number widens exactly on every FPU; a NaN
// is worked out on its bits, since some FPUs (RISC-V's) give every NaN they
// widen the same sign and payload: it keeps both, quieted, as x86-64's
// conversion keeps them.
inline double widen(std::uint32_t f) {
  float x = std::bit_cast<float>(f);
  if (x == x) return x;
  return std::bit_cast<double>(std::uint64_t{f >> 31} << 63 |
                               0x7ff8000000000000u |  // quiet
                               std::uint64_t{f & 0x3fffff} << 29);
}

// A real kind's value, a float's widened to a double.
inline double widened(const void* value, int kind) {
  if (single(kind)) {
    std::uint32_t f;
    std::memcpy(&f, value, sizeof f);
    return widen(f);
  }
  double d;
  std::memcpy(&d, value, sizeof d);
  return d;
}

// Every integer row is of 1, 2 or 4 bytes: integral() reads no other size,
// and the plain writer's digits are those of 32 bits.
constexpr bool integersfit() {
  for (const kindrow& r : kindtable)
    if (r.integer && r.size != 1 && r.size != 2 && r.size != 4) return false;
  return true;
}
static_assert(integersfit(), "an integer row of a size integral() cannot read");

// An integer kind's value, a char's as signed.
inline std::int64_t integral(const void* value, int kind) {
  auto load = [value](auto v) {
    std::memcpy(&v, value, sizeof v);
    return static_cast<std::int64_t>(v);
  };
  bool sign = row(kind).sign;
  switch (row(kind).size) {
    case 1: return sign ? load(std::int8_t{}) : load(std::uint8_t{});
    case 2: return sign ? load(std::int16_t{}) : load(std::uint16_t{});
    default: return sign ? load(std::int32_t{}) : load(std::uint32_t{});  // 4
  }
}

}  // namespace valueio::detail

#endif
