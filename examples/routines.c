/* Asks for a name and a diameter, and prints the circle's area: the C
   routines, which take the variable by address. */
#include <valueio/valueio.h>

int main(void) {
  char name[40] = "disc";
  double diameter;
  double area;
  vin("Name", name, "s", 0, "");               /* Name [disc] ? */
  vin("Diameter", &diameter, "lf", 2.0, "mm"); /* Diameter [2 mm] ? 3 */
  area = 3.14159265358979 * diameter * diameter / 4;
  vpr("Name", name, "s\n");          /* Name = disc */
  vpr("Area", &area, "%.2lf mm2\n"); /* Area = 7.07 mm2 */
  vpr("Area", &area, "le mm2\n");    /* Area = 7.06858347 E0 mm2 */
  return 0;
}
