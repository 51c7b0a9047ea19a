/* The document API stand-in, annotations: adding them to a page, under a parent annotation or
 * from an annotation file, reading their information and their attributes, moving, resizing
 * and removing them, and showing or hiding all of a document's annotations.
 *
 * Positions and sizes are in 1/100 mm. A top-level annotation is placed on its page; a child's
 * position is relative to its parent's. Annotations of a page, and the children of an
 * annotation, are numbered from 1 in the order in which they were added. Attribute names are
 * the "%" names below; 13 of them hold texts (ANSI code page), the others 32-bit numbers. */
#ifndef VESKOLM_PLATFORM_XDW_XDWAPI_ANNOTATION_H
#define VESKOLM_PLATFORM_XDW_XDWAPI_ANNOTATION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An annotation of an open document; 0 is never one. It stays valid while its document is
 * open and the annotation is there. */
typedef int32_t XDW_ANNOTATION_HANDLE;

/* Annotation kinds. */
#define XDW_AID_TEXT 32785
#define XDW_AID_FUSEN 32794 /* sticky note */
#define XDW_AID_MARKER 32795
#define XDW_AID_OLE 32783
#define XDW_AID_PAGEFORM 32814
#define XDW_AID_STAMP 32819 /* date stamp */
#define XDW_AID_STRAIGHTLINE 32828
#define XDW_AID_RECTANGLE 32829
#define XDW_AID_ARC 32830
#define XDW_AID_BITMAP 32831
#define XDW_AID_POLYGON 32834
#define XDW_AID_CUSTOM 32837
#define XDW_AID_TITLE 32838
#define XDW_AID_GROUP 32839
#define XDW_AID_LINK 49199

/* Attribute value types. */
#define XDW_ATYPE_ANNOTATION_NUMBER 0
#define XDW_ATYPE_ANNOTATION_TEXT 1

/* Display of a document's annotations. */
#define XDW_HIDE_ANNOTATIONS 0
#define XDW_SHOW_ANNOTATIONS 1

/* The head of every initial-data record: its size, the kind it is for, two zeros. */
typedef struct {
  int nSize;
  int nAnnotationType;
  int nReserved1;
  int nReserved2;
} XDW_AA_INITIAL_DATA;

typedef struct {
  XDW_AA_INITIAL_DATA common; /* 24, XDW_AID_RECTANGLE */
  int nWidth;
  int nHeight;
} XDW_AA_RECT_INITIAL_DATA;

typedef struct {
  XDW_AA_INITIAL_DATA common; /* 24, XDW_AID_FUSEN */
  int nWidth;
  int nHeight;
} XDW_AA_FUSEN_INITIAL_DATA;

typedef struct {
  XDW_AA_INITIAL_DATA common; /* 24, XDW_AID_STRAIGHTLINE */
  int nHorVec;
  int nVerVec;
} XDW_AA_STRAIGHTLINE_INITIAL_DATA;

typedef struct {
  XDW_AA_INITIAL_DATA common; /* 272, XDW_AID_BITMAP */
  char szImagePath[256];      /* a bitmap (BMP) file */
} XDW_AA_BITMAP_INITIAL_DATA;

typedef struct {
  int nSize; /* 32 */
  XDW_ANNOTATION_HANDLE handle;
  int nHorPos;
  int nVerPos;
  int nWidth; /* a straight line: its horizontal vector */
  int nHeight; /* a straight line: its vertical vector */
  int nAnnotationType;
  int nChildAnnotations;
} XDW_ANNOTATION_INFO;

/* Adding. pInitialData is null (the kind's defaults) or the kind's initial-data record; a
 * bitmap needs one. The new annotation's handle is written to *phNewAnnotation. */
int XDW_AddAnnotation(XDW_DOCUMENT_HANDLE hDocument, int nAnnotationType, int nPage, int nHorPos,
                      int nVerPos, void* pInitialData, XDW_ANNOTATION_HANDLE* phNewAnnotation,
                      void* reserved);
int XDW_AddAnnotationOnParentAnnotation(XDW_DOCUMENT_HANDLE hDocument,
                                        XDW_ANNOTATION_HANDLE hParentAnnotation,
                                        int nAnnotationType, int nHorPos, int nVerPos,
                                        void* pInitialData,
                                        XDW_ANNOTATION_HANDLE* phNewAnnotation, void* reserved);
/* Pastes top-level annotation nIndex (from 1, over the pages of the annotation file in order)
 * with everything below it: onto page nPage, or under hParentAnnotation when that is not 0. */
int XDW_AddAnnotationFromAnnFile(XDW_DOCUMENT_HANDLE hDocument, const char* lpszAnnFilePath,
                                 int nIndex, int nPage, XDW_ANNOTATION_HANDLE hParentAnnotation,
                                 int nHorPos, int nVerPos,
                                 XDW_ANNOTATION_HANDLE* phNewAnnotation, void* reserved);

/* Reading: annotation nIndex (from 1) of page nPage when hAnnotation is 0, else child nIndex of
 * hAnnotation (nPage is then not used). */
int XDW_GetAnnotationInformation(XDW_DOCUMENT_HANDLE hDocument, int nPage,
                                 XDW_ANNOTATION_HANDLE hAnnotation, int nIndex,
                                 XDW_ANNOTATION_INFO* pAnnotationInfo, void* reserved);
/* The value's size when pAttributeValue is null or nDataSize 0, else the value: a number as
 * four bytes, a text with its NUL. An attribute that was never set reads as 0 or the empty
 * text; a name that is no attribute is XDW_E_INVALIDARG. */
int XDW_GetAnnotationAttribute(XDW_ANNOTATION_HANDLE hAnnotation, const char* lpszAttributeName,
                               char* pAttributeValue, int nDataSize, void* reserved);

/* Changing. pAttributeValue points at an int32 for XDW_ATYPE_ANNOTATION_NUMBER, at a text for
 * XDW_ATYPE_ANNOTATION_TEXT; the type must be the attribute's. nReserved is 0. */
int XDW_SetAnnotationAttribute(XDW_DOCUMENT_HANDLE hDocument, XDW_ANNOTATION_HANDLE hAnnotation,
                               const char* lpszAttributeName, int nAttributeType,
                               char* pAttributeValue, int nReserved, void* reserved);
int XDW_SetAnnotationSize(XDW_DOCUMENT_HANDLE hDocument, XDW_ANNOTATION_HANDLE hAnnotation,
                          int nWidth, int nHeight, void* reserved);
int XDW_SetAnnotationPosition(XDW_DOCUMENT_HANDLE hDocument, XDW_ANNOTATION_HANDLE hAnnotation,
                              int nHorPos, int nVerPos, void* reserved);
/* Removes the annotation with everything below it. */
int XDW_RemoveAnnotation(XDW_DOCUMENT_HANDLE hDocument, XDW_ANNOTATION_HANDLE hAnnotation,
                         void* reserved);
int XDW_ShowOrHideAnnotations(XDW_DOCUMENT_HANDLE hDocument, int nShowAnnotations,
                              void* reserved);

#ifdef __cplusplus
}
#endif

#endif
