// Every row of the kind table through the routines, with its own text: cf
// finds the row, vpr prints its type's ends and zero as they are, prec
// gives the decimals that read a real back, and a prompt stores a reply of
// either end and keeps the default on an empty one. A row added without
// the code that reads its type fails here rather than printing a wrong
// number; one that the docs' tables of kinds leave out, or name otherwise,
// fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "streams.h"
#include "valueio/kinds.h"

namespace {

using valueio::detail::kindtable;
using valueio::detail::kindtype;

// A whole number in decimal, with a comma between groups of three where
// the row groups its digits.
std::string whole(long long v, bool unsign, bool grouped) {
  char s[32];
  if (unsign)
    std::snprintf(s, sizeof s, "%llu", static_cast<unsigned long long>(v));
  else
    std::snprintf(s, sizeof s, "%lld", v);
  std::string digits = s, out;
  std::size_t start = digits[0] == '-';
  for (std::size_t i = start; i < digits.size(); ++i) {
    if (grouped && i > start && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return digits.substr(0, start) + out;
}

// The number a real's text stands for, its commas and " E" exponent read.
double reread(std::string text) {
  std::string plain;
  for (char c : text)
    if (c != ',') plain += c;
  std::size_t e = plain.find(" E");
  double m = std::strtod(plain.c_str(), nullptr);
  return e == std::string::npos
             ? m
             : m * std::pow(10.0, std::atoi(plain.c_str() + e + 2));
}

template <class T>
T asked(const std::string& reply, T def, const char* conv) {
  T v{};
  std::FILE* in = reading(reply + "\n");
  written([&](std::FILE* out) {
    fvin(in, out, "", &v, conv, static_cast<double>(def), "");
  });
  std::fclose(in);
  return v;
}

template <int K>
void row() {
  using T = kindtype<K>;
  const auto& r = kindtable[K];
  SCOPED_TRACE(testing::Message() << "kind " << K << ", " << r.own);
  EXPECT_EQ(written([&](std::FILE* out) { EXPECT_EQ(fcf(out, r.own), K); }),
            "");
  if constexpr (std::is_pointer_v<T>) {
    EXPECT_EQ(printed("abc", r.own), "abc");
    char text[40] = "old";
    std::FILE* in = reading("new text\n");
    written([&](std::FILE* out) { fvin(in, out, "", text, r.own, 0, ""); });
    std::fclose(in);
    EXPECT_STREQ(text, "new text");
  } else if constexpr (std::is_same_v<T, char>) {
    EXPECT_EQ(printed('y', r.own), "y");
    EXPECT_EQ(asked<char>("x", 'y', r.own), 'x');
    EXPECT_EQ(asked<char>("", 'y', r.own), 'y');
  } else if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    EXPECT_EQ(sizeof(T), r.size);
    EXPECT_EQ(std::is_signed_v<T>, r.sign);
    for (T v : {L::max(), L::min(), T(0)}) {
      std::string text = whole(static_cast<long long>(v), !r.sign, false);
      EXPECT_EQ(printed(v, r.own),
                whole(static_cast<long long>(v), !r.sign, r.grouped));
      EXPECT_EQ(asked<T>(text, T(1), r.own), v) << text;
    }
    EXPECT_EQ(asked<T>("", T(1), r.own), T(1));
  } else {
    using L = std::numeric_limits<T>;
    EXPECT_EQ(sizeof(T), r.size);
    double tolerance = sizeof(T) == 4 ? 1e-6 : 1e-9;
    for (T v : {L::max(), L::lowest(), L::min(), L::denorm_min(), T(0),
                T(1) / T(3)}) {
      double back = reread(printed(v, r.own));
      EXPECT_LE(std::fabs(back - v), 1e-9 + tolerance * std::fabs(v)) << v;
      int d = prec(&v, r.own);
      EXPECT_GE(d, 0);
      EXPECT_LE(d, 10);
      char text[64];
      std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
      EXPECT_EQ(asked<T>(text, T(1), r.own), v) << text;
    }
    EXPECT_EQ(asked<T>("", T(1), r.own), T(1));
  }
}

template <std::size_t... K>
void rows(std::index_sequence<K...>) {
  (row<static_cast<int>(K)>(), ...);
}

TEST(Kinds, EveryRowGoesThroughTheRoutines) {
  rows(std::make_index_sequence<valueio::detail::kindcount>());
}

// The kinds' tables of the docs stay written text: each row's kinds, and
// the texts it gives them (one each where it names as many, else all for
// its one kind), as the table selects them; and the kinds that group
// their digits where the docs say which.
std::string readall(const std::string& name) {
  std::FILE* f =
      std::fopen((std::string(SODDY_SOURCE) + "/" + name).c_str(), "rb");
  std::string s;
  if (!f) return s;
  char part[4096];
  for (std::size_t n; (n = std::fread(part, 1, sizeof part, f)) > 0;)
    s.append(part, n);
  std::fclose(f);
  return s;
}

// The pieces of s between any of the separators, trimmed of blanks and
// backquotes; "or a whole format such as" and the like dropped.
std::vector<std::string> pieces(const std::string& s, const char* seps) {
  std::vector<std::string> out;
  std::string cur;
  auto end = [&] {
    std::size_t a = cur.find_first_not_of(" `"), b = cur.find_last_not_of(" `");
    if (a != std::string::npos) {
      std::string t = cur.substr(a, b - a + 1);
      std::size_t sp = t.rfind(' ');
      out.push_back(sp == std::string::npos ? t : t.substr(sp + 1));
    }
    cur.clear();
  };
  for (char c : s)
    if (std::strchr(seps, c))
      end();
    else
      cur += c;
  end();
  return out;
}

// A docs' row: its kinds' numbers and its texts.
void holds(const std::string& where, const std::string& kinds,
           const std::string& texts, std::vector<int>& seen) {
  SCOPED_TRACE(where + ": " + kinds + " | " + texts);
  std::vector<int> k;
  for (const std::string& n : pieces(kinds, ",")) k.push_back(std::stoi(n));
  std::vector<std::string> t = pieces(texts, ",");
  ASSERT_FALSE(k.empty());
  ASSERT_FALSE(t.empty());
  for (std::size_t i = 0; i < t.size(); ++i) {
    int want = k.size() == t.size() ? k[i] : k[0];
    EXPECT_EQ(valueio::detail::kindof(t[i].c_str()), want) << t[i];
  }
  seen.insert(seen.end(), k.begin(), k.end());
}

void everykind(const std::string& where, std::vector<int> seen) {
  std::sort(seen.begin(), seen.end());
  std::vector<int> all(valueio::detail::kindcount);
  for (int k = 0; k < valueio::detail::kindcount; ++k) all[k] = k;
  EXPECT_EQ(seen, all) << where << " does not list each kind once";
}

TEST(Kinds, TheDocsFollowTheTable) {
  // The README's: | 2, 3 | `std::int8_t`, `std::uint8_t` | `hd`, `hu` |
  std::string readme = readall("README.md");
  std::size_t at = readme.find("| kind | variable | texts |");
  ASSERT_NE(at, std::string::npos);
  std::vector<int> seen;
  for (at = readme.find('\n', readme.find('\n', at) + 1) + 1;
       readme.compare(at, 2, "| ") == 0; at = readme.find('\n', at) + 1) {
    std::string line = readme.substr(at, readme.find('\n', at) - at);
    std::vector<std::string> cells;
    for (std::size_t p = 1, q; (q = line.find('|', p)) != std::string::npos;
         p = q + 1)
      cells.push_back(line.substr(p, q - p));
    ASSERT_EQ(cells.size(), 3u) << line;
    holds("README.md", cells[0], cells[2], seen);
  }
  everykind("README.md", seen);
  // valueio(3)'s, between .TS and .TE, by tabs.
  std::string page = readall("man/valueio.3");
  seen.clear();
  at = page.find("kind\tvariable\ttexts\n");
  ASSERT_NE(at, std::string::npos);
  for (at = page.find('\n', at) + 1; page.compare(at, 3, ".TE") != 0;
       at = page.find('\n', at) + 1) {
    std::string line = page.substr(at, page.find('\n', at) - at);
    std::size_t a = line.find('\t'), b = line.rfind('\t');
    ASSERT_NE(a, b) << line;
    holds("valueio(3)", line.substr(0, a), line.substr(b + 1), seen);
  }
  everykind("valueio(3)", seen);
  // valueio.h's comment: kind, type, what selects it, example texts, by
  // runs of blanks.
  std::string header = readall("include/valueio/valueio.h");
  seen.clear();
  for (at = header.find("//   kind  type"); at != std::string::npos;) {
    at = header.find('\n', at) + 1;
    std::string line = header.substr(at, header.find('\n', at) - at);
    if (line.size() < 6 || !std::isdigit(static_cast<unsigned char>(line[5])))
      break;
    std::size_t texts = line.rfind("  ");
    holds("valueio.h", line.substr(5, 1), line.substr(texts + 2), seen);
  }
  everykind("valueio.h", seen);
  // Which kinds group: "the kinds 4 to 9" wherever the docs say it.
  int lo = -1, hi = -1;
  for (int k = 0; k < valueio::detail::kindcount; ++k)
    if (valueio::detail::kindtable[k].grouped) {
      if (lo < 0) lo = k;
      EXPECT_TRUE(hi < 0 || hi == k - 1) << "the grouped kinds are not a run";
      hi = k;
    }
  std::string said =
      "kinds " + std::to_string(lo) + " to " + std::to_string(hi);
  for (const char* doc : {"README.md", "man/valueio.3", "man/vpr.3"}) {
    std::string text = readall(doc);
    EXPECT_NE(text.find(said), std::string::npos)
        << doc << " does not say " << said;
    for (std::size_t p = 0; (p = text.find("kinds ", p)) != std::string::npos;
         ++p) {
      std::string run = text.substr(p, said.size());
      if (run.size() == said.size() &&
          std::isdigit(static_cast<unsigned char>(run[6])) &&
          run.compare(7, 4, " to ") == 0) {
        EXPECT_EQ(run, said) << doc;
      }
    }
  }
}

}  // namespace
