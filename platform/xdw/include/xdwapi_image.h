/* The document API stand-in, page images and text: rendering pages to image files and to
 * bitmaps in memory, OCR with its three option records, OCR text, page text and text search.
 * Records begin with their size; the records that hold pointers are told apart by the size
 * values of the original 32-bit API (given with each), which the caller sets and the library
 * checks, since their real sizes coincide on 64-bit systems. */
#ifndef VESKOLM_PLATFORM_XDW_XDWAPI_IMAGE_H
#define VESKOLM_PLATFORM_XDW_XDWAPI_IMAGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A block of memory handed out by the library (a rendered bitmap): an id of a process-wide
 * table, 0 for none. Read it with XDW_GlobalLock/XDW_GlobalUnlock, free it with
 * XDW_GlobalFree. */
typedef int32_t XDW_HGLOBAL;
/* A running text search; 0 when there is no (further) hit. */
typedef int32_t XDW_FOUND_HANDLE;

typedef struct {
  int left;
  int top;
  int right;
  int bottom;
} XDW_RECT;

/* Image kinds, colours and compressions of page exports and page images. */
#define XDW_IMAGE_DIB 0
#define XDW_IMAGE_TIFF 1
#define XDW_IMAGE_JPEG 2
#define XDW_IMAGE_PDF 3
#define XDW_IMAGE_MONO 0
#define XDW_IMAGE_COLOR 1
#define XDW_IMAGE_MONO_HIGHQUALITY 2 /* greyscale */
#define XDW_COMPRESS_NORMAL 0
#define XDW_COMPRESS_LOSSLESS 1
#define XDW_COMPRESS_HIGHQUALITY 2
#define XDW_COMPRESS_HIGHCOMPRESS 3
#define XDW_COMPRESS_NOCOMPRESS 4
#define XDW_COMPRESS_JPEG 5
#define XDW_COMPRESS_PACKBITS 6
#define XDW_COMPRESS_G4 7
#define XDW_COMPRESS_MRC_NORMAL 8
#define XDW_COMPRESS_MRC_HIGHQUALITY 9
#define XDW_COMPRESS_MRC_HIGHCOMPRESS 10

/* Creation fits and largest papers (XDW_CREATE_OPTION). */
#define XDW_CREATE_FITDEF 0
#define XDW_CREATE_FIT 1
#define XDW_CREATE_USERDEF 2
#define XDW_CREATE_USERDEF_FIT 3
#define XDW_CREATE_FITDEF_DIVIDEBMP 4
#define XDW_CREATE_CENTER 0
#define XDW_CREATE_LEFT 1
#define XDW_CREATE_TOP 1
#define XDW_CREATE_RIGHT 2
#define XDW_CREATE_BOTTOM 2
#define XDW_CREATE_DEFAULT_SIZE 0
#define XDW_CREATE_A3_SIZE 1
#define XDW_CREATE_2A0_SIZE 2

typedef struct {
  int nSize; /* 12 */
  int nDpi;  /* 10 to 600 */
  int nColor;
} XDW_IMAGE_OPTION;

#define XDW_SIZE_IMAGE_OPTION_EX 20
typedef struct {
  int nSize; /* XDW_SIZE_IMAGE_OPTION_EX */
  int nDpi;
  int nColor;
  int nImageType;
  void* pDetailOption; /* the TIFF, JPEG or PDF record, or null */
} XDW_IMAGE_OPTION_EX;

/* A detail record whose size is 0 (never filled) counts as all defaults. */
typedef struct {
  int nSize; /* 12 */
  int nCompress; /* NOCOMPRESS, PACKBITS, JPEG or G4 */
  int nEndOfMultiPages; /* 0: the one page; else the last page of the range */
} XDW_IMAGE_OPTION_TIFF;

typedef struct {
  int nSize; /* 8 */
  int nCompress; /* NORMAL, HIGHQUALITY or HIGHCOMPRESS */
} XDW_IMAGE_OPTION_JPEG;

typedef struct {
  int nSize; /* 16 */
  int nCompress;
  int nConvertMethod;
  int nEndOfMultiPages;
} XDW_IMAGE_OPTION_PDF;

/* OCR. Area rectangles are in 1/100 mm of the page as shown. */
#define XDW_OCR_ENGINE_DEFAULT 1
#define XDW_SIZE_OCR_OPTION_V5 36
#define XDW_SIZE_OCR_OPTION_V7 60
#define XDW_SIZE_OCR_OPTION_V9 52
#define XDW_OCR_LANGUAGE_AUTO (-1)
#define XDW_OCR_LANGUAGE_JAPANESE 0
#define XDW_OCR_LANGUAGE_ENGLISH 1
#define XDW_OCR_MULTIPLELANGUAGES_ENGLISH 0x02
#define XDW_OCR_MULTIPLELANGUAGES_JAPANESE 0x40
#define XDW_OCR_COLUMN_AUTO 0
#define XDW_OCR_COLUMN_HORIZONTAL_SINGLE 1
#define XDW_OCR_COLUMN_HORIZONTAL_MULTI 2
#define XDW_OCR_COLUMN_VERTICAL_SINGLE 3
#define XDW_OCR_COLUMN_VERTICAL_MULTI 4
#define XDW_OCR_NOISEREDUCTION_NONE 0
#define XDW_OCR_NOISEREDUCTION_NORMAL 1
#define XDW_OCR_NOISEREDUCTION_WEAK 2
#define XDW_OCR_NOISEREDUCTION_STRONG 3

typedef struct {
  int nSize; /* XDW_SIZE_OCR_OPTION_V5 */
  int nNoiseReduction;
  int nLanguage;
  int nInsertSpaceCharacter;
  int nJapaneseKnowledgeProcessing;
  int nForm;
  int nColumn;
  int nDisplayProcess;
  int nAutoDeskew;
} XDW_OCR_OPTION_V5;

typedef struct {
  int nSize; /* XDW_SIZE_OCR_OPTION_V7 */
  int nNoiseReduction;
  int nLanguage;
  int nInsertSpaceCharacter;
  int nJapaneseKnowledgeProcessing;
  int nForm;
  int nColumn;
  int nDisplayProcess;
  int nAutoDeskew;
  unsigned int nAreaNum;
  XDW_RECT** pAreaRects; /* a cell holding the address of the first area */
  int nPriority;
  int nEngineLevel;
  int nLanguageMixedRate;
  int nHalfSizeChar;
} XDW_OCR_OPTION_V7;

typedef struct {
  int nSize; /* XDW_SIZE_OCR_OPTION_V9 */
  int nNoiseReduction;
  int nLanguage; /* XDW_OCR_MULTIPLELANGUAGES_ bits */
  int nInsertSpaceCharacter;
  int nForm;
  int nColumn;
  int nDisplayProcess;
  int nAutoDeskew;
  unsigned int nAreaNum;
  XDW_RECT** pAreaRects;
  int nPriority;
  int nEngineLevel;
  int nHalfSizeChar;
} XDW_OCR_OPTION_V9;

/* OCR text written to a page: its lines (separated by CR LF) with one rectangle per line.
 * With nWidth and nHeight above 0 the rectangles are in a grid of that size laid over the
 * page; otherwise in 1/100 mm of the page as shown. */
#define XDW_SIZE_OCR_TEXTINFO 28
typedef struct {
  int nSize; /* XDW_SIZE_OCR_TEXTINFO */
  int nWidth;
  int nHeight;
  int32_t lCharset;
  char* lpszText;
  int nLineRect;
  XDW_RECT* pLineRect;
} XDW_OCR_TEXTINFO;

/* Text search. */
#define XDW_FTO_IGNORECASE 2
#define XDW_FTO_IGNOREWIDTH 4
#define XDW_FTO_IGNOREHIRAKATA 8
typedef struct {
  int nSize; /* 16 */
  int nFlags;
  int nReserved1;
  int nReserved2;
} XDW_FIND_TEXT_OPTION;

/* Page images. */
int XDW_ConvertPageToImageFile(XDW_DOCUMENT_HANDLE hDocument, int nPage, const char* lpszOutputPath,
                               XDW_IMAGE_OPTION_EX* pImageOption);
int XDW_ConvertPageToImageHandle(XDW_DOCUMENT_HANDLE hDocument, int nPage, XDW_HGLOBAL* phDIB,
                                 XDW_IMAGE_OPTION* pImageOption);
int XDW_GetThumbnailImageHandle(XDW_DOCUMENT_HANDLE hDocument, int nPage, XDW_HGLOBAL* phDIB,
                                void* reserved);

/* The memory of a handed-out bitmap: its address and size (null for an unknown handle), valid
 * until XDW_GlobalUnlock; XDW_GlobalFree returns 0, or the handle when it is unknown. */
void* XDW_GlobalLock(XDW_HGLOBAL hMem, size_t* pSize);
int XDW_GlobalUnlock(XDW_HGLOBAL hMem);
XDW_HGLOBAL XDW_GlobalFree(XDW_HGLOBAL hMem);

/* OCR and page text. pOption is one of the three OCR records. */
int XDW_ApplyOcr(XDW_DOCUMENT_HANDLE hDocument, int nPage, int nOcrEngine, void* pOption,
                 void* reserved);
int XDW_SetOcrData(XDW_DOCUMENT_HANDLE hDocument, int nPage, XDW_OCR_TEXTINFO* pData,
                   void* reserved);
/* The page text in the ANSI code page; the result is its size with the NUL (0 without text). */
int XDW_GetPageTextToMemory(XDW_DOCUMENT_HANDLE hDocument, int nPage, char* lpszValue,
                            int nDataSize, void* reserved);

/* Text search: the handle walks the hits; XDW_FindNext sets it to 0 after the last one and
 * frees it. Rectangles are in 1/100 mm of the page as shown, numbered from 1. */
int XDW_FindTextInPage(XDW_DOCUMENT_HANDLE hDocument, int nPage, const char* lpszText,
                       XDW_FIND_TEXT_OPTION* pOption, XDW_FOUND_HANDLE* pFoundHandle,
                       void* reserved);
int XDW_FindNext(XDW_FOUND_HANDLE* pFoundHandle, void* reserved);
int XDW_GetNumberOfRectsInFoundObject(XDW_FOUND_HANDLE hFound, void* reserved);
int XDW_GetRectInFoundObject(XDW_FOUND_HANDLE hFound, int nRect, XDW_RECT* pRect, int* pnStatus,
                             void* reserved);
int XDW_CloseFoundHandle(XDW_FOUND_HANDLE hFound);

#ifdef __cplusplus
}
#endif

#endif
