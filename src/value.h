// A variable's bytes read once as its kind: a real widened to a double, an
// integer to 64 bits.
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

// A real's value at var, a float's widened to a double.
inline double realof(const void* var, bool single) {
  if (single) {
    std::uint32_t f;
    std::memcpy(&f, var, sizeof f);
    return widen(f);
  }
  double d;
  std::memcpy(&d, var, sizeof d);
  return d;
}

// Every integer row is of 1, 2, 4 or 8 bytes, which integerof() reads.
constexpr bool integersfit() {
  for (const kindrow& r : kindtable)
    if (r.integer && r.size != 1 && r.size != 2 && r.size != 4 && r.size != 8)
      return false;
  return true;
}
static_assert(integersfit(),
              "an integer row of a size integerof() cannot read");

// An integer kind's value at var, a char's as signed, in 64 bits: an
// unsigned one of 64 keeps its bits.
inline std::int64_t integerof(const void* var, int kind) {
  auto load = [var](auto v) {
    std::memcpy(&v, var, sizeof v);
    return static_cast<std::int64_t>(v);
  };
  bool sign = row(kind).sign;
  switch (row(kind).size) {
    case 1: return sign ? load(std::int8_t{}) : load(std::uint8_t{});
    case 2: return sign ? load(std::int16_t{}) : load(std::uint16_t{});
    case 4: return sign ? load(std::int32_t{}) : load(std::uint32_t{});
    default: return sign ? load(std::int64_t{}) : load(std::uint64_t{});  // 8
  }
}

// A variable's value, read once as its kind at the entry, which every
// stage takes: a real's as a double (a float's widened exactly, single
// telling), an integer's or a char's in 64 bits, a text's where it lies.
struct number {
  union {
    double real;
    std::int64_t integer;
    const char* text;
  };
  bool single;
};

// Each member is set where it is read, and nothing else: a struct zeroed
// first was stored in pieces that a wider load then waited on.
inline number numberof(const void* var, int kind) {
  number v;
  v.single = detail::single(kind);
  if (real(kind))
    v.real = realof(var, v.single);
  else if (kind == str)
    v.text = static_cast<const char*>(var);
  else
    v.integer = integerof(var, kind);
  return v;
}

}  // namespace valueio::detail

#endif
