// Every finite float (or every stride-th one: the argument), through prec
// and vpr with "f", "e" and "g", against the printer's steps taken
// literally: each count tried with the C library's snprintf and read back
// with its strtod, the exponent from its log10, and the engineering
// mantissa's products formed in the x87's long double. The two zeros have no
// logarithm, so e and g skip them. Prints the count of floats checked and
// the first disagreements; fails if there are any. The second argument, or
// SODDY_TEST_THREADS, is the count of threads.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "decade.h"
#include "digits.h"
#include "realtext.h"
#include "streams.h"
#include "valueio/valueio.h"

namespace {

// The fewest decimals, 0 to 9, that read back within 1e-9 of the float;
// 10 when none do. The text printed with them is left in text.
int reference(float v, char letter, char (&text)[400]) {
  const char format[] = {'%', '.', '*', letter, '\0'};
  for (int i = 0; i <= 9; ++i) {
    std::snprintf(text, sizeof text, format, i, static_cast<double>(v));
    double back = std::strtod(text, nullptr);
    if (std::fabs(static_cast<float>(back) - v) < 1e-9) return i;
  }
  std::snprintf(text, sizeof text, format, 10, static_cast<double>(v));
  return 10;
}

// printf's text of a number grouped as the printer groups it.
std::string grouped(const char* s) {
  char num[valueio::detail::numsize];
  std::size_t n = std::strlen(s);
  std::memcpy(num, s, n + 1);
  return std::string(num, valueio::detail::group(num, num + sizeof num));
}

// The engineering text, step by step.
std::string engineering(float v) {
  float a = v < 0 ? -v : v;
  int n = static_cast<int>(std::floor(std::log10(static_cast<double>(a))));
  // 10^-n correctly rounded, as the printer's table of powers has it.
  double power = std::strtod(("1e" + std::to_string(-n)).c_str(), nullptr);
  float m = static_cast<float>(static_cast<long double>(a) * power);
  while (std::abs(n) % 3 != 0 || m < 1) {
    m = static_cast<float>(static_cast<long double>(m) * 10);
    --n;
  }
  m = v < 0 ? -m : m;
  char text[400];
  reference(m, 'f', text);
  return grouped(text) + " E" + std::to_string(n);
}

// What vpr prints, into a memory stream of each thread's own, used again:
// quicker than printed(), for every float.
std::string quickprinted(float v, const char* conv) {
  thread_local char buf[valueio::detail::numsize + 64];
  thread_local std::FILE* out = fmemopen(buf, sizeof buf, "w");
  std::rewind(out);
  fvpr(out, "", &v, conv);
  std::fflush(out);
  long n = std::ftell(out);
  return std::string(buf, static_cast<std::size_t>(n));
}

std::atomic<unsigned long long> checked{0}, wrong{0};

void check(std::uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  if (!std::isfinite(v)) return;
  std::string eng;  // worked out once, for e and g
  for (char letter : {'f', 'e', 'g'}) {
    if (letter != 'f' && v == 0) continue;
    const char conv[2] = {letter, '\0'};
    char first[400];
    int want = reference(v, letter, first), got = prec(&v, conv);
    std::string expect;
    if (std::strpbrk(first, "eE")) {
      if (eng.empty()) eng = engineering(v);
      expect = eng;
    } else {
      expect = grouped(first);
    }
    std::string text = quickprinted(v, conv);
    if ((got != want || text != expect) && wrong++ < 10)
      std::printf("%a %c: prec %d instead of %d, \"%s\" instead of \"%s\"\n",
                  static_cast<double>(v), letter, got, want, text.c_str(),
                  expect.c_str());
  }
  ++checked;
}

}  // namespace

int main(int argc, char** argv) {
#if !(defined(__x86_64__) && defined(__GLIBC__))
  std::puts("the reference is the GNU C library's on x86-64: skipped");
  return 0;
#endif
  std::uint64_t stride = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  if (stride == 0) stride = 1;
  // The threads: the second argument, or SODDY_TEST_THREADS, or one for
  // each processor.
  const char* asked = argc > 2 ? argv[2] : std::getenv("SODDY_TEST_THREADS");
  unsigned threads = asked ? static_cast<unsigned>(std::atoi(asked)) : 0;
  if (threads == 0) threads = std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;
  // The floats go in 256 blocks of 2^24 consecutive bit patterns, each
  // taken by the next free thread.
  std::atomic<unsigned> next{0}, done{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (unsigned b; (b = next++) < 256; ++done) {
        std::uint64_t from = std::uint64_t{b} << 24;
        for (std::uint64_t i = from + (stride - from % stride) % stride;
             i < from + (std::uint64_t{1} << 24); i += stride)
          check(static_cast<std::uint32_t>(i));
      }
    });
  // At a terminal, how far it has come, every few seconds.
  if (isatty(STDOUT_FILENO))
    while (done < 256) {
      for (int i = 0; i < 50 && done < 256; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::printf("%u of 256 blocks, %llu floats, %llu disagreements\n",
                  done.load(), checked.load(), wrong.load());
      std::fflush(stdout);
    }
  for (std::thread& t : pool) t.join();
  std::printf("%llu floats, %llu disagreements\n", checked.load(),
              wrong.load());
  return wrong == 0 ? 0 : 1;
}
