// The document a keyword works on.
#include "appmacro/CurrentDocument.h"

namespace veskolm::appmacro {

CurrentDocument::CurrentDocument(const AppMacroContext& vContext, std::int32_t vOpenMode)
    : document_(vContext.RefDwFile) {
  if (document_) return;
  opener_ = std::make_unique<docuworks::DocuWorksClass>();
  document_ = opener_->OpenXdw(vContext.PathFileName, vOpenMode);
}

CurrentDocument::~CurrentDocument() = default;

void CurrentDocument::SaveIfOpenedHere() const {
  if (OpenedHere()) document_->SaveDocument();
}

}  // namespace veskolm::appmacro
