/* The document API stand-in (libxdwapi.so): the XDW_ functions that the wrapper library calls,
 * with their records and result codes. Texts are byte strings in the system's ANSI code page
 * (CP932 unless VESKOLM_CODEPAGE names another); every record begins with its size, which the
 * caller sets and the library checks. Results are 0 on success, a negative HRESULT on failure,
 * and the size of the value for the functions that answer sizes. */
#ifndef VESKOLM_PLATFORM_XDW_XDWAPI_H
#define VESKOLM_PLATFORM_XDW_XDWAPI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Handles are ids in a process-wide table; 0 is never a handle. */
typedef int32_t XDW_DOCUMENT_HANDLE;
typedef int32_t XDW_CREATE_HANDLE;

/* Result codes. */
#define XDW_E_NOT_INSTALLED ((int)0x80040001)
#define XDW_E_INFO_NOT_FOUND ((int)0x80040002)
#define XDW_E_ACCESSDENIED_PROTECTED ((int)0x80040003) /* password or permission refused */
#define XDW_E_INVALID_OPERATION ((int)0x80040004)
#define XDW_E_CANCELED ((int)0x80040005)
#define XDW_E_APPLICATION_FAILED ((int)0x80001156)
#define XDW_E_UNEXPECTED ((int)0x8000FFFF)
#define XDW_E_FILE_NOT_FOUND ((int)0x80070002)
#define XDW_E_ACCESSDENIED ((int)0x80070005)
#define XDW_E_INVALID_HANDLE ((int)0x80070006) /* a stale or foreign handle */
#define XDW_E_BAD_FORMAT ((int)0x8007000B)
#define XDW_E_OUTOFMEMORY ((int)0x8007000E)
#define XDW_E_WRITE_FAULT ((int)0x8007001D)
#define XDW_E_SHARING_VIOLATION ((int)0x80070020) /* another holder has the file open for update */
#define XDW_E_DISK_FULL ((int)0x80070027)
#define XDW_E_FILE_EXISTS ((int)0x80070050)
#define XDW_E_INVALIDARG ((int)0x80070057) /* also: the attribute asked for does not exist */
#define XDW_E_INSUFFICIENT_BUFFER ((int)0x8007007A)
#define XDW_E_INVALID_NAME ((int)0x8007007B)
#define XDW_E_NEWER_VERSION ((int)0x800E0004)

/* Open modes. */
#define XDW_OPEN_READONLY 0
#define XDW_OPEN_UPDATE 1

/* Document types, page types. */
#define XDW_DT_DOCUMENT 0
#define XDW_DT_BINDER 1
#define XDW_PGT_NULL 0
#define XDW_PGT_FROMIMAGE 1
#define XDW_PGT_FROMAPPL 2

/* Permission bits of a protected document; an unprotected one has them all. */
#define XDW_PERM_DOC_EDIT 2
#define XDW_PERM_ANNO_EDIT 4
#define XDW_PERM_PRINT 8
#define XDW_PERM_COPY 16
#define XDW_PERM_ALL (XDW_PERM_DOC_EDIT | XDW_PERM_ANNO_EDIT | XDW_PERM_PRINT | XDW_PERM_COPY)
#define XDW_PROTECT_PSWD 1

/* Document attribute types. */
#define XDW_ATYPE_INT 0
#define XDW_ATYPE_STRING 1
#define XDW_ATYPE_DATE 2
#define XDW_ATYPE_BOOL 3
#define XDW_ATYPE_DELETE 999

/* Attribute succession bits. */
#define XDW_SUCCEED_SUMMARY 1     /* document properties: attributes named "%..." */
#define XDW_SUCCEED_USERDEF 2     /* the user-defined document attributes */
#define XDW_SUCCEED_ANNOTATION 4  /* the annotations, page by page */

/* Installation information items. */
#define XDW_GI_VERSION 1
#define XDW_GI_INSTALLPATH 2
#define XDW_GI_BINPATH 3
#define XDW_GI_OCR_ENABLED 15

/* Phases of the creation from an application file, in the order it passes them. */
#define XDW_CRTP_BEGINNING 1
#define XDW_CRTP_PRINTING 2           /* the application prints the file */
#define XDW_CRTP_PAGE_CREATING 3      /* pages are made (nPage of nTotalPage) */
#define XDW_CRTP_ORIGINAL_APPENDING 4 /* the file is kept as original data */
#define XDW_CRTP_WRITING 5            /* the document is written */
#define XDW_CRTP_FINISHED 8           /* ended: the document is written, or the creation failed */
#define XDW_CRTP_CANCELED 9

typedef struct {
  int nSize; /* 8 */
  int nOption;
} XDW_OPEN_MODE;

/* An open mode with a password: the open password of an encrypted document, or the
 * full-access password of a protected one. */
typedef struct {
  int nSize; /* sizeof(XDW_OPEN_MODE_PASSWORD) */
  int nOption;
  char szPassword[256];
} XDW_OPEN_MODE_PASSWORD;

typedef struct {
  int nSize; /* 40 */
  int nPages;
  int nVersion;
  int nOriginalData;
  int nDocType;
  int nPermission;
  int nShowAnnotations;
  int nDocuments;
  int nBinderColor;
  int nBinderSize;
} XDW_DOCUMENT_INFO;

typedef struct {
  int nSize; /* 32 */
  int nWidth;  /* 1/100 mm, as shown (after rotation) */
  int nHeight;
  int nPageType;
  int nHorRes; /* dpi */
  int nVerRes;
  int nCompressType;
  int nAnnotations;
} XDW_PAGE_INFO;

typedef struct {
  int nSize; /* 60 */
  int nWidth;
  int nHeight;
  int nPageType;
  int nHorRes;
  int nVerRes;
  int nCompressType;
  int nAnnotations;
  int nDegree;
  int nOrgWidth;
  int nOrgHeight;
  int nOrgHorRes;
  int nOrgVerRes;
  int nImageWidth; /* pixels */
  int nImageHeight;
} XDW_PAGE_INFO_EX;

typedef struct {
  int nSize; /* 12 */
  int nColor; /* 0 monochrome, 1 colour, 2 greyscale */
  int nImageDepth;
} XDW_PAGE_COLOR_INFO;

typedef struct {
  int nSize; /* sizeof(XDW_PROTECT_OPTION) */
  int nPermission;
  char szOpenPswd[256];
  char szFullAccessPswd[256];
  char* lpszComment;
} XDW_PROTECT_OPTION;

typedef struct {
  int nSize; /* 268 */
  int nDataSize;
  int32_t nDate; /* seconds since 1970-01-01 00:00:00 UTC */
  char szName[256];
} XDW_ORGDATA_INFO;

typedef struct {
  int nSize; /* 32, or 40 with the last two fields */
  int nFitImage;
  int nCompress;
  int nZoom;
  int nWidth;
  int nHeight;
  int nHorPos;
  int nVerPos;
  int nZoomDetail;
  int nMaxPaperSize;
} XDW_CREATE_OPTION;

typedef struct {
  int nSize; /* 16 */
  int nPhase;
  int nTotalPage;
  int nPage;
} XDW_CREATE_STATUS;

typedef struct {
  int nSize; /* 12 */
  int nBinderColor;
  int nBinderSize;
} XDW_BINDER_INITIAL_DATA;

/* Installation and process. */
int XDW_GetInformation(int nIndex, char* lpszOutputPath, int nDataSize, void* reserved);
int XDW_GetInformationW(int nIndex, uint16_t* lpwszOutput, int nDataSize, void* reserved);
int XDW_Finalize(void* reserved);

/* Documents and pages. */
int XDW_OpenDocumentHandle(const char* lpszFilePath, XDW_DOCUMENT_HANDLE* phDocument,
                           XDW_OPEN_MODE* pOpenMode);
int XDW_OpenDocumentHandleEx(const char* lpszFilePath, XDW_DOCUMENT_HANDLE* phDocument,
                             XDW_OPEN_MODE* pOpenMode);
int XDW_CloseDocumentHandle(XDW_DOCUMENT_HANDLE hDocument, void* reserved);
int XDW_SaveDocument(XDW_DOCUMENT_HANDLE hDocument, void* reserved);
int XDW_GetDocumentInformation(XDW_DOCUMENT_HANDLE hDocument, XDW_DOCUMENT_INFO* pDocumentInfo);
/* pPageInfo points at an XDW_PAGE_INFO or an XDW_PAGE_INFO_EX, told apart by nSize. */
int XDW_GetPageInformation(XDW_DOCUMENT_HANDLE hDocument, int nPage, void* pPageInfo);
int XDW_GetPageColorInformation(XDW_DOCUMENT_HANDLE hDocument, int nPage,
                                XDW_PAGE_COLOR_INFO* pColorInfo, void* reserved);
int XDW_GetPage(XDW_DOCUMENT_HANDLE hDocument, int nPage, const char* lpszOutputPath,
                void* reserved);
int XDW_InsertDocument(XDW_DOCUMENT_HANDLE hDocument, int nPage, const char* lpszInputPath,
                       void* reserved);
int XDW_DeletePage(XDW_DOCUMENT_HANDLE hDocument, int nPage, void* reserved);
int XDW_RotatePage(XDW_DOCUMENT_HANDLE hDocument, int nPage, int nDegree, void* reserved);
int XDW_RotatePageAuto(XDW_DOCUMENT_HANDLE hDocument, int nPage, void* reserved);
int XDW_ReducePageNoise(XDW_DOCUMENT_HANDLE hDocument, int nPage, int nLevel, void* reserved);
int XDW_ProtectDocument(const char* lpszInputPath, const char* lpszOutputPath, int nProtectType,
                        void* pModule, void* reserved);

/* Creation, merging and binders. */
int XDW_CreateXdwFromImageFile(const char* lpszInputPath, const char* lpszOutputPath,
                               XDW_CREATE_OPTION* pOption, void* reserved);
int XDW_CreateXdwFromImagePdfFile(const char* lpszInputPath, const char* lpszOutputPath,
                                  void* reserved);
/* A document from an application file (text, spreadsheet, presentation ...), printed by the
 * office program (LibreOffice; VESKOLM_OFFICE_PROGRAM names another) in the background: each
 * status read moves the creation on and reports its phase, and answers the failure of a
 * creation that finished without a document (XDW_E_APPLICATION_FAILED when the office program
 * failed or could not read the file). Cancel leaves no output; End answers the result (0 when
 * the document was written, XDW_E_CANCELED after a cancel) and cancels a creation still under
 * way. bWithOriginal keeps the file as the document's original data. */
int XDW_BeginCreationFromAppFile(const char* lpszInputPath, const char* lpszOutputPath,
                                 int bWithOriginal, XDW_CREATE_HANDLE* phCreate, void* reserved);
int XDW_GetStatusCreationFromAppFile(XDW_CREATE_HANDLE hCreate, XDW_CREATE_STATUS* pStatus,
                                     void* reserved);
int XDW_EndCreationFromAppFile(XDW_CREATE_HANDLE hCreate, void* reserved);
int XDW_CancelCreationFromAppFile(XDW_CREATE_HANDLE hCreate, void* reserved);
int XDW_MergeXdwFiles(const char** lpszInputPaths, int nFiles, const char* lpszOutputPath,
                      void* reserved);
int XDW_CreateBinder(const char* lpszFilePath, XDW_BINDER_INITIAL_DATA* pInitialData,
                     void* reserved);
int XDW_InsertDocumentToBinder(XDW_DOCUMENT_HANDLE hBinder, int nPosition,
                               const char* lpszInputPath, void* reserved);
int XDW_GetDocumentFromBinder(XDW_DOCUMENT_HANDLE hBinder, int nPosition,
                              const char* lpszOutputPath, void* reserved);
int XDW_DeleteDocumentInBinder(XDW_DOCUMENT_HANDLE hBinder, int nPosition, void* reserved);
int XDW_GetDocumentNameInBinder(XDW_DOCUMENT_HANDLE hBinder, int nPosition, char* lpszName,
                                int nDataSize, void* reserved);
int XDW_GetDocumentInformationInBinder(XDW_DOCUMENT_HANDLE hBinder, int nPosition,
                                       XDW_DOCUMENT_INFO* pDocumentInfo, void* reserved);

/* Attributes and original data. */
int XDW_GetUserAttribute(XDW_DOCUMENT_HANDLE hDocument, const char* lpszAttributeName,
                         void* pData, int nDataSize, void* reserved);
/* pData null (and nDataSize 0) deletes the attribute. */
int XDW_SetUserAttribute(XDW_DOCUMENT_HANDLE hDocument, const char* lpszAttributeName,
                         const void* pData, int nDataSize, void* reserved);
int XDW_GetDocumentAttributeByName(XDW_DOCUMENT_HANDLE hDocument, const char* lpszAttributeName,
                                   int* pnAttributeType, void* pAttributeValue, int nDataSize,
                                   void* reserved);
/* pAttributeValue: an int32 for the integer, date and boolean types, a text for the string
 * type; null, or the type XDW_ATYPE_DELETE, deletes the attribute. */
int XDW_SetDocumentAttribute(XDW_DOCUMENT_HANDLE hDocument, const char* lpszAttributeName,
                             int nAttributeType, const void* pAttributeValue, void* reserved);
int XDW_SucceedAttribute(XDW_DOCUMENT_HANDLE hDocument, const char* lpszFilePath, int nDocument,
                         int nSuccession, void* reserved);
int XDW_GetOriginalDataInformation(XDW_DOCUMENT_HANDLE hDocument, int nOriginalData,
                                   XDW_ORGDATA_INFO* pOriginalDataInfo, void* reserved);
int XDW_GetOriginalData(XDW_DOCUMENT_HANDLE hDocument, int nOriginalData,
                        const char* lpszOutputPath, void* reserved);
int XDW_InsertOriginalData(XDW_DOCUMENT_HANDLE hDocument, int nOriginalData,
                           const char* lpszInputPath, void* reserved);
int XDW_DeleteOriginalData(XDW_DOCUMENT_HANDLE hDocument, int nOriginalData, void* reserved);

#ifdef __cplusplus
}
#endif

/* Page images, OCR, page text and text search. */
#include "xdwapi_image.h"
/* Annotations. */
#include "xdwapi_annotation.h"

#endif
