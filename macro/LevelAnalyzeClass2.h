// The nesting analyser of the macro engine: finds start and end tags in a text and builds a data
// tree in which every enclosed stretch is a child node one level deeper than the text around
// it. Every evaluation pass, the IF keyword and the OCR step's tag cutting rest on it.
//
// One object serves one analysis: a further AnalyzeString adds its tree to the root after the
// earlier one's, so every user creates a new analyser per text, and walks Data before dropping
// the analyser (which empties the tree).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::macro {

// One text of the nesting tree with the level of the node that holds it. The text is a part of
// the analyser's TargetString and lives as long as the analyser does.
struct LevelSegment {
  std::string_view text;
  std::int16_t level;
};

class LevelAnalyzeClass2 {
 public:
  // The text of AnalyzeError after unequal numbers of start and end tags.
  static constexpr const char* kTagCountMismatch = "開始タグと終了タグの数が一致しませんでした。";

  LevelAnalyzeClass2();
  ~LevelAnalyzeClass2();  // empties the tree
  LevelAnalyzeClass2(const LevelAnalyzeClass2&) = delete;
  LevelAnalyzeClass2& operator=(const LevelAnalyzeClass2&) = delete;

  const std::string& TargetString() const { return targetString_; }
  void SetTargetString(const std::string& value) { targetString_ = value; }
  // After an analysis with RegEx False these hold the escaped (Quotemeta) forms.
  const std::string& StartString() const { return startString_; }
  void SetStartString(const std::string& value) { startString_ = value; }
  const std::string& EndString() const { return endString_; }
  void SetEndString(const std::string& value) { endString_ = value; }
  // True: the tag texts are left out of the tree.
  bool OmitTag() const { return omitTag_; }
  void SetOmitTag(bool value) { omitTag_ = value; }
  // True: the start and end strings are regular expressions, used as given.
  bool RegEx() const { return regEx_; }
  void SetRegEx(bool value) { regEx_ = value; }
  // "" after a balanced analysis, kTagCountMismatch after an unbalanced one.
  const std::string& AnalyzeError() const { return analyzeError_; }
  // True: unpaired tags are dropped before the balance check.
  bool OceTagDelete() const { return oceTagDelete_; }
  void SetOceTagDelete(bool value) { oceTagDelete_ = value; }
  // The root (level 1) of the nesting tree.
  const common::StructuredDataPtr& Data() const { return data_; }

  // Analyses the text; a non-empty argument replaces its property, an empty one keeps it, and
  // nothing happens while any of the three is empty. Unequal tag counts leave the tree empty and
  // set AnalyzeError; any failure (an end tag while no level is open included) raises 5000.
  void AnalyzeString(const std::string& vTarget = "", const std::string& vStart = "",
                     const std::string& vEnd = "");

  // The texts that a walk of the tree of AnalyzeString would meet, in the same order and with
  // their levels, without building the tree (Data stays empty): none for an unbalanced text,
  // and the same failures. An evaluation pass needs only this sequence.
  std::vector<LevelSegment> AnalyzeSegments(const std::string& vTarget = "",
                                            const std::string& vStart = "",
                                            const std::string& vEnd = "");

  // The text with a backslash before each of + ? . * ^ $ ( ) [ ] { } | \ /.
  static std::string Quotemeta(const std::string& vString);

 private:
  // A tag found in the target text: its text is the target's bytes from startPoint on.
  struct Tag {
    bool start;
    std::size_t startPoint;  // byte offset of the tag in the target text
    std::size_t length;      // bytes of the tag text
  };

  // Steps 1 to 5 of an analysis; false when there is nothing to build.
  bool PrepareTags();
  void AnalyzeTag(const std::string& rawStart, const std::string& rawEnd);
  void AnalyzeTagLiteral(const std::string& rawStart, const std::string& rawEnd);
  void AnalyzeTagStartEnd();
  void AnalyzeTagSame();
  void AddTag(bool start, std::string_view matched);
  void DeleteOceTag();
  bool CheckTagCount();
  // Hands the texts and tags to the sink in text order; 5000 for an end tag at the root.
  template <class Sink>
  void WalkTags(Sink& sink);
  void BuildTree();
  // Runs the work, turning every failure into error 5000.
  template <class Work>
  void Guarded(Work&& work);

  common::StructuredDataPtr data_;
  std::vector<Tag> tags_;
  std::size_t searchPosition_ = 0;  // byte offset just behind the previous tag
  std::string targetString_;
  std::string startString_;
  std::string endString_;
  bool omitTag_ = false;
  bool regEx_ = false;
  std::string analyzeError_;
  bool oceTagDelete_ = false;
};

}  // namespace veskolm::macro
