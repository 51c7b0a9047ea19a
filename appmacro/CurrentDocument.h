// The document a keyword works on when it names none: the one its caller holds open
// (RefDwFile, the macro step's page loop), else the file being processed (PathFileName), which
// the keyword opens itself for the time of the call. A document the caller holds is the
// caller's to save and close; one opened here is closed again when the keyword ends, saved only
// when the keyword asks.
#pragma once

#include <cstdint>
#include <memory>

#include "appmacro/AppMacroContext.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {

// The document API's open modes.
inline constexpr std::int32_t kOpenReadOnly = 0;
inline constexpr std::int32_t kOpenForUpdate = 1;

class CurrentDocument {
 public:
  // Takes RefDwFile, or opens PathFileName with vOpenMode; raises what opening raises.
  CurrentDocument(const AppMacroContext& vContext, std::int32_t vOpenMode);
  // Closes a document opened here, without saving.
  ~CurrentDocument();
  CurrentDocument(const CurrentDocument&) = delete;
  CurrentDocument& operator=(const CurrentDocument&) = delete;

  docuworks::DocuWorksFileClass* operator->() const { return document_.get(); }
  // Whether the document was opened here rather than handed in.
  bool OpenedHere() const { return opener_ != nullptr; }
  // Saves the document when it was opened here; a document handed in waits for its owner.
  void SaveIfOpenedHere() const;

 private:
  // In this order, so the document is let go before the opener ends and closes it.
  std::unique_ptr<docuworks::DocuWorksClass> opener_;
  std::shared_ptr<docuworks::DocuWorksFileClass> document_;
};

}  // namespace veskolm::appmacro
