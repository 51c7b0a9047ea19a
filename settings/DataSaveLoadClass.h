// DataSaveLoadClass: stores a data tree as one labelled section of a settings text file (the
// tab-indented format every setting of the system is kept in) and reads a section back into a
// tree, whole or only the top-level threads the caller names. Saving replaces the section, or
// appends it, and keeps the rest of the file byte for byte.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::settings {

class SettingsFileText;

// One labelled section of a save that writes several (DataSaveLoadClass::SaveSections).
struct SettingsSection {
  std::string label;
  common::StructuredDataPtr data;
};

class DataSaveLoadClass : public common::StructuredDataVisitor {
 public:
  DataSaveLoadClass();
  // Empties the selection node (a caller that still holds it sees it empty); Data is only let go.
  ~DataSaveLoadClass() override;
  DataSaveLoadClass(const DataSaveLoadClass&) = delete;
  DataSaveLoadClass& operator=(const DataSaveLoadClass&) = delete;

  // The file Save and Load use when they are given an empty name; each sets it to a name given.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& value) { fileName_ = value; }

  // The tree to write, or to load into. The object only holds the reference.
  void SetData(const common::StructuredDataPtr& value) { data_ = value; }

  // The live selection: DATA entries keyed by the top-level thread keys that Load and LoadString
  // load (values unused). Empty means everything. Stays in force for every later read.
  const common::StructuredDataPtr& LoadOptionOfThreadKey() const { return loadOptionOfThreadKey_; }

  // Writes Data as section vLabel of the file: the section takes the place of the one of that
  // label (letter case ignored) or goes to the end; every other line stays as it was. The file
  // is replaced as a whole through a temporary file beside it, so a failure leaves the old one.
  // Nothing happens while Data is unset. Raises the run-time's file error (53, 70, 76 ...).
  void Save(const std::string& vFileName, const std::string& vLabel);

  // Our own: writes each section's tree as Save writes one, all in one replacement of the file,
  // so that a failure leaves the file as it was and never half of the sections new. A section
  // without a tree is left as the file has it. When the file does not exist yet and
  // vBaseFileName names one that does, the lines around the sections come from that file (the
  // first save of a copy keeps what the file it was read from holds). Raises as Save does.
  void SaveSections(const std::string& vFileName, const std::vector<SettingsSection>& vSections,
                    const std::string& vBaseFileName = "");

  // The section as text: the label line and the item lines, each followed by CR LF. Error 91
  // while Data is unset.
  std::string GetSaveString(const std::string& vLabel);

  // Adds the entries of section vLabel (matched exactly, letter case counting) of the file to
  // Data. A missing file or section changes nothing. Lines may end with CR LF or LF. Error 9 at
  // a malformed item line (what earlier lines added stays); 6000 naming the file and the code
  // page at a line that is not text of the system's code page (a file saved as UTF-8); the
  // run-time's file error when the file cannot be read.
  void Load(const std::string& vFileName, const std::string& vLabel);
  // As Load, from a file read already, so that several sections cost one read.
  void Load(const SettingsFileText& vFile, const std::string& vLabel);

  // As Load, from a text whose lines end with CR LF. Error 6 for a line break at or beyond the
  // 32767th character.
  void LoadString(const std::string& vData, const std::string& vLabel);

  // The writer's walk: appends the item lines of vObj and, depth first, of its threads.
  void Visit(const common::StructuredDataPtr& vObj) override;

  // Our own: the mode Save gives the file. By default a rewritten file keeps its mode and a new
  // one gets 0666 less the umask; with owner-only set the file always ends up 0600 (and is never
  // readable by others while it is being written), for the per-user copy that holds secrets.
  bool OwnerOnly() const { return ownerOnly_; }
  void SetOwnerOnly(bool value) { ownerOnly_ = value; }

 private:
  // Fills the generated item lines from the tree.
  void GenerateItemLines(const common::StructuredDataPtr& vTree);
  // The section of the tree: its label line and item lines, in the code page, each with CR LF.
  std::string SectionBytes(const common::StructuredDataPtr& vTree, const std::string& vLabel);

  std::string fileName_;
  common::StructuredDataPtr data_;
  common::StructuredDataPtr loadOptionOfThreadKey_;
  // The generated item lines, each followed by CR LF, and their number.
  std::string generated_;
  std::size_t generatedCount_ = 0;
  bool ownerOnly_ = false;
};

}  // namespace veskolm::settings
