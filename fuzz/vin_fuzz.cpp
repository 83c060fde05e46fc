// Reply lines answered to vin for every value kind. The input holds the
// default (8 bytes), the note's length and the note, then the replies. The
// stored value must be what the reply means, or the default, and nothing
// beside the variable may change.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check.h"
#include "nearest.h"
#include "valueio/valueio.h"

namespace {

struct kind {
  const char* conv;
  int size;   // of the variable; 0 for a text
  char type;  // c char, s text, i signed, u unsigned, f float, d double
};

constexpr kind kinds[] = {
    {"c", 1, 'c'}, {"s", 0, 's'},   {"hd", 1, 'i'}, {"hu", 1, 'u'},
    {"d", 2, 'i'}, {"u", 2, 'u'},   {"ld", 4, 'i'}, {"lu", 4, 'u'},
    {"f", 4, 'f'}, {"lf", 8, 'd'},  {"le", 8, 'd'}, {"%8.3lg", 8, 'd'},
    {"E", 4, 'f'}, {"%5d", 2, 'i'},
};

constexpr unsigned char fill = 0xa5;

struct cell {
  unsigned char before[16];
  alignas(8) unsigned char var[40];
  unsigned char after[16];
};

long long truncated(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 0x1p63) return INT64_MAX;
  if (d <= -0x1p63) return INT64_MIN;
  return static_cast<long long>(d);
}

// The low size bytes of v, as the variable holds them in the machine's own
// byte order.
void low(unsigned char* to, unsigned long long v, int size) {
  std::uint8_t b = static_cast<std::uint8_t>(v);
  std::uint16_t h = static_cast<std::uint16_t>(v);
  std::uint32_t w = static_cast<std::uint32_t>(v);
  std::memcpy(to,
              size == 1   ? static_cast<void*>(&b)
              : size == 2 ? static_cast<void*>(&h)
                          : static_cast<void*>(&w),
              static_cast<std::size_t>(size));
}

// The consumed text is a plain decimal number: blanks, a sign, digits with
// at most one point, and an exponent with digits. Not so before an x: the
// scan takes "0x" as the start of a hexadecimal number that never comes.
bool plain(const char* p, const char* end) {
  if (*end == 'x' || *end == 'X') return false;
  while (p < end && std::strchr(" \t\n\v\f\r", *p)) ++p;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  int digits = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) ++digits;
  if (p < end && *p == '.')
    for (++p; p < end && *p >= '0' && *p <= '9'; ++p) ++digits;
  if (digits == 0) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p == end) return false;
    while (p < end && *p >= '0' && *p <= '9') ++p;
  }
  return p == end;
}

template <class T>
bool same(const unsigned char* var, T want) {
  T got;
  std::memcpy(&got, var, sizeof got);
  if (std::isnan(got) && std::isnan(want)) return true;
  return std::memcmp(&got, &want, sizeof got) == 0;
}

// What a numeric kind keeps of a line: its first 1,023 characters after
// the white space at its start; cut when there were more.
std::string kept(const std::string& line, bool& cut) {
  std::size_t from = line.find_first_not_of(" \t\v\f\r");
  std::string rest = from == std::string::npos ? "" : line.substr(from);
  cut = rest.size() > 1023;
  return rest.substr(0, 1023);
}

template <class T>
void real(const unsigned char* var, const std::string& line, T def,
          T (*parse)(const char*, char**)) {
  bool cut;
  std::string text = kept(line, cut);
  char* end;
  T v = parse(text.c_str(), &end);
  std::size_t used = static_cast<std::size_t>(end - text.c_str());
  if (end == text.c_str() || (cut && used == text.size()))
    CHECK(same(var, def));
  else if (cut && used + 2 >= text.size())  // "1e" and the like, at the cut
    CHECK(same(var, v) || same(var, def));
  else if (plain(text.c_str(), end))
    CHECK(same(var, v));
  else
    CHECK(same(var, v) || same(var, def));
}

float tof(const char* s, char** end) {
  return nearestfloat(s, std::strtof(s, end));
}
double tod(const char* s, char** end) {
  return std::strtod(s, end);
}

void expect(const kind& k, const cell& c, const std::string& line, bool eof,
            double def) {
  const unsigned char* var = c.var;
  unsigned char want[8];
  long long w = truncated(def);
  const char* s = line.c_str();
  char* end;
  switch (k.type) {
    case 'c':
      CHECK(var[0] == static_cast<unsigned char>(line[0] ? line[0] : w));
      break;
    case 's': {
      std::string text = eof || line.empty() ? std::string("abc")
                                             : std::string(s, strnlen(s, 39));
      CHECK(std::memcmp(var, text.c_str(), text.size() + 1) == 0);
      return;  // the rest of a text's 40 bytes is its own
    }
    case 'i':
    case 'u': {
      bool cut;
      std::string text = kept(line, cut);
      const char* t = text.c_str();
      unsigned long long v =
          k.type == 'i'
              ? static_cast<unsigned long long>(std::strtoll(t, &end, 10))
              : std::strtoull(t, &end, 10);
      bool none = end == t || (cut && end == t + text.size());
      low(want, none ? static_cast<unsigned long long>(w) : v, k.size);
      CHECK(std::memcmp(var, want, k.size) == 0);
      break;
    }
    case 'f': real(var, line, static_cast<float>(def), tof); break;
    case 'd': real(var, line, def, tod); break;
  }
  for (int i = k.size; i < 40; ++i) CHECK(var[i] == fill);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  double def = 0;
  std::string note;
  std::size_t at = 0;
  if (size >= 9) {
    std::memcpy(&def, data, 8);
    std::size_t n = std::min<std::size_t>(data[8] % 64, size - 9);
    note.assign(reinterpret_cast<const char*>(data + 9), n);
    at = 9 + n;
  }
  std::string replies(reinterpret_cast<const char*>(data + at), size - at);
  std::FILE* in = replies.empty()
                      ? std::fopen("/dev/null", "r")
                      : fmemopen(replies.data(), replies.size(), "r");
  for (const kind& k : kinds) {
    std::size_t pos = static_cast<std::size_t>(std::ftell(in));
    bool eof = pos >= replies.size();
    std::size_t nl = replies.find('\n', pos);
    std::string line =
        eof ? ""
            : replies.substr(
                  pos, nl == std::string::npos ? std::string::npos : nl - pos);
    cell c;
    std::memset(&c, fill, sizeof c);
    if (k.type == 's') std::memcpy(c.var, "abc", 4);
    fvin(in, sink, "Value", c.var, k.conv, def, note.c_str());
    for (unsigned char b : c.before) CHECK(b == fill);
    for (unsigned char b : c.after) CHECK(b == fill);
    expect(k, c, line, eof, def);
    // Each call consumes exactly its line.
    std::size_t next = eof                       ? pos
                       : nl == std::string::npos ? replies.size()
                                                 : nl + 1;
    CHECK(static_cast<std::size_t>(std::ftell(in)) == next);
  }
  std::fclose(in);
  return 0;
}
