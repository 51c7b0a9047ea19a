// AppMoveCopyClass: the copy step and the move step. Both put the file being processed into a
// target folder under a target name, each a macro text evaluated for the file, and settle a
// taken name by numbering, by replacing the document there, or by adding the source's pages to
// it. A document can instead be split at the pages where recognition steps found data, each
// page range placed as a document of its own (AppMoveCopyClassSplit.cpp). Every file placed is
// recorded under "To" of the step's node in AnalyzeData, where FILE_TO and FILE_TO_COUNT of
// later steps find it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/CommonLibClass.h"
#include "engine/StepClass.h"

namespace veskolm::engine {

class AppMoveCopyClass : public StepClass {
 public:
  AppMoveCopyClass();
  ~AppMoveCopyClass() override;

  // The full path of the last file the step placed; empty until then.
  const std::string& ToPathFileName() const { return toPathFileName_; }
  // "COPY" or "MOVE".
  const std::string& Mode() const { return mode_; }
  void SetMode(const std::string& value) override {
    mode_ = value;
    copy_ = value == "COPY";
  }

  // The action: places the file (or, for a document whose split switch is on, its page ranges).
  // Errors it does not handle (missing settings 6000, file operations 6800, the document layer
  // 6300) reach the dispatcher; a move keeps its source whenever nothing was placed.
  void FileCopyMove(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { FileCopyMove(vPathFileName); }
  // One object files every file of a run: a move or copy reads the same controls for each.
  bool ServesEveryFile() const override { return true; }

 protected:
  ConditionControls Condition() const override;
  // The step's context plus its page context and range end, and the source as the current file.
  appmacro::AppMacroContext AnswerContext() const override;
  const std::string& AnswerPathFileName() const override { return sourcePath_; }

 private:
  bool IsCopy() const { return copy_; }
  // The control name of the step's mode: "txt" + "Copy"/"Move" + vSuffix.
  std::string ControlName(const std::string& vPrefix, const std::string& vSuffix) const;
  // The controls read for every file, named for the step's mode.
  struct FileControls {
    std::string_view splitXdw;
    std::string_view folder;
    std::string_view renameSwitch;
    std::string_view renameText;
    std::string_view nameOption;
  };
  static const FileControls kCopyControls;
  static const FileControls kMoveControls;
  const FileControls& Controls() const { return copy_ ? kCopyControls : kMoveControls; }
  // What the step read of them, kept from one file to the next while the settings stay as
  // they are.
  struct KeptControls {
    KeptControl retrySwitch[2];
    KeptControl retryText[2];
    KeptControl splitXdw;
    KeptControl folder;
    KeptControl renameSwitch;
    KeptControl renameText;
    KeptControl nameOption;
  };
  KeptControls kept_;
  // Forgets what the last file left in the object.
  void BeginFile();

  void ReadRetrySec();
  // Places the whole source file with the page context vPage; false when nothing was placed.
  bool CopyMoveToTarget(std::int16_t vPage);
  std::string GetToFolder();
  std::string GetToFileName();
  // False when the name option is none of the three, and nothing was placed.
  bool CopyMoveFile(const std::string& vSource, const std::string& vName,
                    const std::string& vFolder);
  void RecordToPath(const std::string& vPath);
  // A move whose source another program took away before it could be placed: reported, nothing
  // placed (CopyMoveFile's answer).
  bool SourceWentAway(const std::string& vSource);
  // Removes the source of a move whose pages went elsewhere (added to a document, split into
  // parts), the step's input only while its path names the file the step began on; false when
  // it was left.
  bool RemoveSource(const std::string& vSource);
  // Whether a move step before this one placed the file, so that its source is gone by design.
  bool MovedByAnEarlierStep(const std::string& vPath) const;
  // "WAR" messages: the source was not there to copy or move; a move left its source path alone
  // because it named another file (or none) by then.
  // A copy or move onto the source itself: error 6800, the file left as it is.
  [[noreturn]] void RefuseTheSourceItself(const std::string& vSource,
                                          const std::string& vTarget) const;
  void ReportSourceGone(const std::string& vSource);
  void ReportSourceKept(const std::string& vSource);

  // One page range of a split: its first page as the split page's key, and its first and
  // last page.
  struct SplitRange {
    std::string key;
    std::int16_t start = 0;
    std::int16_t end = 0;
  };
  // Splits the document at the pages where recognition steps stored results and places every
  // range; the whole document when there are none. gErrorRaised set: it stopped early.
  void SplitXdwFile();
  // The split pages in ascending order, each once, as the split settings select them.
  std::vector<std::string> CollectSplitPages(std::int16_t& vPageCount);
  // Builds and places the document of every range in order.
  void SaveSplitParts(const std::vector<SplitRange>& vRanges);

  // Adds the source document's pages to the existing document vTarget (option "2"); 6300 when
  // the setting names no insertion point.
  void InsertIntoTarget(const std::string& vSource, const std::string& vTarget);
  // Refuses (an "ERR" message, gErrorRaised set) a text that expanded into something the
  // setting did not write: more ".." levels than its own text, or a folder that is not absolute.
  bool RefuseFolder(const std::string& vSettingText, const std::string& vFolder);
  bool RefuseName(const std::string& vSettingText, const std::string& vName);
  void Refuse(const std::string& vReason, const std::string& vWhat, const std::string& vText);
  // The end message of a placed file, to "Msg1" and then "Msg2".
  void SendEndMessage(const std::string& vWord, const std::string& vDestination,
                      bool vOverlay);

  std::string mode_;
  bool copy_ = false;
  std::string sourcePath_;
  // This file's node of the step in the analysis data, where the written paths go.
  common::StructuredDataPtr stepNode_;
  // The source file when the step began (device and inode).
  struct stat sourceIdentity_ {};
  std::string toPathFileName_;
  double retrySec_ = 5.0;
  std::int16_t nowProcPage_ = 0;
  std::int16_t nowProcScopeEndPage_ = 0;
  // A split whose parts the name option could not place: the source of a move stays.
  bool keepSource_ = false;
  common::CommonLibClass commonLib_;
};

}  // namespace veskolm::engine
