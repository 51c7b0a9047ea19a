// Exported functions: user attributes, document attributes and their succession from another
// file. A missing attribute is XDW_E_INVALIDARG, which callers read as "absent"; reads answer
// the value's size when asked without a buffer.
#include <cstring>
#include <limits>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/Attributes.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/ValueAnswer.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

namespace {

// One limit serves user attribute and document attribute names alike, since the get and set
// functions below all pass it to TextArgument.
constexpr size_t kMaxNameBytes = 255;
// A string attribute is read up to this length, so that an unterminated one cannot run away.
constexpr size_t kMaxTextBytes = 1 << 20;

}  // namespace

extern "C" {

// The bytes go to AnswerValue just as GetUserAttribute returned them. Unlike the string case of
// XDW_GetDocumentAttributeByName, no terminator is appended, so the size reported is that of the
// value alone.
int XDW_GetUserAttribute(XDW_DOCUMENT_HANDLE handle, const char* name, void* data, int size, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    auto value = GetUserAttribute(document->Data(), TextArgument(name, kMaxNameBytes));
    if (!value) Fail(XDW_E_INVALIDARG);
    return AnswerValue(*value, data, size);
  });
}

// A null data with size 0 deletes the attribute, while a non-null data with size 0 stores an empty
// value. The two must stay apart, because an empty attribute is still present.
int XDW_SetUserAttribute(XDW_DOCUMENT_HANDLE handle, const char* name, const void* data, int size,
                         void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string key = TextArgument(name, kMaxNameBytes);
    // A negative size has to stop here: the cast to size_t below would turn -1 into a huge length.
    // A null data with size 4 is refused too, so a forgotten buffer is not taken for a deletion.
    if (size < 0 || (size > 0 && !data)) Fail(XDW_E_INVALIDARG);
    document->Require(XDW_PERM_DOC_EDIT);
    if (!data) {
      DeleteUserAttribute(document->Data(), key);
    } else {
      SetUserAttribute(document->Data(),
                       key, std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
    }
    return 0;
  });
}

// The type is optional and is written before the value is answered. A caller can therefore ask
// without a buffer and learn both the type and the size in one call.
int XDW_GetDocumentAttributeByName(XDW_DOCUMENT_HANDLE handle, const char* name, int* type,
                                   void* value, int size, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    auto attribute = GetDocumentAttribute(document->Data(), TextArgument(name, kMaxNameBytes));
    if (!attribute) Fail(XDW_E_INVALIDARG);
    if (type) *type = attribute->type;
    std::string bytes;
    // Text is turned to ANSI first and its terminator counts as part of the value, so "abc"
    // answers 4 bytes. The size has to be taken after the conversion, as the UTF-8 form can differ
    // in length.
    if (attribute->type == XDW_ATYPE_STRING) {
      bytes = Utf8ToAnsi(attribute->text);
      bytes.push_back('\0');
    } else {
      // Every other type is answered as the memory of the number itself, so the caller reads it
      // back as an integer of that same width.
      bytes.assign(reinterpret_cast<const char*>(&attribute->number), sizeof attribute->number);
    }
    return AnswerValue(bytes, value, size);
  });
}

// Deletion has two forms, XDW_ATYPE_DELETE or a null value of a known type. The type is checked
// first, so a null value with an unknown type is refused and deletes nothing.
int XDW_SetDocumentAttribute(XDW_DOCUMENT_HANDLE handle, const char* name, int type,
                             const void* value, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string key = TextArgument(name, kMaxNameBytes);
    if (type != XDW_ATYPE_INT && type != XDW_ATYPE_STRING && type != XDW_ATYPE_DATE &&
        type != XDW_ATYPE_BOOL && type != XDW_ATYPE_DELETE) {
      Fail(XDW_E_INVALIDARG);
    }
    document->Require(XDW_PERM_DOC_EDIT);
    if (type == XDW_ATYPE_DELETE || !value) {
      DeleteDocumentAttribute(document->Data(), key);
      return 0;
    }
    DocumentAttribute attribute;
    attribute.type = type;
    if (type == XDW_ATYPE_STRING) {
      attribute.text = TextArgument(static_cast<const char*>(value), kMaxTextBytes, true);
    } else {
      // The caller must supply as many bytes as the number has, since no size is passed. Copying
      // by bytes also spares the untyped pointer from having to be aligned.
      std::memcpy(&attribute.number, value, sizeof attribute.number);
    }
    SetDocumentAttribute(document->Data(), key, attribute);
    return 0;
  });
}

// The target needs the edit permission and the source the copy permission. All checks on both
// files come before the first write to the target.
int XDW_SucceedAttribute(XDW_DOCUMENT_HANDLE handle, const char* path, int documentNumber,
                         int succession, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string sourcePath = PathArgument(path);
    constexpr int kKnown = XDW_SUCCEED_SUMMARY | XDW_SUCCEED_USERDEF | XDW_SUCCEED_ANNOTATION;
    // At least one known kind must be asked for: zero, a negative value or a bit outside the three
    // kinds is refused, even when it comes together with known ones.
    if (succession <= 0 || (succession & ~kKnown) != 0) Fail(XDW_E_INVALIDARG);
    document->Require(XDW_PERM_DOC_EDIT);
    // Annotations belong to pages, so this kind alone demands a document as target, and the
    // annotation permission on top of the edit permission.
    if (succession & XDW_SUCCEED_ANNOTATION) {
      document->RequireDocument();
      document->Require(XDW_PERM_ANNO_EDIT);
    }
    LoadedFile source = LoadFile(sourcePath);
    source.Require(XDW_PERM_COPY);
    if (source.container->IsBinder()) {
      CheckPosition(documentNumber, source.container->BinderMemberCount());
      Statement member(source.container->Db(), "SELECT data FROM binder_member WHERE position = ?");
      member.Bind(1, documentNumber);
      if (!member.Step()) Fail(XDW_E_INVALIDARG);
      source = LoadBytes(member.Blob(0), nullptr);
      // The member has its own protection, kept when it was put into the binder, so the permission
      // of the binder does not stand in for that of the member.
      source.Require(XDW_PERM_COPY);
    } else if (documentNumber != 1) {
      Fail(XDW_E_INVALIDARG);
    }
    Container& target = document->Data();
    // Both copies form one change, committed after the last of them has returned.
    Savepoint change(target.Db());
    CopyDocumentAttributes(target, *source.container, succession & XDW_SUCCEED_SUMMARY,
                           succession & XDW_SUCCEED_USERDEF);
    if ((succession & XDW_SUCCEED_ANNOTATION) && !source.container->IsBinder()) {
      CopyAnnotationsByPosition(target, *source.container);
    }
    change.Commit();
    return 0;
  });
}

}  // extern "C"
