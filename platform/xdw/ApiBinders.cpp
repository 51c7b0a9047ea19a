// Exported functions: binders (each member a whole document file kept inside, counted from 1)
// and the merging of files into one new document.
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/DocumentInformation.h"
#include "platform/xdw/DocumentPages.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

namespace {

// Shared by the functions that extract a member and describe it. The result is the whole member
// file as bytes, ready to be written out or given to LoadBytes.
std::string MemberData(const Container& binder, int position) {
  CheckPosition(position, binder.BinderMemberCount());
  Statement stmt(binder.Db(), "SELECT data FROM binder_member WHERE position = ?");
  stmt.Bind(1, position);
  if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
  return stmt.Blob(0);
}

}  // namespace

extern "C" {

// Without initial data the binder gets 0 for both color and size. With it, nSize must match the
// record exactly before the other fields are read.
int XDW_CreateBinder(const char* filePath, XDW_BINDER_INITIAL_DATA* initialData, void*) {
  return Guard([&] {
    std::string path = PathArgument(filePath);
    int color = 0, size = 0;
    if (initialData) {
      if (initialData->nSize != static_cast<int>(sizeof(XDW_BINDER_INITIAL_DATA))) {
        Fail(XDW_E_INVALIDARG);
      }
      color = initialData->nBinderColor;
      size = initialData->nBinderSize;
    }
    WriteNewFile(path, Container::NewBinder(color, size)->ToBytes());
    return 0;
  });
}

int XDW_InsertDocumentToBinder(XDW_DOCUMENT_HANDLE handle, int position, const char* inputPath,
                               void*) {
  return Guard([&] {
    DocumentAccess binder(handle);
    std::string input = PathArgument(inputPath);
    binder->RequireBinder();
    binder->Require(XDW_PERM_DOC_EDIT);
    Container& c = binder->Data();
    // One past the last member is allowed here and means append: with 3 members, positions 1 to 4
    // are accepted.
    CheckPosition(position, c.BinderMemberCount() + 1);
    // The member is kept as the file it was, protection and all.
    std::string bytes = ReadWholeFile(input);
    // The file is parsed only to learn its kind and page count, while the bytes read above are
    // what is stored. Reading once ensures that the stored member is the very content that was
    // checked.
    LoadedFile member = LoadBytes(bytes, nullptr);
    // Binders do not nest: the functions that read a member treat it as a document with pages of
    // its own.
    if (member.container->IsBinder()) Fail(XDW_E_INVALID_OPERATION);
    // The member is named after the file without folder or last extension, so "report.xdw" becomes
    // "report".
    std::string name = std::filesystem::path(input).stem().string();
    Savepoint change(c.Db());
    // Room is made before the insert, or two rows would share a position. Inserting at 2 among 3
    // members moves 2 and 3 to 3 and 4, which leaves 2 free. The savepoint holds both steps
    // together.
    Statement(c.Db(), "UPDATE binder_member SET position = position + 1 WHERE position >= ?")
        .Bind(1, position)
        .Run();
    Statement(c.Db(), "INSERT INTO binder_member(position, name, pages, data) VALUES (?, ?, ?, ?)")
        .Bind(1, position)
        .BindText(2, name)
        .Bind(3, member.container->PageCount())
        .BindBlob(4, bytes)
        .Run();
    change.Commit();
    return 0;
  });
}

// The stored bytes are written unchanged, with no parsing or rebuilding, so whatever protection
// the member had goes along with it.
int XDW_GetDocumentFromBinder(XDW_DOCUMENT_HANDLE handle, int position, const char* outputPath,
                              void*) {
  return Guard([&] {
    DocumentAccess binder(handle);
    std::string output = PathArgument(outputPath);
    binder->RequireBinder();
    binder->Require(XDW_PERM_COPY);
    WriteNewFile(output, MemberData(binder->Data(), position));
    return 0;
  });
}

int XDW_DeleteDocumentInBinder(XDW_DOCUMENT_HANDLE handle, int position, void*) {
  return Guard([&] {
    DocumentAccess binder(handle);
    binder->RequireBinder();
    binder->Require(XDW_PERM_DOC_EDIT);
    Container& c = binder->Data();
    CheckPosition(position, c.BinderMemberCount());
    Savepoint change(c.Db());
    // The row must go before the others close up. Were the shift done first, the next member would
    // land on this position and be deleted as well.
    Statement(c.Db(), "DELETE FROM binder_member WHERE position = ?").Bind(1, position).Run();
    // Closes the gap so that positions keep running from 1 without holes: deleting 2 of 4 members
    // turns 3 and 4 into 2 and 3.
    Statement(c.Db(), "UPDATE binder_member SET position = position - 1 WHERE position > ?")
        .Bind(1, position)
        .Run();
    change.Commit();
    return 0;
  });
}

int XDW_GetDocumentNameInBinder(XDW_DOCUMENT_HANDLE handle, int position, char* name, int size,
                                void*) {
  return Guard([&] {
    DocumentAccess binder(handle);
    binder->RequireBinder();
    Container& c = binder->Data();
    CheckPosition(position, c.BinderMemberCount());
    Statement stmt(c.Db(), "SELECT name FROM binder_member WHERE position = ?");
    stmt.Bind(1, position);
    if (!stmt.Step()) Fail(XDW_E_INVALIDARG);
    std::string text = Utf8ToAnsi(stmt.Text(0));
    // Keeps the length plus its terminator within an int, which is the type of both the answer and
    // the caller's size.
    if (text.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) Fail(XDW_E_BAD_FORMAT);
    // The size counts the terminator and is measured on the ANSI text, so a name of 6 bytes needs
    // 7.
    int needed = static_cast<int>(text.size() + 1);
    // A null name or a size of zero or less is a question for the size, not an error.
    if (!name || size <= 0) return needed;
    // A buffer that is too small is refused before anything is copied, so the caller never gets a
    // shortened name.
    if (size < needed) Fail(XDW_E_INSUFFICIENT_BUFFER);
    std::memcpy(name, text.c_str(), text.size() + 1);
    return needed;
  });
}

// The member is loaded from its stored bytes and described like a file of its own, so the record
// tells of the member and not of the binder around it.
int XDW_GetDocumentInformationInBinder(XDW_DOCUMENT_HANDLE handle, int position,
                                       XDW_DOCUMENT_INFO* info, void*) {
  return Guard([&] {
    DocumentAccess binder(handle);
    if (!info || info->nSize != static_cast<int>(sizeof(XDW_DOCUMENT_INFO))) Fail(XDW_E_INVALIDARG);
    binder->RequireBinder();
    LoadedFile member = LoadBytes(MemberData(binder->Data(), position), nullptr);
    FillDocumentInformation(member, info);
    return 0;
  });
}

// The pages follow the order of the input paths. The output is written after the last input has
// been merged, so a failing input leaves no partial file behind.
int XDW_MergeXdwFiles(const char** inputPaths, int files, const char* outputPath, void*) {
  return Guard([&] {
    if (!inputPaths || files <= 0) Fail(XDW_E_INVALIDARG);
    std::string output = PathArgument(outputPath);
    std::vector<std::string> inputs;
    for (int i = 0; i < files; ++i) inputs.push_back(PathArgument(inputPaths[i]));
    // Asked early to spare the work of loading and merging when the output could not be written
    // anyway.
    if (PathExists(output)) Fail(XDW_E_FILE_EXISTS);
    auto merged = Container::NewDocument();
    for (const std::string& input : inputs) {
      LoadedFile source = LoadFile(input);
      // One past the current count appends: when the inputs so far gave 3 pages, the next one
      // starts at page 4.
      InsertPagesOf(*merged, merged->PageCount() + 1, source);
    }
    WriteNewFile(output, merged->ToBytes());
    return 0;
  });
}

}  // extern "C"
