// Cost of the arithmetic evaluator, which rewrites its text with one regular-expression call per
// step: a short expression, a long flat one near the length limit, and nested parentheses.
#include <benchmark/benchmark.h>

#include <string>

#include "macro/MathClass.h"

namespace {

void BM_CalcShort(benchmark::State& state) {
  const veskolm::macro::MathClass math;
  for (auto _ : state) benchmark::DoNotOptimize(math.Calc("(1+2)*3-4/5"));
}
BENCHMARK(BM_CalcShort);

// About 1,000 characters: 200 additions and multiplications.
void BM_CalcLongFlat(benchmark::State& state) {
  std::string expression = "1";
  while (expression.size() < 1000) expression += "+2*3";
  const veskolm::macro::MathClass math;
  for (auto _ : state) benchmark::DoNotOptimize(math.Calc(expression));
}
BENCHMARK(BM_CalcLongFlat);

// 30 levels of parentheses, each level with an operator before it: "2*(2*(...+1)+1)".
void BM_CalcNested(benchmark::State& state) {
  std::string expression = "1";
  for (int i = 0; i < 30; ++i) expression = "2*(" + expression + "+1)";
  const veskolm::macro::MathClass math;
  for (auto _ : state) benchmark::DoNotOptimize(math.Calc(expression));
}
BENCHMARK(BM_CalcNested);

}  // namespace
