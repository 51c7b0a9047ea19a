// DwApi members for annotations. Their document API functions come with the annotation build of
// the stand-in; until then each member reports the function as missing.
#include "dwobject/DwApi.h"

namespace veskolm::dwobject {

void DwApi::AddAnnotation(int, int, int, int) {
  FunctionNotAvailable();
}

void DwApi::SetAnnotationAttribute(const std::string&, int, const std::string&) {
  FunctionNotAvailable();
}

void DwApi::SetAnnotationRect(int, int) {
  FunctionNotAvailable();
}

void DwApi::SetAnnotationBitmap(const std::string&) {
  FunctionNotAvailable();
}

void DwApi::SetAnnotationPosition(int, int) {
  FunctionNotAvailable();
}

void DwApi::SetAnnotationSize(int, int) {
  FunctionNotAvailable();
}

void DwApi::RemoveAnnotation() {
  FunctionNotAvailable();
}

void DwApi::ShowOrHideAnnotations(int) {
  FunctionNotAvailable();
}

void DwApi::GetAnnotationInformation(int, std::int32_t, int) {
  FunctionNotAvailable();
}

std::int32_t DwApi::GetAnnoInfoAnnotationHandle() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetAnnoInfoHorPos() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetAnnoInfoVerPos() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetAnnoInfoWidth() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetAnnoInfoHeight() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetAnnoInfoAnnotationType() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetAnnoInfoChildAnnotations() {
  FunctionNotAvailable();
  return 0;
}

std::string DwApi::GetAnnotationAttribute(const std::string&) {
  FunctionNotAvailable();
  return {};
}

void DwApi::SetAnnotationLine(int, int) {
  FunctionNotAvailable();
}

void DwApi::SetAnnotationFusen(int, int) {
  FunctionNotAvailable();
}

void DwApi::AddAnnotationOnParentAnnotation(int, std::int32_t, int, int) {
  FunctionNotAvailable();
}

void DwApi::AddAnnotationFromAnnFile(const std::string&, int, int, std::int32_t, int, int) {
  FunctionNotAvailable();
}

}  // namespace veskolm::dwobject
