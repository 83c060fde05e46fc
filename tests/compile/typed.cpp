// Each CASE is one misuse of the typed front that must not compile; CASE 0
// is correct use, which must, and so must CASE 21, without the C routines'
// short names.
#if CASE == 21  // the typed front without the C routines' short names
#define VALUEIO_NO_SHORT_NAMES
#endif
#include <valueio/typed.h>

#include <cstdint>
#include <string>

int main() {
  double d = 0;
  float f = 0;
  std::int16_t i = 0;
  std::int8_t b = 0;
  std::int32_t l32 = 0;
  char name[40] = "";
  char small[39] = "";
  const char* text = "lf";
  (void)d, (void)f, (void)i, (void)b, (void)l32, (void)name, (void)small,
      (void)text;
#if CASE == 0
  valueio::ask("D", d, "lf", 2.5);
  valueio::ask("F", f, "e", 0.5f);
  valueio::ask("N", name, "s");
  valueio::show("I", i, "%5d");
  valueio::ask("D", d, valueio::runtime(text), 2.5);
  valueio::show("D", d, "%'-+12.3lf%% of it\n");
  valueio::show("I", i, "%#6x d");
  valueio::show("I", i, "%.000000000000000000000000001d");  // 30 long
  valueio::show("B", b, "%%d: %hhd");
  valueio::show("I", i, "5d");
  valueio::show("N", name, "%s!");
  std::string text_variable, label = "L";
  valueio::ask(label, text_variable, "s");
  valueio::show(label, text_variable);
  valueio::show(std::string("S"), d, "lf");
  std::string shown = valueio::format(d, "%8.3lf") + valueio::format(i);
  valueio::scan("2.5", d, "le", 1.0);
  valueio::scan(shown, f, 0.5f);
  valueio::scan(std::string_view(shown), name, "s");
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
#elif CASE == 7
  valueio::show("D", d, "%lf%lf");  // two conversions
#elif CASE == 8
  valueio::show("D", d, "%d lf");  // a conversion of another argument
#elif CASE == 9
  valueio::show("D", d, "%n lf");  // %n writes through its argument
#elif CASE == 10
  valueio::ask("D", d, "%Lf", 2.5);  // a long double's conversion
#elif CASE == 11
  valueio::show("D", d, "%*lf");  // a width taken from an argument
#elif CASE == 13
  // typed.h itself, below C++17
#elif CASE == 12
  valueio::show("I", i, "%.0000000000000000000000000001d");  // 31 long
#elif CASE == 14
  valueio::show("N", name, "us");  // two kind letters
#elif CASE == 15
  valueio::show("L", l32, "5d kL");  // the L that makes it a long is literal
#elif CASE == 16
  valueio::show("L", l32, "xdl");  // another conversion beside the kind's
#elif CASE == 17
  valueio::ask("L", l32, "d l", 5);  // a length letter in the literal text
#elif CASE == 18
  valueio::format(i, "ld");  // a 32-bit integer's text for a 16-bit one
#elif CASE == 19
  valueio::scan("1", f, "lf", 0.5f);  // a double's text for a float
#elif CASE == 20
  valueio::format(d, "%n lf");  // %n writes through its argument
#elif CASE == 21
  std::int32_t prec = 3;  // a name of the program's own, which must compile
  valueio::show("P", prec);
  valueio::scan("4", prec, 1);
  valueio::ask("D", d, "lf", 2.5);
#endif
}
