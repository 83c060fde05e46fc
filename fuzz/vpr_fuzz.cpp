// A value's bytes (8), a conversion text and a label from the input. What
// vpr prints must stay within what its buffers allow and hold the whole of
// what printf makes of the value, and the automatic real formats must read
// back to the value within the printer's tolerance. The same call on a
// stream of another buffering, drawn from the input, gives the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "check.h"
#include "digits.h"
#include "directive.h"
#include "sink.h"
#include "value.h"
#include "valueio/kinds.h"
#include "valueio/valueio.h"

namespace {

using namespace valueio::detail;  // the kinds' names

constexpr std::size_t room = 8192;

std::string printed(const char* label, const void* value, const char* conv) {
  static char buf[room];
  std::FILE* out = fmemopen(buf, sizeof buf, "w");
  fvpr(out, label, value, conv);
  long n = std::ftell(out);
  std::fclose(out);
  return std::string(buf, static_cast<std::size_t>(n));
}

// The number a printed text stands for, commas and " E" exponent taken out.
long double reread(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  std::size_t e = digits.find(" E");
  long double m = std::strtold(digits.c_str(), nullptr);
  if (e == std::string::npos) return m;
  return m * std::pow(10.0L, std::atoi(digits.c_str() + e + 2));
}

template <class T>
void readsback(T v, const char* conv, double rel) {
  std::string text = printed("", &v, conv);
  long double back = reread(text);
  if (std::isnan(v)) {
    CHECK(std::isnan(back));
  } else if (std::isinf(v)) {
    CHECK(back == v);
  } else {
    long double tol = 1e-9L + rel * std::fabs(static_cast<long double>(v));
    CHECK(std::fabs(back - v) <= tol);
  }
}

std::string nocommas(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ',') r += c;
  return r;
}

// format with its conversion's l written as ll, as vpr hands a 32-bit
// kind's value to printf as a long long.
std::string longlong(std::string format) {
  for (std::size_t at = format.find('%'); at != std::string::npos;
       at = format.find('%', at + 2)) {
    if (format[at + 1] == '%') continue;
    std::size_t end = format.find_first_of("diouxX", at);
    std::size_t l = format.find_first_of("lL", at);
    if (l < end) format.replace(l, 1, "ll");
    break;
  }
  return format;
}

// What printf makes of the value with format, handed the argument that vpr
// hands for the kind, read from its bytes as its row of the kind table
// says: a text, a real (a float on its bits, as the printer does: some
// FPUs lose a NaN's sign), or an integer of its size and sign, as an int
// or a long long.
std::string unbounded(const std::string& format, int kind,
                      const unsigned char* value) {
  auto make = [&](auto arg) {
    int n = std::snprintf(nullptr, 0, format.c_str(), arg);
    std::string s(static_cast<std::size_t>(n < 0 ? 0 : n), '\0');
    std::snprintf(s.data(), s.size() + 1, format.c_str(), arg);
    return s;
  };
  const valueio::detail::kindrow& r = valueio::detail::row(kind);
  if (r.hands == valueio::detail::textarg)
    return make(reinterpret_cast<const char*>(value));
  if (r.hands == valueio::detail::doublearg) {
    if (r.size == sizeof(float)) {
      std::uint32_t w;
      std::memcpy(&w, value, 4);
      return make(valueio::detail::widen(w));
    }
    double d;
    std::memcpy(&d, value, 8);
    return make(d);
  }
  std::uint64_t u = 0;
  if (r.size == 1) {
    u = value[0];
  } else if (r.size == 2) {
    std::uint16_t w;
    std::memcpy(&w, value, 2);
    u = w;
  } else {
    std::uint32_t w;
    std::memcpy(&w, value, 4);
    u = w;
  }
  int shift = 64 - 8 * r.size;
  auto v = r.sign ? static_cast<std::int64_t>(u << shift) >> shift
                  : static_cast<std::int64_t>(u);
  if (r.hands == valueio::detail::intarg) return make(static_cast<int>(v));
  return r.sign ? make(static_cast<long long>(v))
                : make(static_cast<unsigned long long>(v));
}

// The letters that make a kind real, from the table's marks.
const std::string reals = [] {
  std::string s;
  for (int c = 1; c < 256; ++c)
    if (valueio::detail::letter(static_cast<char>(c)) & valueio::detail::real_)
      s += static_cast<char>(c);
  return s;
}();

// An accepted text prints whole: the label part, then what printf makes of
// the value, with commas put in. Not checked where the engineering rewrite
// replaces the text, or an L stands for the l that printf is handed.
void printswhole(const std::string& out, const std::string& label,
                 const std::string& conv, const unsigned char* value) {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  int kind = fcf(sink, conv.c_str());
  bool refused =
      out.size() >= 10 && out.compare(out.size() - 10, 10, "vpr ERROR\n") == 0;
  if (kind < 0 || refused) return;
  if (conv.find('L') != std::string::npos) return;
  std::string format = conv;
  if (conv.find('%') == std::string::npos) {
    if (!valueio::detail::real(kind)) {
      format = "%" + conv;
    } else {
      std::size_t at = conv.find_first_of(reals);
      format = "%." + std::to_string(prec(value, conv.c_str())) +
               (valueio::detail::single(kind) ? "" : "l") + conv.substr(at);
    }
  }
  if (valueio::detail::row(kind).hands == valueio::detail::longlongarg)
    format = longlong(format);
  std::string text = unbounded(format, kind, value);
  if (valueio::detail::real(kind) &&
      (text.find_first_of("eE") != std::string::npos ||
       conv.find_first_of("eE") != std::string::npos))
    return;
  // The NUL of a %c ends the output text, as it is printed as a text.
  if (text.find('\0') != std::string::npos) return;
  if (conv.find('\n') != std::string::npos &&
      text.find('\n') == std::string::npos)
    text += '\n';
  std::string want = (label.empty() ? "" : label + " = ") + text;
  CHECK(nocommas(out) == nocommas(want));
}

// A caller's directive prints, before its commas, exactly what printf
// prints for it.
void directive(const std::string& conv, const unsigned char* value) {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  int kind = fcf(sink, conv.c_str());
  if (kind < 0 || valueio::detail::row(kind).hands == valueio::detail::textarg)
    return;
  valueio::detail::form f = valueio::detail::read(conv.c_str());
  if (!f.pct || f.how == valueio::detail::refused) return;
  std::string format(f.at, f.post);
  if (valueio::detail::row(kind).hands == valueio::detail::longlongarg)
    format = longlong(format);
  std::string want = unbounded(format, kind, value);
  want = want.c_str();  // the NUL of a %c ends the text
  char num[valueio::detail::numsize + 64];
  char* e = valueio::detail::formatted(num, f.dir, kind,
                                       valueio::detail::numberof(value, kind));
  CHECK(std::string(num, e) == want);
}

// The call again, on a stream whose buffering mode, buffer size and text
// already pending come from h: the device ends with that text and want,
// and on a line-buffered stream has every complete line when the call
// returns.
void restreamed(std::uint64_t h, const char* label, const void* value,
                const char* conv, const std::string& want) {
  static std::string device;
  static cookie_io_functions_t io = {
      nullptr,
      [](void*, const char* p, std::size_t n) -> ssize_t {
        device.append(p, n);
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr};
  const int modes[] = {_IONBF, _IOLBF, _IOFBF};
  int mode = modes[h % 3];
  std::size_t size = 1 + (h >> 2) % (h >> 14 & 1 ? 64 : 4096);
  std::string text = std::string((h >> 15) % 256, 'p') + want;
  std::size_t pending = text.size() - want.size();
  std::unique_ptr<char[]> buf(new char[size]);
  device.clear();
  std::FILE* f = fopencookie(nullptr, "w", io);
  CHECK(std::setvbuf(f, buf.get(), mode, size) == 0);
  for (std::size_t i = 0; i < pending; ++i) std::fputc('p', f);
  fvpr(f, label, value, conv);
  std::size_t lines = mode == _IONBF ? text.size() : text.rfind('\n') + 1;
  if (mode != _IOFBF) CHECK(device.size() >= lines);
  std::fclose(f);
  CHECK(device == text);
}

// snvpr's text for the same call, into a buffer whose size the hash draws
// (up to the whole text and one more): the text's first bytes and a NUL,
// and the whole text's count; -1 only where fvpr wrote its error lines.
void buffered(std::uint64_t h, const char* label, const void* value,
              const char* conv, const std::string& want) {
  static char buf[room + 2];
  std::size_t size = (h >> 24) % (want.size() + 2);
  std::memset(buf, '!', sizeof buf);
  int n = snvpr(buf, size, label, value, conv);
  if (n < 0) {
    CHECK(want == "vpr ERROR\n" || want == "cf ERROR\nvpr ERROR\n");
    return;
  }
  CHECK(static_cast<std::size_t>(n) == want.size());
  if (size == 0) {
    CHECK(buf[0] == '!');
    return;
  }
  std::size_t kept = std::min(want.size(), size - 1);
  CHECK(std::string(buf, kept) == want.substr(0, kept));
  CHECK(buf[kept] == '\0' && buf[kept + 1] == '!');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 9) return 0;
  alignas(8) unsigned char value[64] = {};
  std::memcpy(value, data, 8);
  std::size_t n = std::min<std::size_t>(data[8], size - 9);
  std::string conv(reinterpret_cast<const char*>(data + 9), n);
  std::string label(reinterpret_cast<const char*>(data + 9 + n), size - 9 - n);
  conv = conv.c_str();  // up to a NUL, as the routines see them
  label = label.c_str();

  // A text value is the value bytes themselves, NUL-terminated.
  std::string out = printed(label.c_str(), value, conv.c_str());
  std::uint64_t h = 14695981039346656037u;  // FNV-1a of the input
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211u;
  restreamed(h, label.c_str(), value, conv.c_str(), out);
  buffered(h, label.c_str(), value, conv.c_str(), out);
  // Label and " = ", the literal text of the format, the number with its
  // exponent, a line end; or the two error lines.
  std::size_t bound = label.size() + 3 + conv.size() + 1023 + 15 + 1;
  CHECK(out.size() <= std::max<std::size_t>(bound, 20));
  printswhole(out, label, conv, value);
  directive(conv, value);

  double d;
  float f;
  std::memcpy(&d, data, 8);
  std::memcpy(&f, data, 4);
  for (const char* c : {"lf", "le", "lg", "lE", "LG"}) readsback(d, c, 1e-9);
  for (const char* c : {"f", "e", "g", "G"}) readsback(f, c, 1e-6);
  return 0;
}
