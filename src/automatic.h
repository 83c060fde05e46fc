// A real's automatic text: the decimals that reproduce it, and its text
// with them.
#ifndef VALUEIO_AUTOMATIC_H
#define VALUEIO_AUTOMATIC_H

#include <cmath>

#include "digits.h"
#include "realtext.h"
#include "value.h"

namespace valueio::detail {

// The decimals of prec, for a real (a float's, where isfloat) and its
// conversion letter. With f or F and somewhere to put them, also the parts
// of the text with that many decimals, where the search tells them (see
// fixedparts).
int decimals(double v, bool isfloat, char letter, fixedparts* parts = nullptr);

// A real's text by its letter with the decimals of prec, its integer digits
// grouped, into num with its numsize characters of room: gives its end. An
// f text's digits come from the search itself, where it tells them.
[[gnu::always_inline]] inline char* autotext(char* num, double v, bool isfloat,
                                             char letter) {
  fixedparts n;
  int places = decimals(v, isfloat, letter, &n);
  if (n.known)
    return groupedfixed(num, std::signbit(v), n.whole, n.decimals, places);
  return realtext(num, num + numsize, v, letter, places, true);
}

}  // namespace valueio::detail

#endif
