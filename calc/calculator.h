#ifndef CALC_CALCULATOR_H
#define CALC_CALCULATOR_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The three prompts, each a circle's label and default, and the two
// results, each a label and the sign that selects its Soddy circle.
struct prompt {
  const char* label;
  double def;
};
struct result {
  const char* label;
  std::int16_t sign;
};
extern const prompt diameters[3];
extern const result soddies[2];

// The longest result line: a label, " = ", a double with 7 decimals (at
// most 318 characters) and the line end.
inline constexpr std::size_t resultsize = 400;

// A result line in line: label, " = ", d with 7 decimals as "%.7lf" prints
// it in the C locale, whatever C library the program runs on, and the line
// end. Gives its length.
std::size_t resultline(char (&line)[resultsize], const char* label, double d);

// One run of the calculator: three prompts on out, each reading one line of
// in, then the two result lines. Gives the exit status: 0, or 1 after saying
// on err that in could not be read or out could not be written. End of
// input is no error: the prompts keep their defaults.
int calculate(std::FILE* in, std::FILE* out, std::FILE* err);

#endif
