// DwApi members for OCR, page text and text search. Their backing comes with the OCR build of the
// stand-in; until then each member reports the function as missing.
#include "dwobject/DwApi.h"

namespace veskolm::dwobject {

void DwApi::ApplyOcr(int) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOption(const std::string&, const std::string&, int, int, const std::string&, const std::string&, int, int) {
  FunctionNotAvailable();
}

std::string DwApi::GetPageTextToMemory(int) {
  FunctionNotAvailable();
  return {};
}

void DwApi::ApplyOcrV7(int) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOptionV7(const std::string&, const std::string&, int, const std::string&, const std::string&, int, int, int, const std::string&, const std::string&, int) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOptionV7AddRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOptionV7ClearRect() {
  FunctionNotAvailable();
}

std::string DwApi::FindTextEx(int, const std::string&, int, int, int) {
  FunctionNotAvailable();
  return {};
}

void DwApi::SetOcrTextInfo(int, int, std::int32_t, const std::string&) {
  FunctionNotAvailable();
}

void DwApi::SetOcrTextInfoAddRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  FunctionNotAvailable();
}

void DwApi::SetOcrTextInfoClearRect() {
  FunctionNotAvailable();
}

void DwApi::SetOcrData(int) {
  FunctionNotAvailable();
}

void DwApi::ApplyOcrV9(int) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOptionV9(const std::string&, const std::string&, int, const std::string&, const std::string&, int, int, int, const std::string&, int) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOptionV9AddRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  FunctionNotAvailable();
}

void DwApi::SetOcrOptionV9ClearRect() {
  FunctionNotAvailable();
}

}  // namespace veskolm::dwobject
