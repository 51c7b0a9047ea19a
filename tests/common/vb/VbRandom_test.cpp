// The run-time's pseudo-random sequence: its known start, reseeding and repetition.
#include "common/vb/VbRandom.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace veskolm::common {
namespace {

// Runs `draw` on a fresh thread, whose generator is unseeded.
template <typename Draw>
auto OnFreshThread(Draw draw) {
  // The result is default-constructed here, filled by the thread and read only after join, so no
  // lock is needed.
  decltype(draw()) result{};
  std::thread([&] { result = draw(); }).join();
  return result;
}

TEST(VbRandomTest, UnseededSequenceIsTheRunTimes) {
  const auto values = OnFreshThread([] { return std::vector<float>{Rnd(), Rnd(), Rnd()}; });
  EXPECT_FLOAT_EQ(values[0], 0.7055475F);
  EXPECT_FLOAT_EQ(values[1], 0.533424F);
  EXPECT_FLOAT_EQ(values[2], 0.5795186F);
}

TEST(VbRandomTest, NegativeArgumentReseedsAndZeroRepeats) {
  const float first = Rnd(-1.0F);
  // This draw moves the generator on, so the next line proves that a negative argument sets the
  // state whatever came before.
  Rnd();
  EXPECT_EQ(Rnd(-1.0F), first);
  // A zero argument returns the last number again without advancing.
  EXPECT_EQ(Rnd(0.0F), first);
  EXPECT_NE(Rnd(-2.0F), first);
}

TEST(VbRandomTest, RandomizeWithTheSameNumberGivesTheSameSequence) {
  // Separate fresh threads give both runs the same starting state, leaving the seed as the only
  // input.
  const auto a = OnFreshThread([] { Randomize(42); return std::vector<float>{Rnd(), Rnd()}; });
  const auto b = OnFreshThread([] { Randomize(42); return std::vector<float>{Rnd(), Rnd()}; });
  EXPECT_EQ(a, b);
  EXPECT_NE(a[0], 0.7055475F);
  for (int i = 0; i < 1000; ++i) {
    const float r = Rnd();
    ASSERT_GE(r, 0.0F);
    ASSERT_LT(r, 1.0F);
  }
}

}  // namespace
}  // namespace veskolm::common
