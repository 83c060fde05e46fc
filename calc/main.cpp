// Asks for the diameters of three mutually tangent circles and prints the
// diameters of their outer and inner Soddy circles.
#include <cstdio>

#include "calculator.h"

int main() {
  return calculate(stdin, stdout, stderr);
}
