// Exported functions: annotations. Every change needs the annotation-editing permission; an
// annotation handle must name an annotation of the document handle it comes with.
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/imaging/ImageFile.h"
#include "platform/xdw/AnnotationAttributes.h"
#include "platform/xdw/AnnotationHandles.h"
#include "platform/xdw/Annotations.h"
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/LoadedFile.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/ValueAnswer.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"
#include "xdwapi_annotation.h"

using namespace veskolm::platform::xdw;
namespace imaging = veskolm::platform::imaging;

namespace {

// Implements the exported annotation calls on top of the annotation tables and the handle
// registry. Most calls run inside Guard, open the document through DocumentAccess, turn the
// annotation handle into a row id with AnnotationOf, check the arguments and then call the storage
// functions. Both ways of adding a new annotation share Add, which lets Prepare work out size and
// image before the database is touched. Adding and pasting write their rows and obtain the handle
// inside a savepoint, and hand the handle to the caller only after the commit.
constexpr size_t kMaxNameBytes = 255;
// A text attribute is read up to this length, so that an unterminated one cannot run away.
constexpr size_t kMaxTextBytes = 1 << 20;

// Sizes of the kinds added without initial data, in 1/100 mm.
struct DefaultSize {
  int type;
  int width;
  int height;
};
// A kind missing from this table gets kOtherDefaultSize for both sides. The straight line's pair
// is a vector, so its height of 0 makes it horizontal.
constexpr DefaultSize kDefaultSizes[] = {
    {XDW_AID_TEXT, 4000, 700},       {XDW_AID_FUSEN, 5000, 5000},
    {XDW_AID_STAMP, 2000, 2000},     {XDW_AID_STRAIGHTLINE, 5000, 0},
    {XDW_AID_RECTANGLE, 5000, 3000}, {XDW_AID_LINK, 1000, 1000},
};
constexpr int kOtherDefaultSize = 3000;

// The annotation that a handle names, checked against the document of the call.
std::int64_t AnnotationOf(XDW_DOCUMENT_HANDLE documentHandle, OpenDocument& document,
                          XDW_ANNOTATION_HANDLE handle) {
  AnnotationRef ref = FindAnnotationHandle(handle);
  if (ref.document != documentHandle) Fail(XDW_E_INVALID_HANDLE);
  // Removing an annotation does not take its handle out of the registry, so the row must be looked
  // up as well. Without this a handle to a removed annotation would pass.
  if (!FindAnnotation(document.Data(), ref.id)) Fail(XDW_E_INVALID_HANDLE);
  return ref.id;
}

// The head of an initial-data record, checked for its kind and size.
template <typename Record>
const Record& InitialData(const void* data, int type) {
  // `data` must not be null, as the record is read at once; callers check that first. Each record
  // type must begin with the `common` head for the size and kind to be found.
  const auto* record = static_cast<const Record*>(data);
  if (record->common.nSize != static_cast<int>(sizeof(Record)) ||
      record->common.nAnnotationType != type) {
    Fail(XDW_E_INVALIDARG);
  }
  return *record;
}

// A new annotation: its size from the initial data or the kind's default, a bitmap's image.
struct NewAnnotation {
  int width = 0;
  int height = 0;
  std::string bitmap;
};

NewAnnotation Prepare(int type, const void* data) {
  if (!IsAnnotationType(type)) Fail(XDW_E_INVALIDARG);
  NewAnnotation added;
  // Defaults are set for every kind first, so a call without initial data can return them as they
  // are; accepted initial data overwrites them.
  added.width = added.height = kOtherDefaultSize;
  for (const DefaultSize& size : kDefaultSizes) {
    if (size.type == type) {
      added.width = size.width;
      added.height = size.height;
    }
  }
  if (type == XDW_AID_BITMAP) {
    if (!data) Fail(XDW_E_INVALIDARG);
    // Unlike the other kinds, a bitmap cannot be added without initial data, because its image
    // path comes from there.
    const auto& record = InitialData<XDW_AA_BITMAP_INITIAL_DATA>(data, type);
    std::string path = FieldArgument(record.szImagePath, sizeof record.szImagePath);
    if (path.empty()) Fail(XDW_E_INVALIDARG);
    imaging::ImageFileInfo info = WithImagingErrors([&] { return imaging::ReadImageFileInfo(path); });
    // The format is checked from the file's information before the whole file is read, so another
    // image format is refused without loading its contents.
    if (info.format != imaging::ImageFileFormat::kBmp) Fail(XDW_E_INVALIDARG);
    added.bitmap = WithImagingErrors([&] { return imaging::ReadWholeFile(path); });
    // A bitmap stores its resolution per metre; the nearest whole dpi is what it was made with.
    long xres = info.xres >= 1 ? std::lround(info.xres) : imaging::kDefaultResolution;
    // A BMP made at 96 dpi holds 3780 pixels per metre, which comes back as about 96.01, and
    // rounding restores 96. A resolution below 1 is replaced by the default, which also keeps a
    // zero out of the divisions below.
    long yres = info.yres >= 1 ? std::lround(info.yres) : imaging::kDefaultResolution;
    // Converts pixels to 1/100 mm, with 2540 of them to the inch: 600 pixels at 96 dpi give 600 *
    // 2540 / 96 = 15875. Adding 0.5 before the cast rounds to the nearest unit instead of down.
    added.width = static_cast<int>(info.width * 2540.0 / xres + 0.5);
    added.height = static_cast<int>(info.height * 2540.0 / yres + 0.5);
    return added;
  }
  if (!data) return added;
  if (type == XDW_AID_RECTANGLE || type == XDW_AID_FUSEN) {
    // The two records have the same layout.
    const auto& record = InitialData<XDW_AA_RECT_INITIAL_DATA>(data, type);
    if (record.nWidth <= 0 || record.nHeight <= 0) Fail(XDW_E_INVALIDARG);
    added.width = record.nWidth;
    added.height = record.nHeight;
  } else if (type == XDW_AID_STRAIGHTLINE) {
    const auto& record = InitialData<XDW_AA_STRAIGHTLINE_INITIAL_DATA>(data, type);
    // The vector is taken without a range check, since a negative or zero component is a valid
    // direction.
    added.width = record.nHorVec;
    added.height = record.nVerVec;
  } else {
    // The other kinds take no initial data.
    Fail(XDW_E_INVALIDARG);
  }
  return added;
}

int Add(XDW_DOCUMENT_HANDLE handle, XDW_ANNOTATION_HANDLE parentHandle, int type, int page,
        int horPos, int verPos, void* data, XDW_ANNOTATION_HANDLE* newHandle) {
  return Guard([&] {
    if (!newHandle) Fail(XDW_E_INVALIDARG);
    DocumentAccess document(handle);
    document->RequireDocument();
    document->Require(XDW_PERM_ANNO_EDIT);
    std::optional<std::int64_t> parent;
    if (parentHandle != 0) parent = AnnotationOf(handle, *document, parentHandle);
    // Runs before the savepoint, so a wrong kind, bad initial data or an unreadable image fails
    // before any row is written.
    NewAnnotation added = Prepare(type, data);
    Container& c = document->Data();
    Savepoint change(c.Db());
    std::int64_t id =
        InsertAnnotation(c, page, parent, type, horPos, verPos, added.width, added.height);
    // The image is stored inside the same savepoint as the row, so the two are committed together.
    // Only the bitmap kind fills it.
    if (!added.bitmap.empty()) SetBitmapImage(c, id, added.bitmap);
    XDW_ANNOTATION_HANDLE created = AnnotationHandleOf(handle, id);
    change.Commit();
    *newHandle = created;
    return 0;
  });
}

}  // namespace

extern "C" {

int XDW_AddAnnotation(XDW_DOCUMENT_HANDLE handle, int type, int page, int horPos, int verPos,
                      void* data, XDW_ANNOTATION_HANDLE* newHandle, void*) {
  return Add(handle, 0, type, page, horPos, verPos, data, newHandle);
}

int XDW_AddAnnotationOnParentAnnotation(XDW_DOCUMENT_HANDLE handle, XDW_ANNOTATION_HANDLE parent,
                                        int type, int horPos, int verPos, void* data,
                                        XDW_ANNOTATION_HANDLE* newHandle, void*) {
  // Add takes a parent handle of 0 to mean a top-level annotation, so 0 has to be refused here;
  // otherwise the call would go on to look for page 0.
  if (parent == 0) return XDW_E_INVALIDARG;
  return Add(handle, parent, type, 0, horPos, verPos, data, newHandle);
}

int XDW_AddAnnotationFromAnnFile(XDW_DOCUMENT_HANDLE handle, const char* annFilePath, int index,
                                 int page, XDW_ANNOTATION_HANDLE parentHandle, int horPos,
                                 int verPos, XDW_ANNOTATION_HANDLE* newHandle, void*) {
  return Guard([&] {
    if (!newHandle) Fail(XDW_E_INVALIDARG);
    DocumentAccess document(handle);
    std::string path = PathArgument(annFilePath);
    document->RequireDocument();
    document->Require(XDW_PERM_ANNO_EDIT);
    std::optional<std::int64_t> parent;
    if (parentHandle != 0) parent = AnnotationOf(handle, *document, parentHandle);
    LoadedFile source = LoadFile(path);
    if (source.container->IsBinder()) Fail(XDW_E_INVALIDARG);
    // Two permissions are involved: editing annotations in the target, checked above, and copying
    // from the source file.
    source.Require(XDW_PERM_COPY);
    std::int64_t sourceId = NthAnnotationOfFile(*source.container, index);
    Container& c = document->Data();
    Savepoint change(c.Db());
    // `page` counts only when there is no parent; under a parent the copy goes on the parent's
    // page.
    std::int64_t id = PasteAnnotation(c, page, parent, horPos, verPos, *source.container, sourceId);
    XDW_ANNOTATION_HANDLE created = AnnotationHandleOf(handle, id);
    change.Commit();
    *newHandle = created;
    return 0;
  });
}

int XDW_GetAnnotationInformation(XDW_DOCUMENT_HANDLE handle, int page,
                                 XDW_ANNOTATION_HANDLE parentHandle, int index,
                                 XDW_ANNOTATION_INFO* info, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    if (!info || info->nSize != static_cast<int>(sizeof(XDW_ANNOTATION_INFO))) {
      Fail(XDW_E_INVALIDARG);
    }
    document->RequireDocument();
    const Container& c = document->Data();
    std::int64_t id = 0;
    if (parentHandle == 0) {
      // The page matters only for top-level annotations. With a parent handle it is neither
      // checked nor used, as the parent already fixes the page.
      CheckPosition(page, c.PageCount());
      id = NthTopLevelAnnotation(c, page, index);
    } else {
      id = NthChildAnnotation(c, AnnotationOf(handle, *document, parentHandle), index);
    }
    AnnotationRow row = *FindAnnotation(c, id);
    // The answer is built in a local record and copied out at the end, so a failure on the way
    // leaves the caller's record untouched.
    XDW_ANNOTATION_INFO read{};
    read.nSize = info->nSize;
    read.handle = AnnotationHandleOf(handle, id);
    read.nHorPos = row.horPos;
    read.nVerPos = row.verPos;
    read.nWidth = row.width;
    read.nHeight = row.height;
    read.nAnnotationType = row.type;
    read.nChildAnnotations = ChildAnnotationCount(c, id);
    *info = read;
    return 0;
  });
}

int XDW_GetAnnotationAttribute(XDW_ANNOTATION_HANDLE annotation, const char* name, char* value,
                               int size, void*) {
  return Guard([&] {
    // This call gets no document handle, so the document is taken from the registry entry. The row
    // is checked only after that document has been opened, since the entry alone does not prove
    // the annotation still exists.
    AnnotationRef ref = FindAnnotationHandle(annotation);
    DocumentAccess document(ref.document);
    if (!FindAnnotation(document->Data(), ref.id)) Fail(XDW_E_INVALID_HANDLE);
    std::string key = TextArgument(name, kMaxNameBytes);
    AnnotationAttributeValue read = GetAnnotationAttribute(document->Data(), ref.id, key);
    std::string bytes;
    if (read.isText) {
      bytes = Utf8ToAnsi(read.text);
      // The ending NUL is part of the answer, so the size handed to AnswerValue includes it: an
      // empty text is one byte, while a number is four.
      bytes.push_back('\0');
    } else {
      bytes.assign(reinterpret_cast<const char*>(&read.number), sizeof read.number);
    }
    return AnswerValue(bytes, value, size);
  });
}

int XDW_SetAnnotationAttribute(XDW_DOCUMENT_HANDLE handle, XDW_ANNOTATION_HANDLE annotation,
                               const char* name, int type, char* value, int, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::int64_t id = AnnotationOf(handle, *document, annotation);
    std::string key = TextArgument(name, kMaxNameBytes);
    if (!value) Fail(XDW_E_INVALIDARG);
    AnnotationAttributeValue written;
    if (type == XDW_ATYPE_ANNOTATION_TEXT) {
      written.isText = true;
      written.text = TextArgument(value, kMaxTextBytes, true);
    } else if (type == XDW_ATYPE_ANNOTATION_NUMBER) {
      // The number arrives as raw bytes behind a char pointer, so `value` must point to at least
      // four readable bytes. Copying them avoids relying on its alignment.
      std::memcpy(&written.number, value, sizeof written.number);
    } else {
      Fail(XDW_E_INVALIDARG);
    }
    document->Require(XDW_PERM_ANNO_EDIT);
    SetAnnotationAttribute(document->Data(), id, key, written);
    return 0;
  });
}

int XDW_SetAnnotationSize(XDW_DOCUMENT_HANDLE handle, XDW_ANNOTATION_HANDLE annotation, int width,
                          int height, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::int64_t id = AnnotationOf(handle, *document, annotation);
    // AnnotationOf has just found this row through the same document access, which is why the
    // result is used below without checking for an empty one.
    const auto stored = FindAnnotation(document->Data(), id);
    // A straight line's size is its vector, which may point any way. Elsewhere a side given as
    // 0 keeps its size: a caller that knows only the side it changes (a width set on an
    // annotation it has just added) would otherwise have its change refused.
    if (stored->type != XDW_AID_STRAIGHTLINE) {
      if (width < 0 || height < 0) Fail(XDW_E_INVALIDARG);
      // A text annotation of 4000 by 700 given width 3000 and height 0 becomes 3000 by 700. If
      // both are 0, the stored size is written back unchanged.
      if (width == 0) width = stored->width;
      if (height == 0) height = stored->height;
    }
    document->Require(XDW_PERM_ANNO_EDIT);
    ResizeAnnotation(document->Data(), id, width, height);
    return 0;
  });
}

int XDW_SetAnnotationPosition(XDW_DOCUMENT_HANDLE handle, XDW_ANNOTATION_HANDLE annotation,
                              int horPos, int verPos, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::int64_t id = AnnotationOf(handle, *document, annotation);
    document->Require(XDW_PERM_ANNO_EDIT);
    MoveAnnotation(document->Data(), id, horPos, verPos);
    return 0;
  });
}

int XDW_RemoveAnnotation(XDW_DOCUMENT_HANDLE handle, XDW_ANNOTATION_HANDLE annotation, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::int64_t id = AnnotationOf(handle, *document, annotation);
    document->Require(XDW_PERM_ANNO_EDIT);
    DeleteAnnotation(document->Data(), id);
    return 0;
  });
}

int XDW_ShowOrHideAnnotations(XDW_DOCUMENT_HANDLE handle, int show, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    // Only the two named constants are accepted, so no other number reaches the stored setting.
    if (show != XDW_HIDE_ANNOTATIONS && show != XDW_SHOW_ANNOTATIONS) Fail(XDW_E_INVALIDARG);
    document->Data().SetShowAnnotations(show);
    return 0;
  });
}

}  // extern "C"
