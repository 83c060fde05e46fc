// Each CASE is one misuse of the typed front that must not compile; CASE 0
// is correct use, which must.
#include <valueio/typed.h>

int main() {
  double d = 0;
  float f = 0;
  std::int16_t i = 0;
  char name[40] = "";
  char small[39] = "";
  const char* text = "lf";
  (void)d, (void)f, (void)i, (void)name, (void)small, (void)text;
#if CASE == 0
  valueio::ask("D", d, "lf", 2.5);
  valueio::ask("F", f, "e", 0.5f);
  valueio::ask("N", name, "s");
  valueio::show("I", i, "%5d");
  valueio::ask("D", d, valueio::runtime(text), 2.5);
#elif CASE == 1
  valueio::ask("F", f, "lf", 0.5f);  // a double's text for a float
#elif CASE == 2
  valueio::ask("D", d, "q", 2.5);  // a text that selects no kind
#elif CASE == 3
  valueio::ask("N", small);  // a text variable without room for 40 bytes
#elif CASE == 4
  valueio::show("I", i, "ld");  // a 32-bit integer's text for a 16-bit one
#elif CASE == 5
  valueio::ask("D", d, text, 2.5);  // a run-time text needs runtime()
#elif CASE == 6
  long l = 0;
  valueio::ask("L", l, 1L);  // a type that no kind holds
#endif
}
