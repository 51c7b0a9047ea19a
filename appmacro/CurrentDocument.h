// The document a DocuWorks keyword works on: the one the caller holds open for the file, or
// else the current file opened for the time of one keyword (for update unless the keyword only
// reads). What the keyword opened it closes again when it ends, saved only where the keyword
// asks for it; a document the caller holds is neither saved nor closed here, its holder does
// both.
#pragma once

#include <cstdint>
#include <memory>

#include "appmacro/AppMacroContext.h"

namespace veskolm::docuworks {
class DocuWorksClass;
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::appmacro {

// The document API's open modes.
inline constexpr std::int32_t kOpenReadOnly = 0;
inline constexpr std::int32_t kOpenForUpdate = 1;

class CurrentDocument {
 public:
  // RefDwFile of the context when it is set; otherwise opens PathFileName in vOpenMode, passing
  // on the layer's 6300 errors (a missing file, one that is no document, one in use).
  explicit CurrentDocument(const AppMacroContext& vContext,
                           std::int32_t vOpenMode = kOpenForUpdate);
  // Closes a document opened here without saving it.
  ~CurrentDocument();
  CurrentDocument(const CurrentDocument&) = delete;
  CurrentDocument& operator=(const CurrentDocument&) = delete;

  docuworks::DocuWorksFileClass* operator->() const { return document_.get(); }
  docuworks::DocuWorksFileClass& operator*() const { return *document_; }
  // Whether this object opened the document (the caller held none).
  bool OpenedHere() const { return opener_ != nullptr; }
  // Writes the changes of a document opened here; a held document is left to its holder.
  // Raises the layer's "SaveDocument : ..." error.
  void SaveIfOpenedHere() const;

 private:
  // In this order, so the document is let go before the opener ends and closes it.
  std::unique_ptr<docuworks::DocuWorksClass> opener_;
  std::shared_ptr<docuworks::DocuWorksFileClass> document_;
};

}  // namespace veskolm::appmacro
