#ifndef CALC_SODDY_H
#define CALC_SODDY_H

#include <cstdint>

// The diameter of the outer (sign +1) or inner (sign -1) Soddy circle of
// three mutually tangent circles with diameters a, b and c.
double soddy(double a, double b, double c, std::int16_t sign);

#endif
