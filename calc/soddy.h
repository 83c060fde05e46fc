#ifndef CALC_SODDY_H
#define CALC_SODDY_H

#include <cstdint>

// The diameter of the outer (sign +1) or inner (sign -1) Soddy circle of
// three mutually tangent circles with diameters a, b and c. Where no real
// circle touches all three (the square root's operand is negative), the
// root is taken as 0 and *domain, if given, is set.
double soddy(double a, double b, double c, std::int16_t sign,
             bool* domain = nullptr);

#endif
