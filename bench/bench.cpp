// The value routines against the floor of printing the same value: the
// shortest std::to_chars text and one fwrite (for integers, the integer
// to_chars), on the same 3,000 values into the same discarding stream. The
// ratios printed after the table hold on a noisy machine; so do those of the
// peers, {fmt} (when it is installed) and snprintf.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#ifdef HAVE_FMT
#include <fmt/format.h>

#include <locale>
#endif

#include "streams.h"
#include "valueio/typed.h"
#include "valueio/valueio.h"

namespace {

// Short and long decimals, large and small magnitudes, negatives.
std::vector<double> values() {
  std::vector<double> v;
  std::mt19937_64 rng(3000);
  const double scale[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};
  for (int i = 0; i < 3000; ++i) {
    double digits = static_cast<double>(rng() % 10000000);
    double x = digits / scale[rng() % 7];
    if (i % 7 == 0) x = 1.0 / static_cast<double>(1 + rng() % 1000);
    if (i % 11 == 0) x *= 1e12;
    if (i % 13 == 0) x *= 1e-9;
    v.push_back(rng() & 1 ? -x : x);
  }
  return v;
}

template <class T, class F>
void each(benchmark::State& state, F f, double scale = 1) {
  static const std::vector<double> all = values();
  std::vector<T> v;
  for (double x : all) {
    if constexpr (std::is_integral_v<T>)  // within the type's range
      v.push_back(
          static_cast<T>(static_cast<std::int64_t>(x * scale) % 2000000000));
    else
      v.push_back(static_cast<T>(x * scale));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    f(&v[i]);
    if (++i == v.size()) i = 0;
  }
}

void vpr_double(benchmark::State& state, const char* conv) {
  each<double>(state, [&](const double* v) { fvpr(discard(), "", v, conv); });
}
BENCHMARK_CAPTURE(vpr_double, lf, "lf");
BENCHMARK_CAPTURE(vpr_double, le, "le");
BENCHMARK_CAPTURE(vpr_double, lg, "lg");
BENCHMARK_CAPTURE(vpr_double, fixed3, "%8.3lf");

// 200 characters of literal text behind the conversion, and the same
// number in the label: what each costs a character beside the bare "lf".
const std::string literal(200, 'm');
void vpr_literal(benchmark::State& state) {
  static const std::string conv = "lf " + literal;
  each<double>(state,
               [&](const double* v) { fvpr(discard(), "", v, conv.c_str()); });
}
BENCHMARK(vpr_literal);

void vpr_label(benchmark::State& state) {
  each<double>(state, [&](const double* v) {
    fvpr(discard(), literal.c_str(), v, "lf");
  });
}
BENCHMARK(vpr_label);

void vpr_float(benchmark::State& state) {
  each<float>(state, [](const float* v) { fvpr(discard(), "", v, "f"); });
}
BENCHMARK(vpr_float);

void vpr_long(benchmark::State& state) {
  each<std::int32_t>(
      state, [](const std::int32_t* v) { fvpr(discard(), "", v, "ld"); }, 1000);
}
BENCHMARK(vpr_long);

void vpr_long_width(benchmark::State& state) {
  each<std::int32_t>(
      state, [](const std::int32_t* v) { fvpr(discard(), "", v, "%8ld"); },
      1000);
}
BENCHMARK(vpr_long_width);

// The same through the typed front, whose literal texts are read when the
// program is compiled.
void typed_long(benchmark::State& state) {
  each<std::int32_t>(
      state, [](const std::int32_t* v) { valueio::show(discard(), "", *v); },
      1000);
}
BENCHMARK(typed_long);

void typed_long_width(benchmark::State& state) {
  each<std::int32_t>(
      state,
      [](const std::int32_t* v) { valueio::show(discard(), "", *v, "%8ld"); },
      1000);
}
BENCHMARK(typed_long_width);

void vin_memory(benchmark::State& state) {
  char replies[] = "  0.3 mm\n";
  std::FILE* in = fmemopen(replies, sizeof replies - 1, "r");
  double v;
  for (auto _ : state) {
    std::rewind(in);
    fvin(in, discard(), "Diameter", &v, "lf", 0.245, "");
    benchmark::DoNotOptimize(v);
  }
  std::fclose(in);
}
BENCHMARK(vin_memory);

// The same prompt and reply by hand: the prompt written and flushed, the
// line read and converted.
void floor_prompt(benchmark::State& state) {
  char replies[] = "  0.3 mm\n";
  std::FILE* in = fmemopen(replies, sizeof replies - 1, "r");
  char line[64];
  double v = 0;
  for (auto _ : state) {
    std::rewind(in);
    std::fputs("Diameter [0.245] ? ", discard());
    std::fflush(discard());
    if (std::fgets(line, sizeof line, in)) v = std::strtod(line, nullptr);
    benchmark::DoNotOptimize(v);
  }
  std::fclose(in);
}
BENCHMARK(floor_prompt);

// A long reply: 1,000 blanks stream past before the number.
void vin_long(benchmark::State& state) {
  std::string replies = std::string(1000, ' ') + "0.3 mm\n";
  std::FILE* in = fmemopen(replies.data(), replies.size(), "r");
  double v;
  for (auto _ : state) {
    std::rewind(in);
    fvin(in, discard(), "Diameter", &v, "lf", 0.245, "");
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(replies.size()));
  std::fclose(in);
}
BENCHMARK(vin_long);

// The floors: to_chars' shortest text of each value and one fwrite.
template <class T>
void shortest(benchmark::State& state, double scale = 1) {
  char buf[64];
  each<T>(
      state,
      [&](const T* v) {
        char* end = std::to_chars(buf, buf + sizeof buf, *v).ptr;
        std::fwrite(buf, 1, static_cast<std::size_t>(end - buf), discard());
      },
      scale);
}

void floor_double(benchmark::State& state) {
  shortest<double>(state);
}
BENCHMARK(floor_double);

void floor_float(benchmark::State& state) {
  shortest<float>(state);
}
BENCHMARK(floor_float);

void floor_int(benchmark::State& state) {
  shortest<std::int32_t>(state, 1000);
}
BENCHMARK(floor_int);

// to_chars with 3 decimals, for "%8.3lf".
void floor_fixed3(benchmark::State& state) {
  char buf[400];
  each<double>(state, [&](const double* v) {
    char* end =
        std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed, 3)
            .ptr;
    std::fwrite(buf, 1, static_cast<std::size_t>(end - buf), discard());
  });
}
BENCHMARK(floor_fixed3);

// In memory, without a stream: snvpr against to_chars alone, and svin
// against strtod on the values' shortest texts.
void snvpr_double(benchmark::State& state, const char* conv) {
  char buf[400];
  each<double>(state, [&](const double* v) {
    benchmark::DoNotOptimize(snvpr(buf, sizeof buf, "", v, conv));
  });
}
BENCHMARK_CAPTURE(snvpr_double, lf, "lf");
BENCHMARK_CAPTURE(snvpr_double, fixed3, "%8.3lf");

void snvpr_long(benchmark::State& state) {
  char buf[64];
  each<std::int32_t>(
      state,
      [&](const std::int32_t* v) {
        benchmark::DoNotOptimize(snvpr(buf, sizeof buf, "", v, "ld"));
      },
      1000);
}
BENCHMARK(snvpr_long);

// The typed front's text of an integer, a std::string made on top of the
// floor's work.
void format_long(benchmark::State& state) {
  each<std::int32_t>(
      state,
      [](const std::int32_t* v) {
        std::string s = valueio::format(*v);
        benchmark::DoNotOptimize(s.data());
      },
      1000);
}
BENCHMARK(format_long);

template <class T>
void tochars(benchmark::State& state, double scale = 1) {
  char buf[64];
  each<T>(
      state,
      [&](const T* v) {
        benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, *v).ptr);
      },
      scale);
}
void floor_tochars(benchmark::State& state) {
  tochars<double>(state);
}
BENCHMARK(floor_tochars);
void floor_tochars_int(benchmark::State& state) {
  tochars<std::int32_t>(state, 1000);
}
BENCHMARK(floor_tochars_int);

// to_chars with its digits grouped by commas, as "ld" prints them: what
// any grouped text of an integer costs at least.
void floor_tochars_int_grouped(benchmark::State& state) {
  char digits[16], buf[32];
  each<std::int32_t>(
      state,
      [&](const std::int32_t* v) {
        char* end = std::to_chars(digits, digits + sizeof digits, *v).ptr;
        const char* p = digits;
        char* o = buf;
        if (*p == '-') *o++ = *p++;
        for (std::ptrdiff_t n = end - p; n > 0; --n) {
          *o++ = *p++;
          if (n > 1 && (n - 1) % 3 == 0) *o++ = ',';
        }
        benchmark::DoNotOptimize(o);
      },
      1000);
}
BENCHMARK(floor_tochars_int_grouped);

void floor_tochars_fixed3(benchmark::State& state) {
  char buf[400];
  each<double>(state, [&](const double* v) {
    benchmark::DoNotOptimize(
        std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed, 3)
            .ptr);
  });
}
BENCHMARK(floor_tochars_fixed3);

// The values' shortest texts, each NUL-terminated.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> all;
    char buf[64];
    for (double v : values())
      all.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return all;
  }();
  return t;
}

void svin_double(benchmark::State& state) {
  const auto& t = texts();
  std::size_t i = 0;
  double v;
  for (auto _ : state) {
    benchmark::DoNotOptimize(svin(t[i].c_str(), &v, "lf", 0, nullptr));
    if (++i == t.size()) i = 0;
  }
}
BENCHMARK(svin_double);

void floor_strtod(benchmark::State& state) {
  const auto& t = texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(t[i].c_str(), nullptr));
    if (++i == t.size()) i = 0;
  }
}
BENCHMARK(floor_strtod);

// The peers, with the 3 decimals of the prompts' defaults.
void peer_snprintf(benchmark::State& state) {
  char buf[400];
  each<double>(state, [&](const double* v) {
    int n = std::snprintf(buf, sizeof buf, "%.3f", *v);
    std::fwrite(buf, 1, static_cast<std::size_t>(n), discard());
  });
}
BENCHMARK(peer_snprintf);

void peer_snprintf_width(benchmark::State& state) {
  char buf[400];
  each<double>(state, [&](const double* v) {
    int n = std::snprintf(buf, sizeof buf, "%8.3f", *v);
    std::fwrite(buf, 1, static_cast<std::size_t>(n), discard());
  });
}
BENCHMARK(peer_snprintf_width);

#ifdef HAVE_FMT
struct commas : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

void peer_fmt(benchmark::State& state) {
  each<double>(state,
               [](const double* v) { fmt::print(discard(), "{:.3f}", *v); });
}
BENCHMARK(peer_fmt);

void peer_fmt_width(benchmark::State& state) {
  each<double>(state,
               [](const double* v) { fmt::print(discard(), "{:8.3f}", *v); });
}
BENCHMARK(peer_fmt_width);

void peer_fmt_grouped(benchmark::State& state) {
  static const std::locale grouped(std::locale::classic(), new commas);
  each<double>(state, [](const double* v) {
    auto s = fmt::format(grouped, "{:.3Lf}", *v);
    std::fwrite(s.data(), 1, s.size(), discard());
  });
}
BENCHMARK(peer_fmt_grouped);
#endif

// Keeps each row's time, the least of its repetitions (a busy machine only
// ever adds time), and prints the ratios to the floors after the table.
class ratios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) {
        std::string row =
            r.run_name.function_name +
            (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
        double t = r.GetAdjustedCPUTime();
        if (!times.count(row) || t < times[row]) times[row] = t;
      }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    struct {
      const char *row, *floor;
    } rows[] = {
        {"vpr_double/lf", "floor_double"},
        {"vpr_double/le", "floor_double"},
        {"vpr_double/lg", "floor_double"},
        {"vpr_float", "floor_float"},
        {"vpr_long", "floor_int"},
        {"vpr_long_width", "floor_int"},
        {"typed_long", "floor_int"},
        {"typed_long_width", "floor_int"},
        {"vpr_double/fixed3", "floor_fixed3"},
        {"peer_snprintf_width", "floor_fixed3"},
        {"peer_fmt_width", "floor_fixed3"},
        {"vin_memory", "floor_prompt"},
        {"peer_snprintf", "floor_double"},
        {"peer_fmt", "floor_double"},
        {"peer_fmt_grouped", "floor_double"},
        {"snvpr_double/lf", "floor_tochars"},
        {"snvpr_double/fixed3", "floor_tochars_fixed3"},
        {"snvpr_long", "floor_tochars_int"},
        {"snvpr_long", "floor_tochars_int_grouped"},
        {"format_long", "floor_tochars_int_grouped"},
        {"svin_double", "floor_strtod"},
    };
    std::printf(
        "\nratio to the floor (to_chars and fwrite; in memory, "
        "to_chars or strtod alone):\n");
    for (const auto& r : rows)
      if (times.count(r.row) && times[r.floor] > 0)
        std::printf("  %-20s %5.2fx  (of %s)\n", r.row,
                    times[r.row] / times[r.floor], r.floor);
    // A character of literal text against one of the label.
    double base = times["vpr_double/lf"];
    if (times.count("vpr_literal") && times["vpr_label"] > base)
      std::printf("  %-20s %5.2fx  (of a label's)\n", "literal a character",
                  (times["vpr_literal"] - base) / (times["vpr_label"] - base));
  }

 private:
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
