// The nesting of the texts an evaluation pass walks, analysed once: a run expands the same few
// texts of a setting (a folder, a name, a condition) for each of thousands of files, and their
// analysis costs as much as a good part of the expansion.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "macro/LevelAnalyzeClass2.h"

namespace veskolm::macro {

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
};

// The analysis of the text, from the calling thread's recent ones or made now. Raises what the
// analysis raises (and keeps nothing then). A holder keeps its analysis valid while passes
// nested inside its walk analyse other texts.
std::shared_ptr<const AnalyzedText> AnalyzeForPass(const std::string& text,
                                                   const std::string& start,
                                                   const std::string& end);

}  // namespace veskolm::macro
