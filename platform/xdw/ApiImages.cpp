// Exported functions: pages written to image files and rendered to bitmaps in memory, and the
// memory of those bitmaps.
#include <vector>

#include "platform/imaging/Dib.h"
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/GlobalMemory.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/PageExport.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"
#include "xdwapi_image.h"

using namespace veskolm::platform::xdw;
namespace imaging = veskolm::platform::imaging;

namespace {

// The compression and last page of a detail record; a record never filled (size 0) gives the
// defaults, any other size than the record's own is refused.
struct Details {
  // The defaults for a missing or unfilled record. A last page of 0 stands for no range, so only
  // the requested page is exported.
  int compress = 0;
  int lastPage = 0;
};

// The type decides which record the pointer is cast to, so it must be the type the caller filled
// the record for. The fields are read only after the size has matched.
Details DetailsOf(int type, const void* record) {
  Details details;
  // A DIB has no detail record, so a pointer passed along with that type is ignored without being
  // read.
  if (!record || type == XDW_IMAGE_DIB) return details;
  // Each kind of record begins with its size as an int, so it can be read before the kind is
  // looked at.
  const int size = *static_cast<const int*>(record);
  if (size == 0) return details;
  switch (type) {
    case XDW_IMAGE_TIFF: {
      const auto* tiff = static_cast<const XDW_IMAGE_OPTION_TIFF*>(record);
      if (size != static_cast<int>(sizeof(XDW_IMAGE_OPTION_TIFF))) Fail(XDW_E_INVALIDARG);
      details.compress = tiff->nCompress;
      details.lastPage = tiff->nEndOfMultiPages;
      break;
    }
    // JPEG has no last page in its record, so lastPage stays 0 and a single page is exported.
    case XDW_IMAGE_JPEG: {
      if (size != static_cast<int>(sizeof(XDW_IMAGE_OPTION_JPEG))) Fail(XDW_E_INVALIDARG);
      details.compress = static_cast<const XDW_IMAGE_OPTION_JPEG*>(record)->nCompress;
      break;
    }
    case XDW_IMAGE_PDF: {
      const auto* pdf = static_cast<const XDW_IMAGE_OPTION_PDF*>(record);
      if (size != static_cast<int>(sizeof(XDW_IMAGE_OPTION_PDF))) Fail(XDW_E_INVALIDARG);
      details.compress = pdf->nCompress;
      details.lastPage = pdf->nEndOfMultiPages;
      break;
    }
    default:
      Fail(XDW_E_INVALIDARG);
  }
  return details;
}

// The common path of page bitmaps and thumbnails. It reports errors through Fail, so it has to be
// called inside Guard. The handle is cleared first and set only at the end, so a failure leaves
// the caller with 0.
int Render(XDW_DOCUMENT_HANDLE handle, int page, XDW_HGLOBAL* dib, bool thumbnail, int dpi, int color) {
  if (!dib) Fail(XDW_E_INVALIDARG);
  *dib = 0;
  DocumentAccess document(handle);
  document->RequireDocument();
  document->Require(XDW_PERM_COPY);
  const PageRecord record = ReadPage(document->Data(), page);
  // A thumbnail is made from the page record alone; dpi and color matter only for the full
  // rendering.
  const imaging::Image image = thumbnail ? RenderThumbnail(record) : RenderPageForExport(record, dpi, color);
  *dib = AllocateGlobal(WithImagingErrors([&] { return imaging::EncodeDib(image); }));
  return 0;
}

}  // namespace

extern "C" {

int XDW_ConvertPageToImageFile(XDW_DOCUMENT_HANDLE handle, int page, const char* outputPath,
                               XDW_IMAGE_OPTION_EX* option) {
  return Guard([&] {
    DocumentAccess document(handle);
    const std::string output = PathArgument(outputPath);
    if (!option || option->nSize != XDW_SIZE_IMAGE_OPTION_EX) Fail(XDW_E_INVALIDARG);
    // The two comparisons cover the types only as long as their constants run without gaps from
    // DIB to PDF.
    if (option->nImageType < XDW_IMAGE_DIB || option->nImageType > XDW_IMAGE_PDF) Fail(XDW_E_INVALIDARG);
    // Must follow the type check, since the type chooses how the detail pointer is read.
    const Details details = DetailsOf(option->nImageType, option->pDetailOption);
    document->RequireDocument();
    document->Require(XDW_PERM_COPY);
    const int count = document->Data().PageCount();
    CheckPosition(page, count);
    // Mended: a range whose last page lies before its first is refused instead of giving a
    // file of the first page alone.
    int last = page;
    // Page 2 with a last page of 4 exports pages 2, 3 and 4; a last page equal to the first
    // exports just that one.
    if (details.lastPage != 0) {
      if (details.lastPage < page) Fail(XDW_E_INVALIDARG);
      CheckPosition(details.lastPage, count);
      last = details.lastPage;
    }
    // The conflict is found before any page is rendered, so a refused combination costs no
    // rendering.
    if (option->nImageType == XDW_IMAGE_TIFF && details.compress == XDW_COMPRESS_G4 &&
        option->nColor != XDW_IMAGE_MONO) {
      Fail(XDW_E_INVALIDARG);  // G4 holds black and white only
    }
    // The images of the whole range are held in memory until the file is written. A page that
    // fails to render therefore leaves no file, but a long range at a high resolution needs memory
    // for all its pages at once.
    std::vector<imaging::Image> images;
    for (int p = page; p <= last; ++p) {
      images.push_back(RenderPageForExport(ReadPage(document->Data(), p), option->nDpi, option->nColor));
    }
    WriteExportFile(images, output, {option->nImageType, details.compress});
    return 0;
  });
}

int XDW_ConvertPageToImageHandle(XDW_DOCUMENT_HANDLE handle, int page, XDW_HGLOBAL* dib,
                                 XDW_IMAGE_OPTION* option) {
  return Guard([&] {
    // Cleared here as well as in Render, because a refused option returns before Render is
    // reached. A null dib is passed over here and refused there.
    if (dib) *dib = 0;
    if (!option || option->nSize != static_cast<int>(sizeof(XDW_IMAGE_OPTION))) Fail(XDW_E_INVALIDARG);
    return Render(handle, page, dib, false, option->nDpi, option->nColor);
  });
}

// The two zeros fill the dpi and color parameters, which a thumbnail does not use.
int XDW_GetThumbnailImageHandle(XDW_DOCUMENT_HANDLE handle, int page, XDW_HGLOBAL* dib, void*) {
  return Guard([&] { return Render(handle, page, dib, true, 0, 0); });
}

// LockGlobal gives a read-only pointer, and the cast only fits it to the exported signature.
void* XDW_GlobalLock(XDW_HGLOBAL memory, size_t* size) {
  return const_cast<void*>(LockGlobal(memory, size));
}

// Only looks the handle up to tell a known one from an unknown one. The memory is not released
// here; that takes XDW_GlobalFree.
int XDW_GlobalUnlock(XDW_HGLOBAL memory) { return LockGlobal(memory, nullptr) ? 0 : XDW_E_INVALID_HANDLE; }

// Answers like the Windows function GlobalFree: 0 means freed, and the handle itself comes back on
// failure. Callers must not read the result as an XDW error code.
XDW_HGLOBAL XDW_GlobalFree(XDW_HGLOBAL memory) { return FreeGlobal(memory) ? 0 : memory; }

}  // extern "C"
