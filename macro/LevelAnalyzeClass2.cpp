// The tag scan, the removal of unpaired tags, the balance check and the tree building of the
// nesting analyser.
#include "macro/LevelAnalyzeClass2.h"

#include <algorithm>
#include <new>

#include "common/base/RaisedError.h"
#include "common/regex/QxRegexp.h"

namespace veskolm::macro {
namespace {

// Splits a text into nested pieces at start and end tags. PrepareTags collects the tags in text
// order, by plain search or by regular expression, optionally drops unpaired ones and checks that
// starts and ends are equal in number. WalkTags then passes the texts and tags to a sink, which
// either builds the tree in data_ or lists segments with their levels. Both entry points run
// inside Guarded, and the steps share targetString_, tags_ and searchPosition_, so the scan must
// finish before the walk.
constexpr const char* kSource = "LevelAnalyzeClass2";

std::string FailureText(long number, const std::string& description) {
  return std::string("LevelAnalyzeClass2 AnalyzeStringで") + "エラーが発生しました。" + "\r\n" +
         "ErrNo = " + std::to_string(number) + " " + description;
}

}  // namespace

LevelAnalyzeClass2::LevelAnalyzeClass2() : data_(common::StructuredDataClass::Create()) {}

LevelAnalyzeClass2::~LevelAnalyzeClass2() { data_->Clear(); }

// Puts a backslash before each expression character, so "a.b" becomes "a\.b". The slash is among
// them because the patterns are written between slashes.
std::string LevelAnalyzeClass2::Quotemeta(const std::string& vString) {
  static constexpr std::string_view kMeta = "+?.*^$()[]{}|\\/";
  std::string out;
  out.reserve(vString.size() + 8);
  for (char c : vString) {
    if (kMeta.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Turns a raised error or a failed allocation into kErrNesting, keeping the first number only in
// the message. An error that WalkTags raises as kErrNesting is wrapped the same way; other
// exceptions pass through unchanged.
template <class Work>
void LevelAnalyzeClass2::Guarded(Work&& work) {
  try {
    work();
  } catch (const common::RaisedError& error) {
    common::Raise(common::kErrNesting, kSource, FailureText(error.Number(), error.Description()));
  } catch (const std::bad_alloc&) {
    common::Raise(common::kErrNesting, kSource,
                  FailureText(common::kErrOutOfMemory,
                              common::RuntimeErrorText(common::kErrOutOfMemory)));
  }
}

bool LevelAnalyzeClass2::PrepareTags() {
  if (targetString_.empty() || startString_.empty() || endString_.empty()) return false;
  // Tags of an earlier analysis would point into another text.
  tags_.clear();
  searchPosition_ = 0;
  // The literal search needs the strings as they were before escaping, because the members are
  // overwritten next.
  const std::string rawStart = startString_;
  const std::string rawEnd = endString_;
  if (!regEx_) {
    startString_ = Quotemeta(startString_);
    endString_ = Quotemeta(endString_);
  }
  AnalyzeTag(rawStart, rawEnd);
  // Unpaired tags must go before the count, or a single stray tag would make the whole analysis
  // stop there.
  if (oceTagDelete_) DeleteOceTag();
  return CheckTagCount();
}

void LevelAnalyzeClass2::AnalyzeString(const std::string& vTarget, const std::string& vStart,
                                       const std::string& vEnd) {
  if (!vTarget.empty()) targetString_ = vTarget;
  if (!vStart.empty()) startString_ = vStart;
  if (!vEnd.empty()) endString_ = vEnd;
  Guarded([&] {
    if (PrepareTags()) BuildTree();
  });
}

// The segments view targetString_, so they hold only while this object lives and its target is
// unchanged. The result is empty when the tags do not balance or when the target or a tag is
// empty.
std::vector<LevelSegment> LevelAnalyzeClass2::AnalyzeSegments(const std::string& vTarget,
                                                             const std::string& vStart,
                                                             const std::string& vEnd) {
  if (!vTarget.empty()) targetString_ = vTarget;
  if (!vStart.empty()) startString_ = vStart;
  if (!vEnd.empty()) endString_ = vEnd;
  // Tracks the level as tags open and close. With "<" and ">" as tags, "a<b>c" gives a at 1, b at
  // 2 and c at 1 when tags are omitted; when they are kept, both tags stand at 2 and b at 3.
  struct SegmentSink {
    void Text(std::string_view text) { segments.push_back(LevelSegment{text, level}); }
    void Open(std::string_view tag) {
      Deeper();
      if (omitTag) return;
      segments.push_back(LevelSegment{tag, level});
      Deeper();
    }
    void Close(std::string_view tag) {
      --level;
      if (omitTag) return;
      segments.push_back(LevelSegment{tag, level});
      --level;
    }
    // Levels are 16-bit, as the tree's are.
    void Deeper() {
      if (level == INT16_MAX) common::RaiseRuntime(common::kErrOverflow, kSource);
      ++level;
    }
    bool omitTag;
    std::int16_t level = 1;
    std::vector<LevelSegment> segments;
  } sink{omitTag_, 1, {}};
  Guarded([&] {
    if (!PrepareTags()) return;
    // With tags omitted this is the exact number of segments, one text before each tag and one
    // after the last.
    sink.segments.reserve(tags_.size() + 1);
    WalkTags(sink);
  });
  return std::move(sink.segments);
}

void LevelAnalyzeClass2::AnalyzeTag(const std::string& rawStart, const std::string& rawEnd) {
  // A literal tag pair is found by plain search: the same tags, in the same left-to-right pass,
  // as the expression built from the escaped strings would find.
  if (!regEx_) {
    AnalyzeTagLiteral(rawStart, rawEnd);
  } else if (startString_ != endString_) {
    AnalyzeTagStartEnd();
  } else {
    AnalyzeTagSame();
  }
}

void LevelAnalyzeClass2::AnalyzeTagLiteral(const std::string& rawStart,
                                           const std::string& rawEnd) {
  const std::string& text = targetString_;
  if (rawStart == rawEnd) {
    // Equal strings cannot tell opening from closing, so the tags alternate: first, third and so
    // on open.
    bool start = true;
    for (std::size_t at = text.find(rawStart); at != std::string::npos;
         at = text.find(rawStart, at + rawStart.size())) {
      tags_.push_back(Tag{start, at, rawStart.size()});
      start = !start;
    }
    return;
  }
  // At each place the start string wins over the end string, as the alternation "start|end"
  // tries it first.
  std::size_t nextStart = text.find(rawStart);
  std::size_t nextEnd = text.find(rawEnd);
  std::size_t position = 0;
  while (nextStart != std::string::npos || nextEnd != std::string::npos) {
    // A string not found is npos, the largest value, so the other one wins. On a tie, as with "%"
    // and "%)" at the same place, the start tag is taken.
    const bool start = nextStart <= nextEnd;
    const std::size_t at = start ? nextStart : nextEnd;
    const std::size_t length = start ? rawStart.size() : rawEnd.size();
    tags_.push_back(Tag{start, at, length});
    position = at + length;
    // Only a candidate that overlaps the tag just taken, or is that tag, is searched again; one
    // further on remains valid.
    if (nextStart != std::string::npos && nextStart < position) {
      nextStart = text.find(rawStart, position);
    }
    if (nextEnd != std::string::npos && nextEnd < position) nextEnd = text.find(rawEnd, position);
  }
}

void LevelAnalyzeClass2::AnalyzeTagStartEnd() {
  const auto matches = common::QxRegexpMatchEx("/" + startString_ + "|" + endString_ + "/gk",
                                               targetString_, common::kQxRegexpListMode);
  // The error is looked at before the missing result, so a bad expression raises instead of
  // passing for a text without tags.
  if (!common::QxRegexpLastError().empty()) {
    common::Raise(common::kErrInvalidArgument, kSource, common::QxRegexpLastError());
  }
  if (!matches) return;
  for (const std::string& matched : *matches) {
    const auto asStart =
        common::QxRegexpMatchEx("/" + startString_ + "/k", matched, common::kQxRegexpCaptureMode);
    // The list gives only matched texts, so each is tried against the start expression alone; it
    // counts as a start only if that matches all of it.
    AddTag(asStart && (*asStart)[0] == matched, matched);
  }
}

void LevelAnalyzeClass2::AnalyzeTagSame() {
  const auto matches = common::QxRegexpMatchEx("/" + startString_ + "/gk", targetString_,
                                               common::kQxRegexpListMode);
  if (!common::QxRegexpLastError().empty()) {
    common::Raise(common::kErrInvalidArgument, kSource, common::QxRegexpLastError());
  }
  if (!matches) return;
  bool start = true;
  for (const std::string& matched : *matches) {
    AddTag(start, matched);
    start = !start;
  }
}

// The tag's place is the first occurrence of its text behind the previous tag.
void LevelAnalyzeClass2::AddTag(bool start, std::string_view matched) {
  const std::size_t at = targetString_.find(matched, searchPosition_);
  if (at == std::string::npos) return;
  tags_.push_back(Tag{start, at, matched.size()});
  // Moving past this tag lets the next equal text find its own place rather than this one again.
  searchPosition_ = at + matched.size();
}

// Keeps the last start of each run of starts and the last end of each run of ends, and drops ends
// before the first start and starts after the last end. The rest strictly alternates, so nested
// pairs collapse: of "(())" the second and fourth tags remain.
void LevelAnalyzeClass2::DeleteOceTag() {
  std::vector<std::size_t> removed;
  bool seenStart = false;
  // The tag count stands for "no end tag at all", in which case every start is removed.
  std::size_t lastEnd = tags_.size();
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (!tags_[i].start) lastEnd = i;
  }
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    const bool hasNext = i + 1 < tags_.size();
    if (tags_[i].start) {
      seenStart = true;
      const bool followedByStart = hasNext && tags_[i + 1].start;
      const bool noEndAfter = lastEnd == tags_.size() || i > lastEnd;
      if (followedByStart || noEndAfter) removed.push_back(i);
    } else if (!seenStart || (hasNext && !tags_[i + 1].start)) {
      removed.push_back(i);
    }
  }
  // Erasing from the back keeps the smaller recorded positions valid.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

bool LevelAnalyzeClass2::CheckTagCount() {
  const auto starts =
      std::count_if(tags_.begin(), tags_.end(), [](const Tag& tag) { return tag.start; });
  // Only the numbers are compared, not the order: ")(" passes here and fails in WalkTags. No tags
  // at all also passes and yields the text as one piece.
  if (starts * 2 != static_cast<std::ptrdiff_t>(tags_.size())) {
    analyzeError_ = kTagCountMismatch;
    return false;
  }
  analyzeError_.clear();
  return true;
}

template <class Sink>
void LevelAnalyzeClass2::WalkTags(Sink& sink) {
  const std::string_view text = targetString_;
  std::size_t position = 0;
  long depth = 0;
  for (const Tag& tag : tags_) {
    // The text before a tag is passed on even when empty, so texts and tags keep a fixed
    // alternation for the sinks.
    sink.Text(text.substr(position, tag.startPoint - std::min(position, tag.startPoint)));
    position = tag.startPoint + tag.length;
    const std::string_view tagText = text.substr(tag.startPoint, tag.length);
    if (tag.start) {
      ++depth;
      sink.Open(tagText);
      continue;
    }
    // An end tag with nothing open would take the sink above its root. With equal counts, never
    // falling below zero also means that the walk ends at depth 0.
    if (depth == 0) common::Raise(common::kErrNesting, kSource, FailureText(0, ""));
    --depth;
    sink.Close(tagText);
  }
  sink.Text(position < text.size() ? text.substr(position) : std::string_view());
}

void LevelAnalyzeClass2::BuildTree() {
  struct TreeSink {
    void Text(std::string_view text) { open->AddData(std::string(text)); }
    void Open(std::string_view tag) {
      open = open->CreateThread();
      if (omitTag) return;
      open->AddData(std::string(tag));
      // A kept tag gets a thread of its own and its contents another inside it, which is why Close
      // climbs two parents then and one when tags are omitted.
      open = open->CreateThread();
    }
    void Close(std::string_view tag) {
      open = open->Parent();
      if (omitTag) return;
      open->AddData(std::string(tag));
      open = open->Parent();
    }
    bool omitTag;
    common::StructuredDataPtr open;
  } sink{omitTag_, data_};
  WalkTags(sink);
}

}  // namespace veskolm::macro
