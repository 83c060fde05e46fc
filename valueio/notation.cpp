// The finishing stages of the value printer: engineering notation for reals
// whose text shows an exponent, and digit grouping.
#include "internal.h"

void eng(char (&)[numsize], char (&)[expsize], int, const void*) {}

void group(char (&)[numsize]) {}
