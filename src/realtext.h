// A real's text with a given count of decimals or digits, and the digit
// groups of a number's text.
#ifndef VALUEIO_REALTEXT_H
#define VALUEIO_REALTEXT_H

#include <cstdint>

namespace valueio::detail {

// |v| with some number of decimals, rounded as printf rounds it: its whole
// part, and its decimals as one number below 10^places. Known is for the
// precision search to say whether it could tell them.
struct fixedparts {
  std::uint64_t whole, decimals;
  bool known;
};

// What "%.{places}" and the letter (e, f or g) print for v in the C locale,
// in small letters, whatever C library the program runs on, written from to
// and NUL-terminated, with its integer digits grouped by commas if asked;
// end is the room's end, at least 64 characters on: the parts of a number
// are copied in fixed blocks. Gives the NUL's place.
char* realtext(char* to, char* end, double v, char letter, int places,
               bool commas = false);

// v in fixed notation with places decimals (at most 10), its integer digits
// grouped by commas if asked, padded with blanks to the width as printf
// pads it (on the right if left), from to, NUL-terminated: to has room for
// the width and 48 characters more. Gives the NUL's place; null where v's
// digits need the exact expansion (|v| >= 2^64), or v is not finite.
char* fixed(char* to, double v, int places, bool commas, int width = 0,
            bool left = false);

// The grouped fixed text of the parts of |v|'s text with places decimals,
// its sign given apart, into num with its numsize characters of room:
// gives its end. The parts come one by one, not as a fixedparts, which the
// call would copy with loads wider than the stores that wrote it.
char* groupedfixed(char* num, bool neg, std::uint64_t whole,
                   std::uint64_t decimals, int places);

// What "%.{places}" and the letter (e, f or g) print for a finite v, with
// printf's "#" if alt, from the exact digits, in at most 1,024 characters
// (see numsize): gives its end, without a NUL.
char* exacttext(char* to, double v, char letter, int places, bool alt);

// Digit grouping of the integer part of the number's text in s, which
// holds at most numsize characters and its room ends at end. Gives the
// NUL's place.
char* group(char* s, char* end);

}  // namespace valueio::detail

#endif
