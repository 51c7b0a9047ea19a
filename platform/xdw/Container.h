// A stand-in document, binder or annotation file: one SQLite database, marked with its own
// application id, held wholly in memory while it is worked on. The file's bytes are read into
// it and written from it; nothing touches the file in between.
//
// What it holds (tables):
//   document_info         one row: type (document or binder), version, annotation display,
//                         binder colour and size
//   protection            at most one row: permission bits, comment, full-access verifier
//   page                  position (1..n), size in 1/100 mm as shown, type, resolutions,
//                         compression, rotation, original size and resolutions, colour, and
//                         the page image in its stored encoding ("png", "jpeg", "tiff", ...)
//                         with its pixel size; no image for a blank page
//   page_text, page_word  the page's text, and its words with their boxes (text search)
//   annotation            per page, with a parent for grouped annotations and an order among
//                         siblings; position and size in 1/100 mm; ids are never used twice,
//                         so that the handle of a removed annotation cannot name a new one
//   annotation_attribute  typed attributes of an annotation (number or text)
//   document_attribute    typed attributes (integer, string, date, boolean) in creation order
//   user_attribute        named byte strings
//   original_data         position (1..n), file name, date, bytes
//   binder_member         position (1..n), name, page count, and the member as a whole file
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/xdw/Sqlite.h"
#include "xdwapi.h"

namespace veskolm::platform::xdw {

inline constexpr std::int32_t kApplicationId = 0x56584457;  // "VXDW"
inline constexpr int kSchemaVersion = 1;
// The document format version that the information record reports.
inline constexpr int kDocumentVersion = 9;

struct DocumentSummary {
  int docType = XDW_DT_DOCUMENT;
  int version = kDocumentVersion;
  int showAnnotations = 1;
  int binderColor = 0;
  int binderSize = 0;
};

struct ProtectionRecord {
  int permission = 0;
  std::string comment;
  // PBKDF2 verifier of the full-access password; empty when there is none.
  std::string fullAccessSalt;
  int fullAccessIterations = 0;
  std::string fullAccessVerifier;
};

class Container {
 public:
  static std::unique_ptr<Container> NewDocument();
  static std::unique_ptr<Container> NewBinder(int binderColor, int binderSize);
  // A container from a file's database bytes; XDW_E_BAD_FORMAT when they are not one,
  // XDW_E_NEWER_VERSION when a later format wrote them.
  static std::unique_ptr<Container> FromBytes(const std::string& bytes);
  // Whether bytes begin like a container database (before any further check).
  static bool LooksLikeDatabase(const std::string& bytes);

  std::string ToBytes() const;
  const Database& Db() const { return db_; }

  DocumentSummary Summary() const;
  void SetShowAnnotations(int show);
  bool IsBinder() const { return Summary().docType == XDW_DT_BINDER; }

  std::optional<ProtectionRecord> Protection() const;
  void SetProtection(const ProtectionRecord& protection);

  // Counts of the positioned tables.
  int PageCount() const;
  int OriginalDataCount() const;
  int BinderMemberCount() const;
  // A binder's pages: the sum of its members' pages.
  int BinderPageTotal() const;

 private:
  Container() = default;
  void CreateSchema(int docType, int binderColor, int binderSize);
  void CheckAndNormalize();

  Database db_;
};

}  // namespace veskolm::platform::xdw
