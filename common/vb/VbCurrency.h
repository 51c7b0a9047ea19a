// The platform's currency value: a signed fixed-point number with four decimals (magnitude at
// most 922 337 203 685 477.5807), converted with halves to the even neighbour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veskolm::common {

class VbCurrency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr VbCurrency() = default;
  // The value times 10 000.
  static constexpr VbCurrency FromScaled(std::int64_t scaled) { return VbCurrency(scaled); }

  constexpr std::int64_t Scaled() const { return scaled_; }
  double ToDouble() const { return static_cast<double>(scaled_) / kScale; }
  // The platform's text of the value: no trailing zeros, no point for whole values ("-12.5").
  std::string ToText() const;

  friend constexpr bool operator==(VbCurrency, VbCurrency) = default;

 private:
  constexpr explicit VbCurrency(std::int64_t scaled) : scaled_(scaled) {}
  std::int64_t scaled_ = 0;
};

// The currency value a text holds (read exactly, not through a double); nothing when the text is
// no number or the value lies beyond the currency range.
std::optional<VbCurrency> ParseCurrency(std::string_view text);

// Conversions to currency: 13 for a text that is no number, 6 beyond the range.
VbCurrency CCur(std::string_view text);
VbCurrency CCur(double value);

}  // namespace veskolm::common
