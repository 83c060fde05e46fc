#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "streams.h"
#include "valueio/core.h"
#include "valueio/valueio.h"

namespace {

// The prompt vin shows and what it stores, for one reply.
template <class T>
struct asked {
  std::string prompt;
  T value;
};

// svin, given the reply as a text, must store the same bytes and tell the
// same, or refuse a text for which the prompt shows an error line.
template <class T>
void same(const std::string& reply, const char* conv, double def, T init,
          const asked<T>& a, bool given) {
  T v = init;
  std::size_t used = 0;
  int r = svin(reply.c_str(), &v, conv, def, &used);
  if (r < 0) {
    EXPECT_NE(a.prompt.find("ERROR"), std::string::npos) << conv;
    return;
  }
  EXPECT_EQ(r, given ? 1 : 0) << '"' << reply << "\" " << conv;
  EXPECT_EQ(std::memcmp(&v, &a.value, sizeof v), 0)
      << '"' << reply << "\" " << conv;
  if (!given) {
    EXPECT_EQ(used, 0u);
  }
}

template <class T>
asked<T> ask(const std::string& reply, const char* conv, double def,
             const char* note = "", T init = T{}) {
  asked<T> a{"", init};
  bool given = false;
  std::FILE* in = reading(reply);
  a.prompt = written([&](std::FILE* out) {
    given = valueio_prompt(in, out, "L", &a.value, conv, def, note) == 1;
  });
  std::fclose(in);
  same(reply, conv, def, init, a, given);
  return a;
}

double real(const std::string& reply) {
  return ask<double>(reply, "lf", 0.245).value;
}

TEST(Input, PromptShowsTheDefault) {
  EXPECT_EQ(ask<double>("\n", "lf", 0.245).prompt, "L [0.245] ? ");
  EXPECT_EQ(ask<double>("\n", "lf", 2.5, "mm").prompt, "L [2.5 mm] ? ");
  EXPECT_EQ(ask<double>("\n", "lf", 2.5, "%d").prompt, "L [2.5 %d] ? ");
  EXPECT_EQ(ask<double>("\n", "%10.4lf", 0.5).prompt, "L [    0.5000] ? ");
  EXPECT_EQ(ask<char>("\n", "c", 121).prompt, "L [y] ? ");
  EXPECT_EQ(ask<std::int16_t>("\n", "d", 2.9).prompt, "L [2] ? ");
  std::string note(300, 'n');
  EXPECT_EQ(ask<double>("\n", "lf", 1, note.c_str()).prompt,
            "L [1 " + note + "] ? ");
}

TEST(Input, RealReplies) {
  struct {
    const char* reply;
    double want;
  } rows[] = {
      {"\n", 0.245},
      {"0.3\n", 0.3},
      {"  0.3 mm\n", 0.3},
      {"1.5x\n", 1.5},
      {"abc\n", 0.245},
      {"   \n", 0.245},
      {"-1e3\r\n", -1000},
      {"0x1p-2\n", 0.25},
      {"", 0.245},  // end of input is an empty reply
      {"7", 7},     // a last line without its newline counts
  };
  for (const auto& r : rows) EXPECT_EQ(real(r.reply), r.want) << r.reply;
  EXPECT_EQ(ask<double>("2.5\n", "%10.4le", 1).value, 2.5);
  EXPECT_EQ(ask<float>("0.1\n", "f", 1).value, 0.1f);
  EXPECT_EQ(ask<float>("\n", "e", 0.1).value, 0.1f);
  EXPECT_EQ(ask<double>("3\n", "lG", 1).value, 3);
}

TEST(Input, HostileReplies) {
  using std::string;
  EXPECT_EQ(real(string("\0"
                        "5\n",
                        3)),
            0.245);  // the NUL ends the text
  EXPECT_EQ(real("\x01\x02 5\n"), 0.245);
  EXPECT_EQ(real("\t5\r\n"), 5);
  EXPECT_TRUE(std::isnan(real("nan\n")));
  EXPECT_EQ(real("-inf\n"), -INFINITY);
  EXPECT_EQ(real("1e99999\n"), INFINITY);
  EXPECT_EQ(real("-1e-99999\n"), 0);
  EXPECT_EQ(real("0x1.8p1\n"), 3);
  EXPECT_EQ(real("0x\n"), 0.245);  // the start of a hexadecimal number
  EXPECT_EQ(real("%n%s%d\n"), 0.245);
  EXPECT_EQ(ask<std::int32_t>("%s\n", "ld", 3).value, 3);
  EXPECT_EQ(ask<std::int16_t>("99999999999999999999\n", "d", 3).value, -1);
  EXPECT_EQ(ask<char>(string("\0", 1) + "\n", "c", 65).value, 'A');
  // Labels and notes are text, never formats.
  double v;
  std::FILE* in = reading("\n");
  EXPECT_EQ(written([&](std::FILE* out) {
              fvin(in, out, "%s%n", &v, "lf", 1, "%n%s");
            }),
            "%s%n [1 %n%s] ? ");
  std::fclose(in);
}

TEST(Input, LongReplies) {
  // White space before a number streams past; the number itself is read
  // whole, or, when it runs into the end of the 1,023 characters a reply
  // keeps, counts as unreadable: never a cut number.
  using std::string;
  struct {
    string reply;
    double want;
  } rows[] = {
      {string(1030, ' ') + "1", 1},
      {string(5000, '\t') + "  -2.5e3 mm", -2500},
      {string(997, '0') + "3.5", 3.5},     // 1,000 characters
      {string(1020, '0') + "3.5", 3.5},    // 1,023: just fits
      {string(1021, '0') + "3.5", 0.245},  // 1,024: runs into the cut
      {string(1100, '0') + "2", 0.245},
      {"1" + string(1100, '0') + "e-1100", 0.245},
      {string(10000, '7'), 0.245},
      {"4 " + string(5000, 'x'), 4},  // what follows the number is dropped
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reply.substr(0, 20) + " (" + std::to_string(r.reply.size()) +
                 ")");
    EXPECT_EQ(real(r.reply + "\n"), r.want);
  }
  EXPECT_EQ(ask<std::int32_t>(string(1020, '0') + "123\n", "ld", 7).value, 123);
  EXPECT_EQ(ask<std::int32_t>(string(1021, '0') + "123\n", "ld", 7).value, 7);
  EXPECT_EQ(ask<std::int32_t>(string(2000, ' ') + "123\n", "ld", 7).value, 123);
  EXPECT_EQ(ask<char>("  x\n", "c", 65).value, ' ');  // a char keeps blanks
  // A line past the buffer is dropped whole: the next call reads the next.
  std::FILE* in = reading(string(10000, '9') + "\n4\n");
  double a = 0, b = 0;
  written([&](std::FILE* out) {
    fvin(in, out, "a", &a, "lf", 1, "");
    fvin(in, out, "b", &b, "lf", 1, "");
  });
  std::fclose(in);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
}

TEST(Input, IntegerDefaultsAreTruncated) {
  EXPECT_EQ(ask<std::int16_t>("\n", "d", 2.9).value, 2);
  EXPECT_EQ(ask<std::int16_t>("\n", "d", -2.9).value, -2);
  EXPECT_EQ(ask<std::uint16_t>("\n", "u", -1.0).value, 65535);
  EXPECT_EQ(ask<std::uint8_t>("\n", "hu", 300.0).value, 44);
  EXPECT_EQ(ask<std::int8_t>("\n", "hd", 300.0).value, 44);
  EXPECT_EQ(ask<std::uint32_t>("\n", "lu", 4294967295.0).value, 4294967295u);
  EXPECT_EQ(ask<std::int32_t>("\n", "ld", 3000000000.0).value, -1294967296);
  EXPECT_EQ(ask<std::uint32_t>("\n", "lu", -1.0).value, 4294967295u);
  // Out of range or not a number: saturated at 64 bits, NaN taken as 0.
  EXPECT_EQ(ask<std::int32_t>("\n", "ld", 1e300).value, -1);
  EXPECT_EQ(ask<std::int32_t>("\n", "ld", -1e300).value, 0);
  EXPECT_EQ(ask<std::int16_t>("\n", "d", NAN).value, 0);
  EXPECT_EQ(ask<char>("\n", "c", INFINITY).value, char(-1));
  // 2^63 itself is past the top: the prompt shows what is stored.
  asked<std::int32_t> top = ask<std::int32_t>("\n", "ld", 0x1p63);
  EXPECT_EQ(top.prompt, "L [-1] ? ");
  EXPECT_EQ(top.value, -1);
}

TEST(Input, IntegerReplies) {
  EXPECT_EQ(ask<std::int16_t>("2.7\n", "d", 0).value, 2);
  EXPECT_EQ(ask<std::int16_t>("  -12 apples\n", "%5d", 0).value, -12);
  EXPECT_EQ(ask<std::uint8_t>("300\n", "hu", 0).value, 44);
  EXPECT_EQ(ask<std::uint8_t>("-1\n", "hu", 0).value, 255);
  EXPECT_EQ(ask<std::int8_t>("-129\n", "hd", 0).value, 127);
  EXPECT_EQ(ask<std::uint32_t>("4294967295\n", "lu", 0).value, 4294967295u);
  EXPECT_EQ(ask<std::int32_t>("x1\n", "ld", 5).value, 5);
  // Past the kind's range a reply keeps the low bits of its 64-bit value, on
  // every machine, whatever the width of its long.
  EXPECT_EQ(ask<std::int32_t>("99999999999\n", "ld", 0).value, 1215752191);
  EXPECT_EQ(ask<std::int32_t>("-99999999999\n", "ld", 0).value, -1215752191);
  EXPECT_EQ(ask<std::uint32_t>("-70000\n", "lu", 0).value, 4294897296u);
  EXPECT_EQ(ask<std::uint32_t>("4294967296\n", "lu", 7).value, 0u);
  EXPECT_EQ(ask<std::int16_t>("-99999999999\n", "d", 0).value, 6145);
  EXPECT_EQ(ask<std::uint16_t>("99999999999999999999\n", "u", 0).value, 65535);
  // The value lands in its own width and nothing beside it moves.
  struct {
    std::uint8_t v;
    std::uint8_t next;
  } b{0, 0xab};
  std::FILE* in = reading("7\n");
  written([&](std::FILE* out) { fvin(in, out, "b", &b, "hu", 0, ""); });
  std::fclose(in);
  EXPECT_EQ(b.v, 7);
  EXPECT_EQ(b.next, 0xab);
}

TEST(Input, CharReplies) {
  EXPECT_EQ(ask<char>(" x\n", "c", 121).value, ' ');
  EXPECT_EQ(ask<char>("\n", "c", 121).value, 'y');
  EXPECT_EQ(ask<char>("zz\n", "c", 121).value, 'z');
}

TEST(Input, TextReplies) {
  struct text {
    char s[40];
  };
  text abc{"abc"};
  EXPECT_EQ(ask<text>("\n", "s", 0, "mm", abc).prompt, "L [abc] ? ");
  EXPECT_STREQ(ask<text>("\n", "s", 0, "mm", abc).value.s, "abc");
  EXPECT_STREQ(ask<text>("", "s", 0, "", abc).value.s, "abc");
  EXPECT_STREQ(ask<text>(" x \n", "s", 0, "", abc).value.s, " x ");
  EXPECT_STREQ(ask<text>("%s%n\n", "s", 0, "", abc).value.s, "%s%n");
  // A long reply keeps 39 characters and the NUL: the 40 bytes it has.
  struct guarded {
    text t;
    char next;
  };
  guarded g{abc, 'G'};
  std::FILE* in = reading(std::string(500, 'q') + "\n");
  written([&](std::FILE* out) { fvin(in, out, "T", &g.t, "s", 0, ""); });
  std::fclose(in);
  EXPECT_EQ(std::string(g.t.s), std::string(39, 'q'));
  EXPECT_EQ(g.next, 'G');
}

#ifdef __GLIBC__  // the GNU C library's streams of the test's own making
TEST(Input, TheWholePromptIsOutBeforeTheRead) {
  // The prompt reaches the output's own writer, not only its buffer, before
  // the first byte of the reply is asked for; for a text as for a number.
  static std::string written_out, seen_at_read;
  cookie_io_functions_t to = {
      nullptr,
      [](void*, const char* b, std::size_t n) -> ssize_t {
        written_out.append(b, n);
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr};
  cookie_io_functions_t from = {[](void*, char* b, std::size_t n) -> ssize_t {
                                  if (seen_at_read.empty())
                                    seen_at_read = written_out;
                                  const char reply[] = "xyz\n";
                                  std::size_t k = std::min(n, sizeof reply - 1);
                                  std::memcpy(b, reply, k);
                                  return static_cast<ssize_t>(k);
                                },
                                nullptr, nullptr, nullptr};
  for (const char* conv : {"s", "lf"}) {
    written_out.clear();
    seen_at_read.clear();
    std::FILE* out = fopencookie(nullptr, "w", to);
    std::FILE* in = fopencookie(nullptr, "r", from);
    char var[40] = "abc";
    double d;
    fvin(in, out, "Name", *conv == 's' ? static_cast<void*>(var) : &d, conv,
         1.5, "");
    EXPECT_EQ(seen_at_read, *conv == 's' ? "Name [abc] ? " : "Name [1.5] ? ");
    std::fclose(in);
    std::fclose(out);
  }
}
#endif

#ifndef _WIN32  // POSIX only: /dev/full
TEST(Input, TheFirstFailureIsTheOneReported) {
  // The prompt's write fails, and then the read of an input open for
  // writing only: errno is the write's, for a text as for a number.
  for (const char* conv : {"s", "lf"}) {
    std::FILE* out = std::fopen("/dev/full", "w");
    std::FILE* in = std::fopen("/dev/null", "w");
    char text[40] = "abc";
    double d = 1;
    errno = 0;
    fvin(in, out, "T", *conv == 's' ? static_cast<void*>(text) : &d, conv, 2,
         "");
    EXPECT_EQ(errno, ENOSPC) << conv;
    std::fclose(in);
    std::fclose(out);
  }
}
#endif

TEST(Input, UnusableTextReadsNothing) {
  std::FILE* in = reading("5\n6\n");
  double v = 1;
  EXPECT_EQ(
      written([&](std::FILE* out) { fvin(in, out, "Size", &v, "q", 2, ""); }),
      "Size [cf ERROR\nVIN ERROR\n");
  EXPECT_EQ(v, 1);
  EXPECT_EQ(std::getc(in), '5');
  std::fclose(in);
}

TEST(Input, EachCallTakesOneLine) {
  std::FILE* in = reading("1 2\n\nx\n4");
  double v[4] = {};
  written([&](std::FILE* out) {
    for (double& d : v) fvin(in, out, "v", &d, "lf", 9, "");
  });
  std::fclose(in);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 9);
  EXPECT_EQ(v[2], 9);
  EXPECT_EQ(v[3], 4);
}

}  // namespace
