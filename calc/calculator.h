#ifndef CALC_CALCULATOR_H
#define CALC_CALCULATOR_H

#include <cstdio>

// One run of the calculator: three prompts on out, each reading one line of
// in, then the two result lines. Gives the exit status: 0, or 1 after saying
// on err that in could not be read or out could not be written. End of
// input is no error: the prompts keep their defaults.
int calculate(std::FILE* in, std::FILE* out, std::FILE* err);

#endif
