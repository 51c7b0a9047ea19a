// Exported functions: the original data of a document (files kept inside it), counted from 1.

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/OriginalData.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

extern "C" {

// Fills a local record and assigns it to the caller's only at the end, so a failed call leaves
// *info as it was.
int XDW_GetOriginalDataInformation(XDW_DOCUMENT_HANDLE handle, int number, XDW_ORGDATA_INFO* info,
                                   void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    if (!info || info->nSize != static_cast<int>(sizeof(XDW_ORGDATA_INFO))) Fail(XDW_E_INVALIDARG);
    document->RequireDocument();
    Container& c = document->Data();
    CheckPosition(number, c.OriginalDataCount());
    // Asks the database for the length alone, so the data itself need not be fetched to report its
    // size.
    Statement stmt(c.Db(), "SELECT length(data), date, name FROM original_data WHERE position = ?");
    stmt.Bind(1, number);
    if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
    XDW_ORGDATA_INFO out{};
    out.nSize = info->nSize;
    // The record's fields are narrower than the 64-bit values read, so both are clamped instead of
    // wrapping: data of 3,000,000,000 bytes is reported as 2147483647.
    out.nDataSize = static_cast<int>(std::min<std::int64_t>(stmt.Int64(0), INT_MAX));
    out.nDate = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stmt.Int64(1), INT32_MIN, INT32_MAX));
    if (!CopyToField(Utf8ToAnsi(stmt.Text(2)), out.szName, sizeof out.szName)) Fail(XDW_E_BAD_FORMAT);
    *info = out;
    return 0;
  });
}

int XDW_GetOriginalData(XDW_DOCUMENT_HANDLE handle, int number, const char* outputPath, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string output = PathArgument(outputPath);
    document->RequireDocument();
    // Taking the data out needs the copy permission, while XDW_GetOriginalDataInformation demands
    // none for size, date and name.
    document->Require(XDW_PERM_COPY);
    Container& c = document->Data();
    CheckPosition(number, c.OriginalDataCount());
    Statement stmt(c.Db(), "SELECT data FROM original_data WHERE position = ?");
    stmt.Bind(1, number);
    if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
    WriteNewFile(output, stmt.Blob(0));
    return 0;
  });
}

int XDW_InsertOriginalData(XDW_DOCUMENT_HANDLE handle, int number, const char* inputPath, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string input = PathArgument(inputPath);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    Container& c = document->Data();
    // One past the count is allowed and means appending: with two entries, 1 to 3 are accepted.
    CheckPosition(number, c.OriginalDataCount() + 1);
    // The file is read before InsertOriginalData starts, so an unreadable input fails with the
    // document unchanged.
    InsertOriginalData(c, number, ReadOriginalFile(input));
    return 0;
  });
}

int XDW_DeleteOriginalData(XDW_DOCUMENT_HANDLE handle, int number, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    Container& c = document->Data();
    CheckPosition(number, c.OriginalDataCount());
    // Deletion and renumbering belong together: the other functions look entries up by position
    // and expect 1 to the count without gaps.
    Savepoint change(c.Db());
    // The row must go before the others move up. Deleting 2 of 1, 2, 3 leaves 1 and 3, and the
    // update turns 3 into 2; in the opposite order the old 3 would already carry position 2 and be
    // deleted too.
    Statement(c.Db(), "DELETE FROM original_data WHERE position = ?").Bind(1, number).Run();
    Statement(c.Db(), "UPDATE original_data SET position = position - 1 WHERE position > ?")
        .Bind(1, number)
        .Run();
    change.Commit();
    return 0;
  });
}

}  // extern "C"
