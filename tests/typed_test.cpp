// The typed front against the C routines with the matching text: the same
// prompt, the same stored bytes, the same printed bytes, for every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "streams.h"
#include "valueio/typed.h"

namespace {

struct outcome {
  std::string shown;
  std::string stored;  // the variable's bytes
  bool given;
};

template <class T>
std::string bytes(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// One reply to vin with conv, and to the typed ask (with the text or not).
template <class T>
outcome c_style(const char* reply, const char* conv, double def) {
  T v{};
  std::FILE* in = reading(reply);
  std::string shown =
      written([&](std::FILE* out) { fvin(in, out, "V", &v, conv, def, "u"); });
  std::fclose(in);
  return {shown, bytes(v), false};
}
// The typed ask with its own text, or with the text the conversion gives.
// A literal text is checked where it is written: here, at the caller's.
template <class T, class Ask>
outcome asked(const char* reply, Ask ask) {
  T v{};
  std::FILE* in = reading(reply);
  bool given = false;
  std::string shown =
      written([&](std::FILE* out) { given = ask(in, out, v).given; });
  std::fclose(in);
  return {shown, bytes(v), given};
}
template <class T>
outcome typed(const char* reply, T def) {
  return asked<T>(reply, [&](std::FILE* in, std::FILE* out, T& v) {
    return valueio::ask(in, out, "V", v, def, "u");
  });
}
template <class T>
outcome typed(const char* reply, T def, valueio::conversion<T> conv) {
  return asked<T>(reply, [&](std::FILE* in, std::FILE* out, T& v) {
    return valueio::ask(in, out, "V", v, conv, def, "u");
  });
}

template <class T>
void same(const char* conv, T def, const char* reply, bool given) {
  SCOPED_TRACE(std::string(conv) + " " + reply);
  outcome want = c_style<T>(reply, conv, static_cast<double>(def));
  for (const outcome& got :
       {typed<T>(reply, def), typed<T>(reply, def, valueio::runtime(conv))}) {
    EXPECT_EQ(got.shown, want.shown);
    EXPECT_EQ(got.stored, want.stored);
    EXPECT_EQ(got.given, given);
  }
}

TEST(Typed, AsksAsVinDoesForEveryKind) {
  for (const char* reply : {"7\n", "\n", "abc\n", "-300\n"}) {
    bool given = reply[0] == '7' || reply[0] == '-';
    same<std::int8_t>("hd", 5, reply, given);
    same<std::uint8_t>("hu", 200, reply, given);
    same<std::int16_t>("d", -1234, reply, given);
    same<std::uint16_t>("u", 65535, reply, given);
    same<std::int32_t>("ld", 1000, reply, given);
    same<std::uint32_t>("lu", 4294967295u, reply, given);
    same<float>("f", 0.1f, reply, given);
    same<double>("lf", 0.245, reply, given);
  }
  same<char>("c", 'y', "x\n", true);
  same<char>("c", 'y', "\n", false);
}

TEST(Typed, TakesAConversionTextOfItsOwn) {
  outcome want = c_style<double>("\n", "%10.4le", 2.5);
  outcome got = typed<double>("\n", 2.5, "%10.4le");
  EXPECT_EQ(got.shown, want.shown);
  EXPECT_EQ(typed<double>("1.5 mm\n", 2.5, "lf mm").stored, bytes(1.5));
  EXPECT_EQ(typed<std::int32_t>("\n", 1234567, "Ld").shown,
            "V [1,234,567 u] ? ");
}

TEST(Typed, ATextKeepsItsOldOneOrTakesTheReply) {
  char name[40] = "abc";
  std::FILE* in = reading("\nbob\n");
  std::string shown = written([&](std::FILE* out) {
    valueio::answer a = valueio::ask(in, out, "Name", name);
    EXPECT_FALSE(a.given);
    EXPECT_STREQ(name, "abc");
    valueio::answer b = valueio::ask(in, out, "Name", name, "s");
    EXPECT_TRUE(b.given);
    EXPECT_FALSE(b.ended);
    EXPECT_STREQ(name, "bob");
    valueio::answer c = valueio::ask(in, out, "Name", name);
    EXPECT_FALSE(c.given);
    EXPECT_TRUE(c.ended);
  });
  std::fclose(in);
  EXPECT_EQ(shown, "Name [abc] ? Name [abc] ? Name [bob] ? ");
}

// A std::string as the text variable, and std::string labels: the old text
// is shown whole, however long, and a reply keeps 39 characters.
TEST(Typed, AStdStringTextAndLabels) {
  std::string name(60, 'x'), label = "Name";
  std::FILE* in = reading("\n" + std::string(50, 'y') + "\nbob\n");
  std::string shown = written([&](std::FILE* out) {
    EXPECT_FALSE(valueio::ask(in, out, label, name).given);
    EXPECT_EQ(name, std::string(60, 'x'));
    EXPECT_TRUE(valueio::ask(in, out, "Name", name, "s").given);
    EXPECT_EQ(name, std::string(39, 'y'));
    EXPECT_TRUE(valueio::ask(in, out, label, name).given);
    EXPECT_EQ(name, "bob");
    valueio::answer end = valueio::ask(in, out, label, name);
    EXPECT_FALSE(end.given);
    EXPECT_TRUE(end.ended);
    valueio::show(out, label, name, "%s!\n");
    valueio::show(out, std::string("D"), 2.5);
  });
  std::fclose(in);
  EXPECT_EQ(shown, "Name [" + std::string(60, 'x') + "] ? Name [" +
                       std::string(60, 'x') + "] ? Name [" +
                       std::string(39, 'y') +
                       "] ? Name [bob] ? Name = bob!\nD = 2.5");
}

// What ask tells after each line: whether the line gave a value, and
// whether the input has ended, for two lines, an empty one, a last line
// without its line end, and no input at all.
TEST(Typed, TellsWhatEachLineGave) {
  struct {
    const char* input;
    valueio::answer want[3];
  } rows[] = {
      {"1.5\n2.5\n", {{true, false}, {true, false}, {false, true}}},
      {"1.5\n\n", {{true, false}, {false, false}, {false, true}}},
      {"\n2.5\n", {{false, false}, {true, false}, {false, true}}},
      {"1.5\n2.5", {{true, false}, {true, true}, {false, true}}},
      {"", {{false, true}, {false, true}, {false, true}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.input));
    std::FILE* in = reading(r.input);
    written([&](std::FILE* out) {
      for (int i = 0; i < 3; ++i) {
        double x = 0;
        valueio::answer a = valueio::ask(in, out, "X", x, 2.0);
        EXPECT_EQ(a.given, r.want[i].given) << "line " << i;
        EXPECT_EQ(a.ended, r.want[i].ended) << "line " << i;
        EXPECT_EQ(x, a.given ? 1.5 + i : 2.0) << "line " << i;
      }
    });
    std::fclose(in);
  }
}

// Old texts of every size around the 40 bytes a reply is read into, each
// with a new text of every length from 0 to most: f(old, new).
template <class F>
void everylength(std::size_t most, F f) {
  for (const std::string& old :
       {std::string(), std::string("abc"), std::string(39, 'o'),
        std::string(40, 'o'), std::string(60, 'o')})
    for (std::size_t n = 0; n <= most; ++n) {
      SCOPED_TRACE(testing::Message() << old.size() << " old, " << n << " new");
      f(old, std::string(n, 'r'));
    }
}

// A std::string keeps its old text on an empty reply and takes the first
// 39 characters of any other, whatever the length of either (the asan
// preset watches the storage it is read into).
TEST(Typed, AStdStringTakesRepliesOfEveryLength) {
  everylength(41, [](const std::string& old, const std::string& reply) {
    std::string var = old;
    std::FILE* in = reading(reply + "\n");
    std::string shown =
        written([&](std::FILE* out) { valueio::ask(in, out, "T", var); });
    std::fclose(in);
    EXPECT_EQ(shown, "T [" + old + "] ? ");
    EXPECT_EQ(var, reply.empty() ? old : reply.substr(0, 39));
  });
}

// scan into a std::string, as ask reads into one.
TEST(Typed, AStdStringIsScannedFromTextsOfEveryLength) {
  everylength(44, [](const std::string& old, const std::string& text) {
    std::string var = old;
    valueio::scanned s = valueio::scan(text, var);
    EXPECT_EQ(s.given, !text.empty());
    EXPECT_EQ(var, text.empty() ? old : text.substr(0, 39));
  });
}

TEST(Typed, ARunTimeTextOfAnotherKindChangesNothing) {
  float f = 1.5f;
  std::FILE* in = reading("2\n3\n");
  std::string shown = written([&](std::FILE* out) {
    // "lf" would write a double into the float: refused, nothing read, and
    // the input, its lines left, has not ended.
    valueio::answer a =
        valueio::ask(in, out, "F", f, valueio::runtime("lf"), 0.5f);
    EXPECT_FALSE(a.given);
    EXPECT_FALSE(a.ended);
    EXPECT_FALSE(valueio::ask(in, out, "F", f, valueio::runtime("q"), 0.5f));
    EXPECT_TRUE(valueio::ask(in, out, "F", f, valueio::runtime("e"), 0.5f));
  });
  std::fclose(in);
  EXPECT_EQ(shown, "F [VIN ERROR\nF [cf ERROR\nVIN ERROR\nF [500 E-3] ? ");
  EXPECT_EQ(f, 2.0f);  // the first line, read by the third call
  // A char's text, for a double or an int, is another kind as well.
  double d = 1;
  int i = 1;
  in = reading("2\n3\n");
  shown = written([&](std::FILE* out) {
    EXPECT_FALSE(valueio::ask(in, out, "D", d, valueio::runtime("c"), 0.5));
    EXPECT_FALSE(valueio::ask(in, out, "I", i, valueio::runtime("c"), 5));
    valueio::show(out, "D", d, valueio::runtime("c"));
  });
  std::fclose(in);
  EXPECT_EQ(shown, "D [VIN ERROR\nI [VIN ERROR\nvpr ERROR\n");
  EXPECT_EQ(d, 1);
  EXPECT_EQ(i, 1);
  // A text with an integer's conversion, and a number with a text's.
  char name[40] = "abc";
  std::string text = "def";
  in = reading("x\ny\n");
  shown = written([&](std::FILE* out) {
    valueio::show(out, "T", "abc", valueio::runtime("d"));
    valueio::show(out, "T", text, valueio::runtime("d"));
    EXPECT_FALSE(valueio::ask(in, out, "T", name, valueio::runtime("d")));
    EXPECT_FALSE(valueio::ask(in, out, "T", text, valueio::runtime("d")));
    valueio::show(out, "D", 1.5, valueio::runtime("s"));
    EXPECT_FALSE(valueio::ask(in, out, "D", d, valueio::runtime("s"), 0.5));
  });
  std::fclose(in);
  EXPECT_EQ(shown,
            "vpr ERROR\nvpr ERROR\nT [VIN ERROR\nT [VIN ERROR\nvpr ERROR\n"
            "D [VIN ERROR\n");
  EXPECT_STREQ(name, "abc");
  EXPECT_EQ(text, "def");
  EXPECT_EQ(d, 1);
}

TEST(Typed, ShowsAsVprDoes) {
  struct {
    std::string typed, c;
  } rows[] = {
      {written([](std::FILE* o) { valueio::show(o, "T", 1250.0); }),
       printed("T", 1250.0, "lf")},
      {written([](std::FILE* o) { valueio::show(o, "T", 1250.0, "le m\n"); }),
       printed("T", 1250.0, "le m\n")},
      {written(
           [](std::FILE* o) { valueio::show(o, "N", std::int16_t{-32768}); }),
       printed("N", std::int16_t{-32768}, "d")},
      {written([](std::FILE* o) { valueio::show(o, "F", 0.1f, "g"); }),
       printed("F", 0.1f, "g")},
      {written([](std::FILE* o) { valueio::show(o, "S", "text"); }),
       printed("S", "text", "s")},
      {written([](std::FILE* o) { valueio::show(o, "C", 'y'); }),
       printed("C", 'y', "c")},
  };
  for (const auto& r : rows) EXPECT_EQ(r.typed, r.c);
  EXPECT_EQ(written([](std::FILE* o) {
              valueio::show(o, "T", 1.5, valueio::runtime("d"));
            }),
            "vpr ERROR\n");
}

// format gives show's text without its label, of any length; scan what
// ask stores for the same line.
TEST(Typed, FormatsAsShowAndScansAsAsk) {
  std::string many(300, 'w');
  struct {
    std::string typed, c;
  } rows[] = {
      {valueio::format(1250.0), printed(1250.0, "lf")},
      {valueio::format(1250.0, "le m\n"), printed(1250.0, "le m\n")},
      {valueio::format(std::int16_t{-32768}),
       printed(std::int16_t{-32768}, "d")},
      {valueio::format(std::uint32_t{4000000000u}, "%-14lu|"),
       printed(std::uint32_t{4000000000u}, "%-14lu|")},
      {valueio::format(0.1f, "g"), printed(0.1f, "g")},
      {valueio::format('y'), "y"},
      {valueio::format("text"), "text"},
      {valueio::format(many), many},
      {valueio::format(1e300, "%.200lf"), printed(1e300, "%.200lf")},
      {valueio::format(1.5, valueio::runtime("d")), ""},
  };
  for (const auto& r : rows) EXPECT_EQ(r.typed, r.c);

  for (const char* reply : {"7", "", "abc", "-300", "  12 mm", "4\n5"}) {
    SCOPED_TRACE(reply);
    std::string line = std::string(reply) + "\n";
    auto check = [&](auto def, const char* conv) {
      using T = decltype(def);
      outcome want = c_style<T>(line.c_str(), conv, static_cast<double>(def));
      T v{}, w{};
      valueio::scanned got = valueio::scan(reply, v, def);
      valueio::scanned with = valueio::scan(std::string_view(reply), w,
                                            valueio::runtime(conv), def);
      EXPECT_EQ(bytes(v), want.stored) << conv;
      EXPECT_EQ(bytes(w), want.stored) << conv;
      EXPECT_EQ(got.given, with.given);
      std::size_t used = 0;
      T c{};
      EXPECT_EQ(got.given,
                svin(reply, &c, conv, static_cast<double>(def), &used) == 1);
      EXPECT_EQ(got.used, used);
    };
    check(std::int8_t{5}, "hd");
    check(std::uint16_t{65535}, "u");
    check(std::int32_t{1000}, "ld");
    check(0.1f, "f");
    check(0.245, "lf");
    check('y', "c");
  }
  // A view ends at its end, where its text may go on.
  double d = 0;
  valueio::scanned s = valueio::scan(std::string_view("12345", 3), d, 1.0);
  EXPECT_TRUE(s);
  EXPECT_EQ(d, 123);
  EXPECT_EQ(s.used, 3u);
  EXPECT_FALSE(valueio::scan("x", d, valueio::runtime("d"), 2.0));
  EXPECT_EQ(d, 123);  // a text of another kind stores nothing
  std::string name = "old";
  EXPECT_FALSE(valueio::scan("", name));
  EXPECT_EQ(name, "old");
  EXPECT_TRUE(valueio::scan(std::string(50, 'n') + "\nx", name));
  EXPECT_EQ(name, std::string(39, 'n'));
  char text[40] = "abc";
  EXPECT_EQ(valueio::scan("new", text, "s").used, 3u);
  EXPECT_STREQ(text, "new");
}

// The check at compile time reads texts as the routines do: it finds cf's
// kind and accepts what vpr prints, on every text of up to three of the
// characters that matter to them, and on longer random ones.
TEST(Typed, ChecksAsTheRoutinesDo) {
  auto agree = [](const char* text) {
    alignas(8) char value[16] = {};
    int k = 0;
    std::string out = written([&](std::FILE* o) {
      k = fcf(o, text);
      fvpr(o, "", value, text);
    });
    ASSERT_EQ(valueio::detail::kindof(text), k) << text;
    ASSERT_EQ(valueio::detail::accepted(text),
              out.find("ERROR") == std::string::npos)
        << text;
  };
  const std::string some = "csdiueEfFgGhlLx%5.*n";
  for (char a : some) {
    agree(std::string{a}.c_str());
    for (char b : some) {
      agree(std::string{a, b}.c_str());
      for (char c : some) agree(std::string{a, b, c}.c_str());
    }
  }
  const std::string more = some + " #-+0'qjz$9aAoX%%%ll";
  std::mt19937 random(18);
  for (int i = 0; i < 20000; ++i) {
    std::string text(4 + random() % 12, ' ');
    for (char& c : text) c = more[random() % more.size()];
    agree(text.c_str());
  }
}

}  // namespace
