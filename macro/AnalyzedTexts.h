// The nesting of the texts an evaluation pass walks, analysed once: a run expands the same few
// texts of a setting (a folder, a name, a condition) for each of thousands of files, and their
// analysis costs as much as a good part of the expansion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "macro/LevelAnalyzeClass2.h"

namespace veskolm::macro {

// What the text of a call says of it before it is answered: whether it is a call at all (a "%"
// and at least one character before any "("), and the name the dispatch takes, "LOOP" for a
// name that starts with it (its loop variable with it).
struct CallName {
  bool call = false;
  std::string name;
  bool loop = false;
  std::string loopVariable;
  // Whether a non-empty answer is marked as a call result: all but IF's and LOOP's, which give
  // back macro text (the name as written: "if" is marked).
  bool marksResult = false;
};
CallName NameOfCall(std::string_view vText);
// Whether the text is a call's: a "%" and at least one character before any "(".
inline bool IsCallText(std::string_view vText) {
  return vText.size() >= 2 && vText[0] == '%' && vText[1] != '(';
}

// A call of an analysed text, as far as its first text settles it (the name lies in the text up
// to the call's first inner call), with the processor's dispatch of the name remembered under
// the fixed white list it was found with.
struct CallSite {
  // Whether the call's first text settles what the call is; when it does not (no "(" in it, and
  // it starts with "%"), the pass looks at the whole call text.
  bool settled = false;
  std::string_view head;  // the call's first text, a part of the analysed text
  CallName name;
  // The dispatch of the name under the fixed white list with this serial (0: none yet), for the
  // processor alone: 0 not listed, 1 listed for the host, 2 + n the processor's built-in n.
  mutable std::uint64_t dispatchList = 0;
  mutable std::size_t dispatch = 0;
};

// A text with its segments (texts and levels, tags left out), as LevelAnalyzeClass2 gives them
// for literal start and end tags; the segments are parts of `text`.
struct AnalyzedText {
  std::string text;
  std::string start;
  std::string end;
  std::vector<LevelSegment> segments;
  // For each segment that is all of its level (opened just before it and closed just after:
  // a call with no call inside), its position in wholeLevels, where it is kept as a string for
  // the handler to take as it is; kNotWhole for the other segments.
  static constexpr std::size_t kNotWhole = static_cast<std::size_t>(-1);
  std::vector<std::size_t> wholeLevelOf;
  std::vector<std::string> wholeLevels;
  // For each segment, its position in sites: the call it is all of, or, for a segment one level
  // below the one before it, the call closed just before it; kNoSite for the others.
  static constexpr std::size_t kNoSite = static_cast<std::size_t>(-1);
  std::vector<std::size_t> siteOf;
  std::vector<CallSite> sites;
  // The remembered dispatches are the making thread's alone (AnalyzeForPass hands each thread
  // analyses of its own); another thread evaluating the text looks its names up.
  std::thread::id owner = std::this_thread::get_id();
};

// The analysis of the text, from the calling thread's recent ones or made now. Raises what the
// analysis raises (and keeps nothing then). A holder keeps its analysis valid while passes
// nested inside its walk analyse other texts.
std::shared_ptr<const AnalyzedText> AnalyzeForPass(const std::string& text,
                                                   const std::string& start,
                                                   const std::string& end);

}  // namespace veskolm::macro
