// Sorting the entries of one node. The method (quick sort, or shell sort for data that is
// already largely ordered), the comparisons and the exchanges follow the system's own steps
// exactly, since callers see the resulting order of equal entries.
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "common/vb/VbNumber.h"

namespace veskolm::common {
namespace {

constexpr const char* kSource = "StructuredDataClass";

// 1 when a belongs after b in ascending order, -1 before, 0 equal; by character code.
std::int16_t Ordered(const std::string& a, const std::string& b) {
  int r = a.compare(b);
  return static_cast<std::int16_t>(r > 0 ? 1 : (r < 0 ? -1 : 0));
}

std::int16_t Ordered(std::int32_t a, std::int32_t b) {
  return static_cast<std::int16_t>(a > b ? 1 : (a < b ? -1 : 0));
}

std::int16_t Directed(std::int16_t ascending, const std::string& vMode) {
  return vMode == "DEC" ? static_cast<std::int16_t>(-ascending) : ascending;
}

// Texts compared as the compare type says: "String" by character code, "Integer" as numbers,
// anything else as equal.
std::int16_t CompareTexts(const std::string& a, const std::string& b, const std::string& vCompareType) {
  if (vCompareType == "String") return Ordered(a, b);
  if (vCompareType == "Integer") return Ordered(CLng(a), CLng(b));
  return 0;
}

}  // namespace

void StructuredDataClass::Sort(const std::string& vMode, const std::string& vType,
                               const std::string& vCompareType) {
  SortRange(vMode, vType.empty() ? "Value" : vType, vCompareType, "");
}

void StructuredDataClass::SortEx(const std::string& vMode, const std::string& vKey,
                                 const std::string& vCompareType) {
  SortRange(vMode, "Value", vCompareType, vKey);
}

void StructuredDataClass::SortRange(const std::string& vMode, const std::string& vType,
                                    const std::string& vCompareType, const std::string& threadKey) {
  long count = EntryCount();
  if (count < 2) return;
  const std::string compareType = vCompareType.empty() ? "String" : vCompareType;
  if (SelectSortMethod(1, count, vMode, vType, compareType, threadKey) == "shell") {
    ShellSort(1, count, vMode, vType, compareType, threadKey);
  } else {
    QuickSort(1, count, vMode, vType, compareType, threadKey);
  }
}

std::int16_t StructuredDataClass::CompareDataOfNumber(long i, long j, const std::string& vMode,
                                                      const std::string& vType,
                                                      const std::string& vCompareType) {
  const auto& first = entries_.At(i);
  const auto& second = entries_.At(j);
  if (vType == "Value") {
    const auto* a = std::get_if<std::string>(&first.value);
    const auto* b = std::get_if<std::string>(&second.value);
    // The value of a REF or THREAD entry is an object, which has no text to compare.
    if (a == nullptr || b == nullptr) RaiseRuntime(kErrTypeMismatch, kSource);
    return Directed(CompareTexts(*a, *b, vCompareType), vMode);
  }
  if (vType == "Type") {
    return Directed(Ordered(std::string(TypeText(first.value)), std::string(TypeText(second.value))), vMode);
  }
  if (vType == "Key") return Directed(CompareTexts(first.Key(), second.Key(), vCompareType), vMode);
  return 0;
}

std::int16_t StructuredDataClass::CompareThreadDataOfNumber(long i, long j, const std::string& vMode,
                                                            const std::string& threadKey,
                                                            const std::string& vCompareType) {
  StructuredDataPtr first = ThreadOfNumber(static_cast<std::int16_t>(i));
  StructuredDataPtr second = ThreadOfNumber(static_cast<std::int16_t>(j));
  if (!first || !second) RaiseRuntime(kErrObjectNotSet, kSource);
  return Directed(CompareTexts(first->DataValue(threadKey), second->DataValue(threadKey), vCompareType),
                  vMode);
}

std::int16_t StructuredDataClass::Compare(long i, long j, const std::string& vMode,
                                          const std::string& vType, const std::string& vCompareType,
                                          const std::string& threadKey) {
  if (!threadKey.empty()) return CompareThreadDataOfNumber(i, j, vMode, threadKey, vCompareType);
  return CompareDataOfNumber(i, j, vMode, vType, vCompareType);
}

// Counts the neighbour pairs that continue a run in the same direction; many of them mean the
// data is largely ordered (either way), which the shell sort handles in few passes.
std::string StructuredDataClass::SelectSortMethod(long first, long last, const std::string& vMode,
                                                  const std::string& vType,
                                                  const std::string& vCompareType,
                                                  const std::string& threadKey) {
  std::int16_t previous = 0;
  long ascending = 0;
  long descending = 0;
  for (long j = first; j <= last - 1; ++j) {
    std::int16_t r = Compare(j, j + 1, vMode, vType, vCompareType, threadKey);
    if (r == previous && r == -1) ++ascending;
    if (r == previous && r == 1) ++descending;
    previous = r;
  }
  return static_cast<double>(ascending + descending) > 0.8 * static_cast<double>(last) ? "shell"
                                                                                       : "quick";
}

void StructuredDataClass::QuickSort(long first, long last, const std::string& vMode,
                                    const std::string& vType, const std::string& vCompareType,
                                    const std::string& threadKey) {
  auto compare = [&](long a, long b) { return Compare(a, b, vMode, vType, vCompareType, threadKey); };
  if (last - first == 1) {
    if (compare(last, first) < 0) ExchangeDataOfNumber(last, first);
    return;
  }
  long i = first;
  long j = last;
  // The pivot is whatever entry stands at the first position when each comparison is made.
  // The bounds on the scans never bind for a consistent order; they keep a broken one in range.
  for (;;) {
    while (i < last && compare(i, first) < 0) ++i;
    while (j > first && compare(first, j) < 0) --j;
    if (i >= j) break;
    ExchangeDataOfNumber(j, i);
    ++i;
    --j;
  }
  if (first < i - 1) QuickSort(first, i - 1, vMode, vType, vCompareType, threadKey);
  if (j + 1 < last) QuickSort(j + 1, last, vMode, vType, vCompareType, threadKey);
}

void StructuredDataClass::ShellSort(long first, long last, const std::string& vMode,
                                    const std::string& vType, const std::string& vCompareType,
                                    const std::string& threadKey) {
  for (long gap = last / 2; gap >= 1; gap /= 2) {
    long end = last - gap;
    bool exchanged = false;
    do {
      if (first > end) break;
      long lastExchange = end;
      exchanged = false;
      for (long i = first; i <= end; ++i) {
        if (Compare(i, i + gap, vMode, vType, vCompareType, threadKey) == 1) {
          ExchangeDataOfNumber(i, i + gap);
          lastExchange = i - gap;
          exchanged = true;
        }
      }
      end = lastExchange;
    } while (exchanged);
  }
}

void StructuredDataClass::ExchangeDataOfNumber(long p, long q) {
  if (p == q) return;
  Touch();
  entries_.Exchange(p, q);
}

}  // namespace veskolm::common
