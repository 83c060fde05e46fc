// Each call's output is one unit on a stream that threads share: no line of
// one call is broken by another's, whatever its length or kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

// What each call prints, each from a letter of its own.
struct call {
  std::string label;
  std::string want;
  // A plain function pointer, so the lambdas capture nothing and get their label as an argument;
  // only the fvin calls use in.
  void (*run)(std::FILE* out, std::FILE* in, const char* label);
};

std::vector<call> calls() {
  const std::string a(126, 'a'), b(2000, 'b'), f(126, 'f');
  // Long labels give long units: 133 bytes for a, 2011 for b and 138 for f.
  return {{a, a + " = 1.5\n",
           [](std::FILE* o, std::FILE*, const char* l) {
             double v = 1.5;
             fvpr(o, l, &v, "lf\n");
           }},
          {b, b + " = 1,234.5\n",
           [](std::FILE* o, std::FILE*, const char* l) {
             double v = 1234.5;
             fvpr(o, l, &v, "lf\n");
           }},
          {"c", "c = a text\n",
           [](std::FILE* o, std::FILE*, const char* l) {
             fvpr(o, l, "a text", "s\n");
           }},
          {"d", "d = a text!\n",
           [](std::FILE* o, std::FILE*, const char* l) {
             fvpr(o, l, "a text", "%s!\n");
           }},
          {"e", "cf ERROR\nvpr ERROR\n",
           [](std::FILE* o, std::FILE*, const char* l) {
             double v = 1;
             // No kind is found for "q", so two error lines come out, and they too must stay
             // together.
             fvpr(o, l, &v, "q");
           }},
          {f, f + " [0.5 mm] ? ",
           [](std::FILE* o, std::FILE* in, const char* l) {
             double v;
             fvin(in, o, l, &v, "lf", 0.5, "mm");
           }},
          {"g", "g [cf ERROR\nVIN ERROR\n",
           [](std::FILE* o, std::FILE* in, const char* l) {
             double v;
             fvin(in, o, l, &v, "q", 0.5, "");
           }}};
}

TEST(Threads, EachCallsOutputIsOneUnit) {
  const std::vector<call> all = calls();
  constexpr int threads = 8, rounds = 300;
  std::FILE* out = scratch();
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // One empty line for each call, 300 * 7 = 2100 in all, so the input cannot run out before
      // the rounds do.
      std::FILE* in = reading(std::string(rounds * all.size(), '\n'));
      for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < all.size(); ++i) {
          // Starting at t puts different calls side by side: thread 3 begins with "d" while thread
          // 0 begins with "a".
          const call& c = all[(i + t) % all.size()];
          c.run(out, in, c.label.c_str());
        }
      std::fclose(in);
    });
  for (std::thread& t : pool) t.join();

  std::rewind(out);
  std::string got;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
    got.append(buf, n);
  std::fclose(out);
  std::size_t units = 0;
  // Cuts the output into whole units from the front. No expected text is the beginning of another,
  // so at most one matches at each place, and a unit broken by another leaves none.
  for (std::size_t at = 0; at < got.size(); ++units) {
    const call* match = nullptr;
    for (const call& c : all)
      if (got.compare(at, c.want.size(), c.want) == 0) match = &c;
    ASSERT_NE(match, nullptr)
        << "broken at " << at << ": " << got.substr(at, 80);
    at += match->want.size();
  }
  // The matching alone would miss output that was lost whole; the count must be 8 * 300 * 7 =
  // 16800.
  EXPECT_EQ(units, threads * rounds * all.size());
}

// Calls on streams of their own and the classifier, side by side, for the
// thread sanitizer to watch.
TEST(Threads, CallsOnTheirOwnStreams) {
  std::vector<std::thread> pool;
  for (int t = 0; t < 8; ++t)
    pool.emplace_back([] {
      for (int r = 0; r < 200; ++r) {
        // written keeps a file for each thread, so no stream is shared here.
        std::string s = written([](std::FILE* o) {
          double v = 0.1 * 3;
          fvpr(o, "x", &v, "le");
          std::FILE* in = reading("2.5\n");
          fvin(in, o, "y", &v, "lf", 1, "");
          std::fclose(in);
          fcf(o, "lf");
          // By now v holds the 2.5 that fvin read, not 0.3.
          EXPECT_EQ(prec(&v, "lf"), 1);
        });
        // Neither text ends its line, so the prompt follows the value directly, and fcf adds
        // nothing for a valid conversion.
        EXPECT_EQ(s, "x = 300 E-3y [1] ? ");
      }
    });
  for (std::thread& t : pool) t.join();
}

}  // namespace
