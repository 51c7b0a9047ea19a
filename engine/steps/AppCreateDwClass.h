// AppCreateDwClass: the conversion step. It turns the file being processed, a TIFF, JPEG or BMP
// image or an image PDF, into a new document in an output folder: images laid on a paper of the
// setting's choice (the image's own size, a standard paper that holds it, a named paper or the
// nearest paper of the paper-size file) with the chosen compression, and the pages turned
// upright when the setting asks. The input stays where it is and stays the file that the later
// steps of the setting work on; whether the document was written is recorded under "Result" of
// the step's node in AnalyzeData, where DW_CREATE_DW_RESULT finds it.
#pragma once

#include <cstdint>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "engine/StepClass.h"

namespace veskolm::docuworks {
class DocuWorksClass;
}  // namespace veskolm::docuworks

namespace veskolm::settings {
struct PaperSize;
}  // namespace veskolm::settings

namespace veskolm::engine {

class AppCreateDwClass : public StepClass {
 public:
  AppCreateDwClass();
  ~AppCreateDwClass() override;

  // The action on one file. Errors it does not handle reach the dispatcher with their number
  // and text (6300 for DocuWorks before version 7, an input of another kind, a missing
  // paper-size file or paper, a failed conversion or rotation; 6000 for a missing setting or
  // no paper of the image's orientation; 6800 for unreadable images and failed file
  // operations); the temporary document is gone by then and "Result" stays "False".
  void ExecCreateXdw(const std::string& vPathFileName);
  void Execute(const std::string& vPathFileName) override { ExecCreateXdw(vPathFileName); }

 protected:
  ConditionControls Condition() const override;

 private:
  // The paper forms of SetUserDefPaperSize.
  enum class PaperForm { kSpecified, kNearest };

  // The expanded output folder, created; empty after a failed expansion or a refusal, which
  // leave gErrorRaised set.
  std::string GetOutputFolder();
  // The output file name: the input's name with "xdw" for its extension, or the expanded
  // rename text. Empty, with gErrorRaised set, after a failed expansion, a name over 240 bytes
  // (status 3 reported) or a refusal.
  std::string GetCreateDwFileName();
  // The paper mode: the first option of optCreateDwPaperSize that is "True"; 1 when none is.
  int PaperSizeMode() const;
  // Sets the paper, fit and zoom of the image vImagePath on the layer's creation options.
  void SetPaperOptions(int vMode, docuworks::DocuWorksClass& vDw, const std::string& vImagePath);
  // The paper name of mode 2: the selected item, or the expanded text for "マクロで指定する".
  std::string GetCreateDwPaperName();
  // The papers of the paper-size file the setting names; 6300 (status 6 set) when it is missing.
  common::StructuredDataPtr LoadPaperSizeFile() const;
  // Chooses the paper (by name, or the nearest of the image's orientation) and sets it.
  void SetUserDefPaperSize(PaperForm vForm, docuworks::DocuWorksClass& vDw,
                           const std::string& vPaperName, const std::string& vImagePath);
  // Sets the zoom that fits the image of vWidth x vHeight (1/100 mm) on the paper, and the
  // paper's size, on the creation options.
  static void SetZoomOfPaper(const settings::PaperSize& vPaper, docuworks::DocuWorksClass& vDw,
                             std::int32_t vWidth, std::int32_t vHeight);
  // Sets the compression of the setting on the creation options.
  void SetCompress(docuworks::DocuWorksClass& vDw) const;
  // Turns every page of the document upright; errors come back as "自動正立処理でエラー...".
  void ExecAutoRotation(const std::string& vXdwPath);
  // An "ERR" message "出力先の<reason>ためDocuWorks文書変換は行いません。 ..." and gErrorRaised.
  void Refuse(const std::string& vReason, const std::string& vWhat, const std::string& vText);

  common::StructuredDataPtr options_;
};

}  // namespace veskolm::engine
