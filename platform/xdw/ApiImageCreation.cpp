// Exported functions: new documents from image files and image PDF files. The output must not
// exist yet; the file appears only when it has been written whole.
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/ImageDocument.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

extern "C" {

int XDW_CreateXdwFromImageFile(const char* inputPath, const char* outputPath, XDW_CREATE_OPTION* option, void*) {
  return Guard([&] {
    const std::string input = PathArgument(inputPath);
    const std::string output = PathArgument(outputPath);
    const CreationOptions options = CreationOptionsOf(option);
    if (PathExists(output)) Fail(XDW_E_FILE_EXISTS);
    WriteNewFile(output, DocumentFromImageFile(input, options)->ToBytes());
    return 0;
  });
}

int XDW_CreateXdwFromImagePdfFile(const char* inputPath, const char* outputPath, void*) {
  return Guard([&] {
    const std::string input = PathArgument(inputPath);
    const std::string output = PathArgument(outputPath);
    if (PathExists(output)) Fail(XDW_E_FILE_EXISTS);
    WriteNewFile(output, DocumentFromImagePdf(input)->ToBytes());
    return 0;
  });
}

}  // extern "C"
