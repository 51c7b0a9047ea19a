// Numeric pictures of the format function.
#include <algorithm>
#include <cmath>

#include "common/vb/VbFormatPicture.h"
#include "common/vb/VbNumber.h"
#include "common/vb/VbNumberSyntax.h"

namespace veskolm::common::format_detail {
namespace {

bool IsPlaceholder(const PictureItem& item) {
  return !item.literal && (item.code == '0' || item.code == '#');
}

// The layout of one numeric section.
struct NumberPicture {
  std::vector<PictureItem> integerItems;   // before the decimal point (commas removed)
  std::vector<PictureItem> fractionItems;  // after it, up to the exponent
  std::vector<PictureItem> exponentItems;  // after the exponent sign
  std::vector<PictureItem> trailingItems;  // literals after the exponent digits
  bool hasPoint = false;
  bool grouping = false;
  int scaling = 0;   // commas right of the last integer placeholder: one division by 1000 each
  int percents = 0;
  bool hasExponent = false;
  std::string exponentLetter;
  bool exponentAlwaysSigned = false;
};

NumberPicture Analyse(const std::vector<PictureItem>& items) {
  NumberPicture p;
  enum class Part { kInteger, kFraction, kExponent } part = Part::kInteger;
  int pendingCommas = 0;
  bool placeholderSeen = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PictureItem& item = items[i];
    if (!item.literal && item.code == '%') ++p.percents;
    if (part == Part::kExponent) {
      if (IsPlaceholder(item) && p.trailingItems.empty()) {
        p.exponentItems.push_back(item);
      } else {
        p.trailingItems.push_back(item);
      }
      continue;
    }
    if (!item.literal && (item.code == 'E' || item.code == 'e') && i + 1 < items.size() &&
        !items[i + 1].literal && (items[i + 1].code == '+' || items[i + 1].code == '-')) {
      p.hasExponent = true;
      p.exponentLetter = std::string(1, item.code);
      p.exponentAlwaysSigned = items[i + 1].code == '+';
      ++i;
      part = Part::kExponent;
      continue;
    }
    if (part == Part::kInteger) {
      if (!item.literal && item.code == ',') {
        if (placeholderSeen) ++pendingCommas;
        continue;
      }
      if (!item.literal && item.code == '.') {
        p.hasPoint = true;
        p.scaling += pendingCommas;
        pendingCommas = 0;
        part = Part::kFraction;
        continue;
      }
      if (IsPlaceholder(item)) {
        if (pendingCommas > 0) p.grouping = true;
        pendingCommas = 0;
        placeholderSeen = true;
      }
      p.integerItems.push_back(item);
    } else {
      if (!item.literal && item.code == ',') continue;
      p.fractionItems.push_back(item);
    }
  }
  p.scaling += pendingCommas;
  return p;
}

int CountPlaceholders(const std::vector<PictureItem>& items) {
  int count = 0;
  for (const auto& item : items) count += IsPlaceholder(item) ? 1 : 0;
  return count;
}

// Rounds the decimal digits (digits × 10^exponent) half away from zero so that `keep` digits
// remain after the decimal point; returns the integer digits (no leading zeros) and exactly
// `keep` fraction digits.
void RoundFixed(const DecimalNumber& number, int keep, std::string& integer, std::string& fraction) {
  std::string digits = number.digits;
  std::int64_t exponent = number.exponent;
  integer.clear();
  fraction.assign(static_cast<std::size_t>(keep), '0');
  if (digits.empty()) return;
  // Bring the digits to units of 10^-keep.
  const std::int64_t shift = exponent + keep;
  std::string units;
  if (shift >= 0) {
    units = digits + std::string(static_cast<std::size_t>(shift), '0');
  } else {
    const std::int64_t kept = static_cast<std::int64_t>(digits.size()) + shift;
    if (kept < 0) return;  // below half of the last kept unit
    const char first = kept < static_cast<std::int64_t>(digits.size()) ? digits[static_cast<std::size_t>(kept)] : '0';
    units = digits.substr(0, static_cast<std::size_t>(kept));
    if (first >= '5') {
      // Add one unit, carrying.
      int i = static_cast<int>(units.size()) - 1;
      while (i >= 0 && units[static_cast<std::size_t>(i)] == '9') units[static_cast<std::size_t>(i--)] = '0';
      if (i < 0) units.insert(units.begin(), '1');
      else ++units[static_cast<std::size_t>(i)];
    }
  }
  if (static_cast<int>(units.size()) < keep) units.insert(0, keep - units.size(), '0');
  integer = units.substr(0, units.size() - static_cast<std::size_t>(keep));
  fraction = units.substr(units.size() - static_cast<std::size_t>(keep));
  const std::size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
}

// Lays the integer digits into the integer placeholders from the right; the leftmost
// placeholder takes every digit that is left.
std::string LayInteger(const NumberPicture& p, const std::string& digits) {
  std::string reversed;
  std::size_t remaining = digits.size();
  int emitted = 0;
  auto emitDigit = [&](char digit) {
    if (p.grouping && emitted > 0 && emitted % 3 == 0) reversed.push_back(',');
    reversed.push_back(digit);
    ++emitted;
  };
  std::size_t leftmost = p.integerItems.size();
  for (std::size_t i = 0; i < p.integerItems.size(); ++i) {
    if (IsPlaceholder(p.integerItems[i])) {
      leftmost = i;
      break;
    }
  }
  for (std::size_t k = p.integerItems.size(); k-- > 0;) {
    const PictureItem& item = p.integerItems[k];
    if (!IsPlaceholder(item)) {
      const std::string text = item.literal ? item.text : std::string(1, item.code);
      reversed.append(text.rbegin(), text.rend());
      continue;
    }
    if (k == leftmost) {
      if (remaining == 0 && item.code == '0') emitDigit('0');
      while (remaining > 0) emitDigit(digits[--remaining]);
    } else if (remaining > 0) {
      emitDigit(digits[--remaining]);
    } else if (item.code == '0') {
      emitDigit('0');
    }
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

// Lays the fraction digits into the fraction placeholders from the left; zeros at the end that
// stand on "#" placeholders are left out.
std::string LayFraction(const NumberPicture& p, const std::string& digits) {
  int lastRequired = -1;
  int lastNonZero = -1;
  int index = 0;
  for (const auto& item : p.fractionItems) {
    if (!IsPlaceholder(item)) continue;
    if (item.code == '0') lastRequired = index;
    if (digits[static_cast<std::size_t>(index)] != '0') lastNonZero = index;
    ++index;
  }
  const int last = std::max(lastRequired, lastNonZero);
  std::string out;
  index = 0;
  for (const auto& item : p.fractionItems) {
    if (!IsPlaceholder(item)) {
      out += item.literal ? item.text : std::string(1, item.code);
      continue;
    }
    if (index <= last) out.push_back(digits[static_cast<std::size_t>(index)]);
    ++index;
  }
  return out;
}

std::string LayLiterals(const std::vector<PictureItem>& items) {
  std::string out;
  for (const auto& item : items) out += item.literal ? item.text : std::string(1, item.code);
  return out;
}

// The exponent digits: as many as the exponent needs, at least one per "0" placeholder.
std::string LayExponent(const NumberPicture& p, std::int64_t exponent) {
  std::string out = p.exponentLetter;
  if (exponent < 0) out += '-';
  else if (p.exponentAlwaysSigned) out += '+';
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  int required = 0;
  for (const auto& item : p.exponentItems) required += item.code == '0' ? 1 : 0;
  if (digits == "0" && required == 0) digits.clear();
  if (static_cast<int>(digits.size()) < required) digits.insert(0, required - digits.size(), '0');
  return out + digits + LayLiterals(p.trailingItems);
}

std::string FormatMagnitude(double magnitude, const NumberPicture& p, bool& nonZero) {
  const int fractionPlaces = CountPlaceholders(p.fractionItems);
  std::string integer;
  std::string fraction;
  if (!p.hasExponent) {
    RoundFixed(DecimalFromDouble(magnitude, 15), fractionPlaces, integer, fraction);
    nonZero = !integer.empty() || fraction.find_first_not_of('0') != std::string::npos;
    std::string out = LayInteger(p, integer);
    if (p.hasPoint) out += '.' + LayFraction(p, fraction);
    return out;
  }
  // Exponent form: the integer placeholders take the leading significant digits.
  const int integerPlaces = CountPlaceholders(p.integerItems);
  DecimalNumber number = DecimalFromDouble(magnitude, 15);
  std::int64_t exponent = 0;
  fraction.assign(static_cast<std::size_t>(fractionPlaces), '0');
  if (!number.digits.empty()) {
    const std::int64_t point = static_cast<std::int64_t>(number.digits.size()) + number.exponent;
    exponent = point - integerPlaces;
    number.exponent -= exponent;
    RoundFixed(number, fractionPlaces, integer, fraction);
    if (static_cast<int>(integer.size()) > integerPlaces) {
      // Rounding carried into a new digit (9.99 to 10.0): one more power of ten.
      ++exponent;
      number.exponent -= 1;
      RoundFixed(number, fractionPlaces, integer, fraction);
    }
  }
  nonZero = !integer.empty() || fraction.find_first_not_of('0') != std::string::npos;
  std::string out = LayInteger(p, integer);
  if (p.hasPoint) out += '.' + LayFraction(p, fraction);
  return out + LayExponent(p, exponent);
}

}  // namespace

std::string FormatNumberPicture(double value, std::string_view picture) {
  const auto sections = SplitSections(picture);
  std::string_view section = sections[0];
  bool signBySection = false;
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    signBySection = true;
  } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    section = sections[2];
  }
  if (section.empty()) return DoubleToText(value);
  const auto items = ReadItems(section);
  if (!HasDigitPlaceholder(items)) {
    const std::string literals = LayLiterals(items);
    return (value < 0 && !signBySection) ? "-" + literals : literals;
  }
  const NumberPicture p = Analyse(items);
  double magnitude = std::fabs(value);
  for (int i = 0; i < p.percents; ++i) magnitude *= 100;
  for (int i = 0; i < p.scaling; ++i) magnitude /= 1000;
  bool nonZero = false;
  std::string out = FormatMagnitude(magnitude, p, nonZero);
  // A value that rounds to zero is written without a minus sign.
  if (value < 0 && !signBySection && nonZero) out.insert(out.begin(), '-');
  return out;
}

}  // namespace veskolm::common::format_detail
