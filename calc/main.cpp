// Asks for the diameters of three mutually tangent circles and prints the
// diameters of their outer and inner Soddy circles.
#include <cstdio>

#include "soddy.h"
#include "valueio/valueio.h"

int main() {
  double a, b, c;
  vin("Diameter of first circle", &a, "lf", 0.245, "");
  vin("Diameter of second circle", &b, "lf", 0.249, "");
  vin("Diameter of third circle", &c, "lf", 0.253, "");
  std::printf("Diameter of outer Soddy circle = %.7lf\n", soddy(a, b, c, 1));
  std::printf("Diameter of inner Soddy circle = %.7lf\n", soddy(a, b, c, -1));
  return 0;
}
