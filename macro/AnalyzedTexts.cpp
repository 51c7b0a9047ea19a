// Recent analyses of the calling thread.
#include "macro/AnalyzedTexts.h"

#include <array>
#include <cstddef>

#include "common/base/TrimBlanks.h"
#include "common/regex/QxRegexp.h"
#include "macro/MacroArguments.h"

namespace veskolm::macro {
namespace {

// A setting's texts for one file are few; a text past this size (a whole document's text in a
// keyword) is analysed each time rather than held.
constexpr std::size_t kMostRecent = 16;
constexpr std::size_t kLongestHeld = 16 * 1024;

bool StartsWithLoop(std::string_view name) {
  if (name.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != "LOOP"[i]) return false;
  }
  return true;
}

// The call that opens with the segment: its whole text for a call with no call inside, else its
// first text, which settles what the call is once it holds the "(" that ends the name.
CallSite SiteOf(std::string_view head, bool whole) {
  CallSite site;
  site.head = head;
  if (whole || head.find('(') != std::string_view::npos) {
    site.settled = true;
    site.name = NameOfCall(head);
  } else if (!head.empty() && head[0] != '%') {
    site.settled = true;
  }
  return site;
}

// The calls of the segments, for a walk in which each segment is one level above or below the
// one before it.
void FindSites(AnalyzedText& analyzed) {
  const std::vector<LevelSegment>& all = analyzed.segments;
  analyzed.siteOf.assign(all.size(), AnalyzedText::kNoSite);
  std::vector<std::size_t> open;
  for (std::size_t i = 1; i < all.size(); ++i) {
    const bool whole = analyzed.wholeLevelOf[i] != AnalyzedText::kNotWhole;
    if (all[i].level > all[i - 1].level) {
      if (whole) analyzed.siteOf[i] = analyzed.sites.size();
      else open.push_back(analyzed.sites.size());
      analyzed.sites.push_back(SiteOf(all[i].text, whole));
    } else if (all[i].level < all[i - 1].level &&
               analyzed.wholeLevelOf[i - 1] == AnalyzedText::kNotWhole && !open.empty()) {
      analyzed.siteOf[i] = open.back();
      open.pop_back();
    }
  }
}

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
  FindSites(*analyzed);
  return analyzed;
}

}  // namespace

CallName NameOfCall(std::string_view vText) {
  CallName name;
  if (!IsCallText(vText)) return name;
  name.call = true;
  const std::size_t open = vText.find('(', 1);
  const std::string_view written =
      vText.substr(1, open == std::string_view::npos ? std::string_view::npos : open - 1);
  if (StartsWithLoop(written)) {
    const auto match = common::QxRegexpMatchEx("/LOOP (.+)? .+/k", written,
                                               common::kQxRegexpCaptureMode);
    // With more than one blank between the parts the pattern takes blanks into the variable,
    // which itself never holds one.
    if (HasGroups(match, 1)) name.loopVariable = common::TrimBlanks((*match)[3]);
    name.name = "LOOP";
    name.loop = true;
    return name;
  }
  name.name = written;
  name.marksResult = written != "IF";
  return name;
}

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
