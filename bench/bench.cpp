// The value routines against the standard library's own conversions, on the
// same values. Each vpr and prec row is also shown as a ratio to the
// std::to_chars row, which holds on a noisy machine.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

// Short and long decimals, large and small magnitudes, negatives.
const double values[] = {
    0.245,         0.249,
    0.253,         1.5,
    -2.75,         12.25,
    1.0 / 3,       3.14159265358979,
    -0.1,          12345.6789,
    1e-10,         4.7e-9,
    6.02214076e23, -1.602176634e-19,
    1e300,         123456789.125,
    2.0,           -1234.5,
    0.1 + 0.2,     299792458.0,
};
constexpr std::size_t count = sizeof values / sizeof values[0];

// Runs f on each of the values in turn, held as T (times scale).
template <class T, class F>
void each(benchmark::State& state, F f, double scale = 1) {
  T v[count];
  for (std::size_t k = 0; k < count; ++k)
    v[k] = static_cast<T>(values[k] * scale);
  std::size_t i = 0;
  for (auto _ : state) {
    f(&v[i]);
    if (++i == count) i = 0;
  }
}

void vpr_double(benchmark::State& state, const char* conv) {
  each<double>(state, [&](const double* v) { fvpr(discard(), "", v, conv); });
}
BENCHMARK_CAPTURE(vpr_double, lf, "lf");
BENCHMARK_CAPTURE(vpr_double, le, "le");
BENCHMARK_CAPTURE(vpr_double, lg, "lg");

void vpr_float(benchmark::State& state) {
  each<float>(state, [](const float* v) { fvpr(discard(), "", v, "f"); });
}
BENCHMARK(vpr_float);

void vpr_long(benchmark::State& state) {
  each<std::int32_t>(
      state, [](const std::int32_t* v) { fvpr(discard(), "", v, "ld"); }, 1000);
}
BENCHMARK(vpr_long);

void prec_double(benchmark::State& state) {
  each<double>(
      state, [](const double* v) { benchmark::DoNotOptimize(prec(v, "lf")); });
}
BENCHMARK(prec_double);

void prec_float(benchmark::State& state) {
  each<float>(state,
              [](const float* v) { benchmark::DoNotOptimize(prec(v, "f")); });
}
BENCHMARK(prec_float);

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

void to_chars_shortest(benchmark::State& state) {
  char buf[64];
  each<double>(state, [&](const double* v) {
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, *v).ptr);
  });
}
BENCHMARK(to_chars_shortest);

void snprintf_17g(benchmark::State& state) {
  char buf[64];
  each<double>(state, [&](const double* v) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17g", *v));
  });
}
BENCHMARK(snprintf_17g);

// Keeps each row's time and prints the ratios after the table.
class ratios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      times[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double base = times["to_chars_shortest"];
    if (base <= 0) return;
    std::printf("\nratio to to_chars_shortest:\n");
    for (const auto& [name, t] : times)
      if (name.rfind("vpr", 0) == 0 || name.rfind("prec", 0) == 0)
        std::printf("  %-16s %6.1fx\n", name.c_str(), t / base);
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
