// The run-time's linear congruential generator: x' = (x * 0x43FD43FD + 0xC39EC3) mod 2^24.
#include "common/vb/VbRandom.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "common/base/ThreadSeams.h"

namespace veskolm::common {
namespace {

// Each draw steps one 24-bit seed kept per thread and divides it by 2^24, so a reseed only
// rewrites that seed and shows at the next step. The starting seed 0x50000 steps to 0xB49EC3,
// which gives 0.7055475.
constexpr std::uint32_t kMultiplier = 0x43FD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;
constexpr float kScale = 16777216.0F;

std::uint32_t& Seed() {
  thread_local std::uint32_t seed = 0x50000;
  return seed;
}

float Advance() {
  std::uint32_t& seed = Seed();
  seed = (seed * kMultiplier + kIncrement) & kMask;
  return static_cast<float>(seed) / kScale;
}

}  // namespace

float Rnd() { return Advance(); }

float Rnd(float number) {
  if (number == 0) return static_cast<float>(Seed()) / kScale;
  if (number < 0) {
    const auto bits = std::bit_cast<std::uint32_t>(number);
    // Adds the top byte to the low 24 bits: -1.0F is 0xBF800000 and gives 0x8000BF, which Advance
    // below then steps.
    Seed() = ((bits & kMask) + (bits >> 24)) & kMask;
  }
  return Advance();
}

void Randomize(double number) {
  const auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(number) >> 32);
  const std::uint32_t mixed = (high ^ (high >> 16)) & 0xFFFF;
  // Replaces only the middle 16 bits; the low byte that survives lets earlier draws influence the
  // new sequence.
  Seed() = (Seed() & 0xFF0000FF) | (mixed << 8);
}

void Randomize() {
  const auto now = Now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto fraction = std::chrono::duration<double>(
      now - std::chrono::floor<std::chrono::seconds>(now)).count();
  Randomize(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction);
}

}  // namespace veskolm::common
