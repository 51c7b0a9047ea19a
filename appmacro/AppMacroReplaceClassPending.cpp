// Handlers of the keyword families that are not built yet. Each answers status 8 naming its
// keyword, so a settings text that uses one reports it and goes on. A family that is built
// moves its handlers from here into its own AppMacroReplaceClass<Family>.cpp.
#include "appmacro/AppMacroReplaceClass.h"

namespace veskolm::appmacro {

// Recognition results
std::string AppMacroReplaceClass::ReplaceData(const std::string& vString, const std::string&) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecSetPData(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ReplaceSymbolPosition(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ReplaceSymbolAngle(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ReplaceSymbolInfo(const std::string& vString, const std::string&) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ReplaceSymbolConcatenation(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ReplaceFileTo(const std::string& vString, const std::string&) {
  return KeywordNotAvailable(vString);
}

// Mail, QR bitmaps, queued moves
std::string AppMacroReplaceClass::CreateQrBitmap(const std::string& vString) {
  return KeywordNotAvailable(vString);
}

// Page information and paper sizes
std::string AppMacroReplaceClass::ExecGetPageInformation(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetPageColorInformation(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetPaperSize(const std::string& vString) {
  return KeywordNotAvailable(vString);
}

// Binders
std::string AppMacroReplaceClass::ExecCreateBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecInsertDocumentToBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetPagesOfAllDocumentsInBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetNamesOfAllDocumentsInBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetDocumentFromBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetAllDocumentsFromBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecDeleteDocumentInBinder(const std::string& vString) {
  return KeywordNotAvailable(vString);
}

// Protection, insertion, image information, creation results
std::string AppMacroReplaceClass::ExecProtectDocument(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetCreateDwResult(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecInsertDocument(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetImageInfomation(const std::string& vString) {
  return KeywordNotAvailable(vString);
}

// Annotation display and copies, attribute copies, text positions
std::string AppMacroReplaceClass::ExecShowAndHideAnnotation(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecCopyAnnotation(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecCopyAttribute(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetTextPosition(const std::string& vString) {
  return KeywordNotAvailable(vString);
}

// Saving and original data
std::string AppMacroReplaceClass::ExecSaveDocument(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetCountOfOriginalData(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetNameOfOriginalData(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecGetOriginalData(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecInsertOriginalData(const std::string& vString) {
  return KeywordNotAvailable(vString);
}
std::string AppMacroReplaceClass::ExecDeleteOriginalData(const std::string& vString) {
  return KeywordNotAvailable(vString);
}

}  // namespace veskolm::appmacro
