// A number's text read as the C library's formatted input reads it, and
// rounded once to a double or a float.
#ifndef VALUEIO_READNUMBER_H
#define VALUEIO_READNUMBER_H

#include <cstddef>
#include <cstdint>

namespace valueio::detail {

// A number's text as strtod reads it: its sign, whether it is hexadecimal,
// its digits with at most one point in [digits, end), after the 0x of a
// hexadecimal one, and the power that follows, of ten or, when
// hexadecimal, of two.
struct numeral {
  bool neg, hex;
  const char *digits, *end;
  long exp;
};

// The numeral rounded once to the nearest double or float, ties to even.
template <class T>
T tobinary(const numeral& n);

// The number at the start of s, as the C library's formatted input reads
// it with "%lf" (T double) or "%f" (T float), or an integer with "%ld" or
// "%lu" at 64 bits: white space first, then the longest text that can
// begin a number. Tells whether it converted one, and how many characters
// it took from s, which can be more than the number itself (as "1e+").
template <class T>
bool readreal(const char* s, T& v, std::size_t& used);
bool readinteger(const char* s, bool sign, std::uint64_t& v, std::size_t& used);

}  // namespace valueio::detail

#endif
