// Recent analyses of the calling thread.
#include "macro/AnalyzedTexts.h"

#include <array>
#include <cstddef>

namespace veskolm::macro {
namespace {

// A setting's texts for one file are few; a text past this size (a whole document's text in a
// keyword) is analysed each time rather than held.
constexpr std::size_t kMostRecent = 16;
constexpr std::size_t kLongestHeld = 16 * 1024;

std::shared_ptr<const AnalyzedText> Analyze(const std::string& text, const std::string& start,
                                            const std::string& end) {
  auto analyzed = std::make_shared<AnalyzedText>();
  analyzed->text = text;
  analyzed->start = start;
  analyzed->end = end;
  LevelAnalyzeClass2 analyzer;
  analyzer.SetRegEx(false);
  analyzer.SetOmitTag(true);
  std::vector<LevelSegment> segments = analyzer.AnalyzeSegments(text, start, end);
  // The analyser's segments lie in its own copy of the text: the same places in ours (an empty
  // one may lie nowhere).
  const char* theirs = analyzer.TargetString().data();
  for (LevelSegment& segment : segments) {
    if (segment.text.empty()) {
      segment.text = std::string_view();
      continue;
    }
    segment.text = std::string_view(analyzed->text).substr(
        static_cast<std::size_t>(segment.text.data() - theirs), segment.text.size());
  }
  analyzed->segments = std::move(segments);
  const std::vector<LevelSegment>& all = analyzed->segments;
  analyzed->wholeLevelOf.assign(all.size(), AnalyzedText::kNotWhole);
  for (std::size_t i = 1; i + 1 < all.size(); ++i) {
    const std::int16_t below = static_cast<std::int16_t>(all[i].level - 1);
    if (below >= 1 && all[i - 1].level == below && all[i + 1].level == below) {
      analyzed->wholeLevelOf[i] = analyzed->wholeLevels.size();
      analyzed->wholeLevels.emplace_back(all[i].text);
    }
  }
  return analyzed;
}

}  // namespace

std::shared_ptr<const AnalyzedText> AnalyzeForPass(const std::string& text,
                                                   const std::string& start,
                                                   const std::string& end) {
  if (text.size() > kLongestHeld) return Analyze(text, start, end);
  thread_local std::array<std::shared_ptr<const AnalyzedText>, kMostRecent> recent;
  thread_local std::size_t next = 0;
  for (const auto& held : recent) {
    if (held && held->text == text && held->start == start && held->end == end) return held;
  }
  auto analyzed = Analyze(text, start, end);
  recent[next] = analyzed;
  next = (next + 1) % kMostRecent;
  return analyzed;
}

}  // namespace veskolm::macro
