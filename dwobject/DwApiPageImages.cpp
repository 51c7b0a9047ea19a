// DwApi members for page images and image files. Their backing comes with the image build of the
// stand-in; until then each member reports the function as missing.
#include "dwobject/DwApi.h"

namespace veskolm::dwobject {

void DwApi::SetImageTiff(const std::string&, int) {
  FunctionNotAvailable();
}

void DwApi::SetImageJpeg(const std::string&) {
  FunctionNotAvailable();
}

void DwApi::ConvertPageToImageFile(int, const std::string&, int, int, const std::string&) {
  FunctionNotAvailable();
}

void DwApi::ConvertPageToImageFileEx(int, const std::string&, int, int, int, int, int, int) {
  FunctionNotAvailable();
}

std::int32_t DwApi::ConvertPageToImageHandle(int, int, int) {
  FunctionNotAvailable();
  return 0;
}

void DwApi::GlobalFree(std::int32_t) {
  FunctionNotAvailable();
}

int DwApi::GetBitmapWidth() {
  FunctionNotAvailable();
  return 0;
}

int DwApi::GetBitmapHeight() {
  FunctionNotAvailable();
  return 0;
}

void DwApi::ConvertPageToThumbnailImageFile(int, const std::string&) {
  FunctionNotAvailable();
}

void DwApi::SetImagePdf(const std::string&, const std::string&, int) {
  FunctionNotAvailable();
}

void DwApi::GetImageInformation(const std::string&) {
  FunctionNotAvailable();
}

std::int32_t DwApi::GetImageInfoWidth() {
  FunctionNotAvailable();
  return 0;
}

std::int32_t DwApi::GetImageInfoHeight() {
  FunctionNotAvailable();
  return 0;
}

float DwApi::GetImageInfoHorizontalResolution() {
  FunctionNotAvailable();
  return 0;
}

float DwApi::GetImageInfoVerticalResolution() {
  FunctionNotAvailable();
  return 0;
}

}  // namespace veskolm::dwobject
