// The current document of the DocuWorks keywords: held by the caller or opened for one keyword.
#include "appmacro/CurrentDocument.h"

#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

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
