// What the one reader of conversion texts makes of them: the kind, how the
// printer writes the value, the directive's parts and the literal text
// around it. The printer, the input, cf, prec and the typed front all take
// this form, so a row here holds for each of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "valueio/typed.h"

namespace {

using namespace valueio::detail;

struct reading {
  const char* text;
  int kind;
  writing how;
  char letter = 0;
  int bits = 32, flags = 0, width = 0, prec = -1;
  const char* pre = "";  // the literal text around the directive
  const char* post = "";
  bool line = false, eng = false;
};

// Where a text is refused, only its kind is checked.
const reading rows[] = {
    // a real's automatic text: its letter, what follows it (what stands
    // before it is dropped), a line end
    {"lf", f64, automatic, 'f', 32, 0, 0, -1, "l", "", false, false},
    {"f", f32, automatic, 'f', 32, 0, 0, -1, "", "", false, false},
    {"le m\n", f64, automatic, 'e', 32, 0, 0, -1, "l", " m\n", false, false},
    {"lg Ex", f64, automatic, 'g', 32, 0, 0, -1, "l", " Ex", false, true},
    {"x lf\nm", f64, automatic, 'f', 32, 0, 0, -1, "x l", "\nm", false, false},
    {"lG\n", f64, automatic, 'G', 32, 0, 0, -1, "l", "\n", false, false},
    {"m\nlf", f64, automatic, 'f', 32, 0, 0, -1, "m\nl", "", true, false},
    // an integer's own digits, at most padded
    {"ld", s32, digitsonly, 'd', 64, 0, 0, -1, "", "", false, false},
    {"Ld", s32, digitsonly, 'd', 64, 0, 0, -1, "", "", false, false},
    {"%8ld", s32, digitsonly, 'd', 64, 0, 8, -1, "", "", false, false},
    {"%-8ld", s32, digitsonly, 'd', 64, minus_, 8, -1, "", "", false, false},
    {"%511ld", s32, digitsonly, 'd', 64, 0, 511, -1, "", "", false, false},
    {"d", s16, digitsonly, 'd', 32, 0, 0, -1, "", "", false, false},
    {"id", s16, digitsonly, 'i', 32, 0, 0, -1, "", "d", false, false},
    {"lui", u32, digitsonly, 'u', 64, 0, 0, -1, "", "i", false, false},
    {"hu", u8, digitsonly, 'u', 16, 0, 0, -1, "", "", false, false},
    {"hhu", u8, digitsonly, 'u', 8, 0, 0, -1, "", "", false, false},
    {"-8ld m\n", s32, digitsonly, 'd', 64, minus_, 8, -1, "", " m\n", false,
     false},
    {"%d\n%%", s16, digitsonly, 'd', 32, 0, 0, -1, "", "\n%%", false, false},
    // an integer printed as printf prints it: of another sign, narrowed,
    // flagged, with a precision, in hexadecimal
    {"hhd hu", u8, directed, 'd', 8, 0, 0, -1, "", " hu", false, false},
    {"hd hu", u8, directed, 'd', 16, 0, 0, -1, "", " hu", false, false},
    {"%08ld", s32, directed, 'd', 64, zero_, 8, -1, "", "", false, false},
    {"%+ #'ld", s32, directed, 'd', 64, plus_ | space_ | alt_ | 32, 0, -1, "",
     "", false, false},
    {"%.3ld", s32, directed, 'd', 64, 0, 0, 3, "", "", false, false},
    {"%.ld", s32, directed, 'd', 64, 0, 0, 0, "", "", false, false},
    {"%x u", u16, directed, 'x', 32, 0, 0, -1, "", " u", false, false},
    {"n = %hhx hu\n", u8, directed, 'x', 8, 0, 0, -1, "n = ", " hu\n", false,
     false},
    {"%c", chr, directed, 'c', 32, 0, 0, -1, "", "", false, false},
    {"5c", chr, directed, 'c', 32, 0, 5, -1, "", "", false, false},
    // a real by its directive, and an e around it
    {"%8.3lf", f64, directed, 'f', 64, 0, 8, 3, "", "", false, false},
    {"%.2f m\n", f32, directed, 'f', 32, 0, 0, 2, "", " m\n", false, false},
    {"e %lf E", f64, directed, 'f', 64, 0, 0, -1, "e ", " E", false, true},
    {"%la lf\n", f64, directed, 'a', 64, 0, 0, -1, "", " lf\n", false, false},
    {"%%%lf%%", f64, directed, 'f', 64, 0, 0, -1, "%%", "%%", false, false},
    {"%.00000000000000000000000001lf", f64, directed, 'f', 64, 0, 0, 1, "", "",
     false, false},
    // a text
    {"s", str, textual, 's', 32, 0, 0, -1, "", "", false, false},
    {"%-5.2s!", str, textual, 's', 32, minus_, 5, 2, "", "!", false, false},
    // refused: no kind, another argument, two directives, a length of no
    // row, an unsafe conversion, a field too wide, a directive of 31
    {"q", -1, refused},
    {"%n", -1, refused},
    {"%x", -1, refused},
    {"%lf%lf", f64, refused},
    {"%*lf", f64, refused},
    {"%1$lf", f64, refused},
    {"%Lf", f64, refused},
    {"%lld", s32, refused},
    {"%hld", s16, refused},
    {"jx ju", u16, refused},
    {"%ju", u16, refused},
    {"%lc", chr, refused},
    {"%hs", str, refused},
    {"%d", s16, digitsonly, 'd', 32, 0, 0, -1, "", "", false, false},
    {"%ld", s32, digitsonly, 'd', 64, 0, 0, -1, "", "", false, false},
    {"%s", str, textual, 's', 32, 0, 0, -1, "", "", false, false},
    {"%lu s", str, refused},
    {"%512ld", s32, refused},
    {"%.512lf", f64, refused},
    {"%.000000000000000000000000001lf", f64, refused},
    {"%lf", f64, directed, 'f', 64, 0, 0, -1, "", "", false, false},
    {"ld%", s32, refused},
    {"%", -1, refused},
};

// Each row through the reader that the typed front runs when its program
// is compiled and through the library's at run time, which finds a long
// text's letters sixteen at a time: both give the row.
TEST(Reading, EachTextReadsIntoItsForm) {
  for (const reading& r : rows) {
    std::string longer = r.text;  // the same with a long literal text after
    for (const form& f : {read(r.text), readform(r.text)}) {
      SCOPED_TRACE(r.text);
      EXPECT_EQ(f.kind, r.kind);
      EXPECT_EQ(f.how, r.how);
      EXPECT_EQ(f.text, r.text);
      if (r.how == refused) continue;
      EXPECT_EQ(f.dir.letter, r.letter);
      EXPECT_EQ(f.dir.bits, r.bits);
      EXPECT_EQ(f.dir.flags, r.flags);
      EXPECT_EQ(f.dir.width, r.width);
      EXPECT_EQ(f.dir.prec, r.prec);
      EXPECT_EQ(std::string(f.text, f.at), r.pre);
      EXPECT_EQ(std::string(f.post, f.end), r.post);
      EXPECT_EQ(f.line, r.line);
      EXPECT_EQ(f.eng, r.eng);
      EXPECT_EQ(f.end, r.text + std::string(r.text).size());
    }
  }
}

// A long text is read alike by both, where its letters lie anywhere.
TEST(Reading, ALongTextReadsAlikeAtRunTime) {
  const std::string tail(40, 'm');
  for (const reading& r : rows)
    for (const std::string& t :
         {std::string(r.text) + tail, tail + r.text, tail + "\n" + r.text,
          tail + r.text + tail + "e"}) {
      SCOPED_TRACE(t);
      form a = read(t.c_str()), b = readform(t.c_str());
      EXPECT_EQ(a.kind, b.kind);
      EXPECT_EQ(a.how, b.how);
      EXPECT_EQ(a.realat, b.realat);
      EXPECT_EQ(a.end, b.end);
      EXPECT_EQ(a.post, b.post);
      EXPECT_EQ(a.line, b.line);
      EXPECT_EQ(a.eng, b.eng);
    }
}

// The reader takes a kind's own text, and an integer's behind a "%", a
// "-" and a width, at once: it gives what the whole reading gives.
TEST(Reading, TheShortWaysGiveTheWholeReading) {
  for (const kindrow& k : kindtable)
    for (const char* lead : {"", "%", "%-", "%8", "%-12", "%511", "%512", "%08",
                             "%-0", "%--8", "%+8", "%8.", "%%", "x"})
      for (const char* tail : {"", "\n", " m", "%%"}) {
        std::string t = std::string(lead) + k.own + tail;
        SCOPED_TRACE(t);
        const char* end = t.c_str() + t.size();
        unsigned marks = seen(t.c_str());
        form whole = started(t.c_str(), marks, end), f = read(t.c_str());
        if (real(whole.kind) && !whole.pct) continue;  // an automatic text
        readdirective(whole, marks);
        EXPECT_EQ(f.how, whole.how);
        if (f.how == refused) continue;
        EXPECT_EQ(f.at, whole.at);
        EXPECT_EQ(f.post, whole.post);
        EXPECT_EQ(f.dir.letter, whole.dir.letter);
        EXPECT_EQ(f.dir.bits, whole.dir.bits);
        EXPECT_EQ(f.dir.flags, whole.dir.flags);
        EXPECT_EQ(f.dir.width, whole.dir.width);
        EXPECT_EQ(f.dir.prec, whole.dir.prec);
        EXPECT_EQ(f.line, whole.line);
        EXPECT_EQ(f.eng, whole.eng);
      }
}

#if __cplusplus >= 202002L
// A literal text is read when the program is compiled: its form is a
// constant.
constexpr valueio::conversion<double> fixed3 = "%8.3lf";
static_assert(fixed3.form().how == directed && fixed3.form().dir.width == 8 &&
              fixed3.form().dir.prec == 3 && fixed3.form().dir.letter == 'f');
constexpr valueio::conversion<std::int32_t> own32 = "ld";
static_assert(own32.form().how == digitsonly && own32.form().dir.bits == 64);
static_assert(read("hhd hu").how == directed);
#endif

}  // namespace
