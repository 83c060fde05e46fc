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

void vpr_double(benchmark::State& state, const char* conv) {
  std::size_t i = 0;
  for (auto _ : state) {
    fvpr(discard(), "", &values[i], conv);
    if (++i == count) i = 0;
  }
}
BENCHMARK_CAPTURE(vpr_double, lf, "lf");
BENCHMARK_CAPTURE(vpr_double, le, "le");
BENCHMARK_CAPTURE(vpr_double, lg, "lg");

void vpr_float(benchmark::State& state) {
  float f[count];
  for (std::size_t k = 0; k < count; ++k) f[k] = static_cast<float>(values[k]);
  std::size_t i = 0;
  for (auto _ : state) {
    fvpr(discard(), "", &f[i], "f");
    if (++i == count) i = 0;
  }
}
BENCHMARK(vpr_float);

void vpr_long(benchmark::State& state) {
  std::int32_t v[count];
  for (std::size_t k = 0; k < count; ++k)
    v[k] = static_cast<std::int32_t>(values[k] * 1000);
  std::size_t i = 0;
  for (auto _ : state) {
    fvpr(discard(), "", &v[i], "ld");
    if (++i == count) i = 0;
  }
}
BENCHMARK(vpr_long);

void prec_double(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prec(&values[i], "lf"));
    if (++i == count) i = 0;
  }
}
BENCHMARK(prec_double);

void prec_float(benchmark::State& state) {
  float f[count];
  for (std::size_t k = 0; k < count; ++k) f[k] = static_cast<float>(values[k]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prec(&f[i], "f"));
    if (++i == count) i = 0;
  }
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
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = std::to_chars(buf, buf + sizeof buf, values[i]);
    benchmark::DoNotOptimize(r.ptr);
    if (++i == count) i = 0;
  }
}
BENCHMARK(to_chars_shortest);

void snprintf_17g(benchmark::State& state) {
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::snprintf(buf, sizeof buf, "%.17g", values[i]));
    if (++i == count) i = 0;
  }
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
