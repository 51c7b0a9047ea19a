// xdwtool: makes and looks inside stand-in document files, for test fixtures and for people.
//   xdwtool create <out.xdw> [--pages N] [--size WxH] [--dpi N]   blank pages, size in mm
//   xdwtool binder <out.xbd> <document.xdw>...                    a binder of documents
//   xdwtool image <out.xdw> <image> [--fit F] [--compress C] [--paper WxH] [--zoom N]
//                                       a document from a TIFF, JPEG, BMP or PNG image, or from
//                                       an image PDF; F and C are the creation keywords (FIT,
//                                       FITDEF, USERDEF, USERDEF_FIT; NORMAL, LOSSLESS ...),
//                                       paper in mm, zoom in percent
//   xdwtool list <file> [--password-stdin]                         what the file holds
// A password is read from standard input, never from the command line.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/imaging/ImageFile.h"
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/BlankDocument.h"
#include "platform/xdw/DocumentInformation.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/ImageDocument.h"
#include "platform/xdw/LoadedFile.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

namespace {

// Turns a command line into work on document containers. main takes off the command word and
// passes the remaining arguments to one handler, which checks them, then builds a file or loads
// one and prints its contents. A handler answers 0, or 2 with the usage text for bad arguments;
// deeper failures travel as exceptions to main, which reports them and answers 1. Sizes typed in
// millimetres are multiplied by 100, since the containers count in 1/100 mm.
int Usage() {
  std::fputs(
      "usage: xdwtool create <out.xdw> [--pages N] [--size WxH] [--dpi N]  (size in mm)\n"
      "       xdwtool binder <out.xbd> <document.xdw>...\n"
      "       xdwtool image <out.xdw> <image> [--fit F] [--compress C] [--paper WxH] [--zoom N]\n"
      "       xdwtool list <file> [--password-stdin]\n",
      stderr);
  return 2;
}

// Accepts whole numbers from 1 to 100000 and leaves value untouched otherwise. Trailing characters
// are refused because the end pointer must reach the terminator: "12mm" stops at the first m. A
// number too long for strtol comes back clamped and fails the range test.
bool ParseInt(const std::string& text, int& value) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n <= 0 || n > 100000) return false;
  value = static_cast<int>(n);
  return true;
}

int Create(const std::vector<std::string>& args) {
  // Without options the result is one A4 portrait page, 210 x 297 mm at 200 dpi.
  int pages = 1, widthMm = 210, heightMm = 297, dpi = 200;
  // After the output path, options come as name and value, hence the step of two. A name without a
  // value ends in the usage text, and the last of a repeated option wins.
  for (size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[i + 1];
    if (args[i] == "--pages") {
      if (!ParseInt(value, pages)) return Usage();
    } else if (args[i] == "--dpi") {
      if (!ParseInt(value, dpi)) return Usage();
    } else if (args[i] == "--size") {
      // "100x150" splits at the first x into 100 and 150; with "100x150x2" the second half is
      // "150x2", which ParseInt refuses.
      auto x = value.find('x');
      if (x == std::string::npos || !ParseInt(value.substr(0, x), widthMm) ||
          !ParseInt(value.substr(x + 1), heightMm)) {
        return Usage();
      }
    } else {
      return Usage();
    }
  }
  // 210 mm becomes 21000. ParseInt's upper limit keeps the product at 10,000,000 or less, well
  // inside an int.
  CreateBlankDocument(args[0], pages, widthMm * 100, heightMm * 100, dpi);
  return 0;
}

// A creation keyword's code, as the wrapper maps it; -1 for none of them.
int KeywordCode(const std::string& keyword, const std::vector<std::pair<const char*, int>>& table) {
  for (const auto& [name, code] : table) {
    // The comparison is by content and case, so "fit" is not found. Callers must test for a
    // negative result, not for zero, because FITDEF and NORMAL have the valid code 0.
    if (keyword == name) return code;
  }
  return -1;
}

int FromImage(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  CreationOptions options;
  options.fit = XDW_CREATE_FITDEF;
  for (size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[i + 1];
    if (args[i] == "--fit") {
      options.fit = KeywordCode(value, {{"FITDEF", XDW_CREATE_FITDEF}, {"FIT", XDW_CREATE_FIT},
                                        {"USERDEF", XDW_CREATE_USERDEF}, {"USERDEF_FIT", XDW_CREATE_USERDEF_FIT}});
      if (options.fit < 0) return Usage();
    } else if (args[i] == "--compress") {
      options.compress = KeywordCode(value, {{"NORMAL", XDW_COMPRESS_NORMAL}, {"LOSSLESS", XDW_COMPRESS_LOSSLESS},
                                             {"HIGHQUALITY", XDW_COMPRESS_HIGHQUALITY},
                                             {"HIGHCOMPRESS", XDW_COMPRESS_HIGHCOMPRESS},
                                             {"MRC_NORMAL", XDW_COMPRESS_MRC_NORMAL},
                                             {"MRC_HIGHQUALITY", XDW_COMPRESS_MRC_HIGHQUALITY},
                                             {"MRC_HIGHCOMPRESS", XDW_COMPRESS_MRC_HIGHCOMPRESS}});
      if (options.compress < 0) return Usage();
    } else if (args[i] == "--paper") {
      auto x = value.find('x');
      int width = 0, height = 0;
      // Both halves are parsed into locals first, so the options receive a paper size only when
      // width and height are both valid.
      if (x == std::string::npos || !ParseInt(value.substr(0, x), width) || !ParseInt(value.substr(x + 1), height)) {
        return Usage();
      }
      options.width = width * 100;
      options.height = height * 100;
    } else if (args[i] == "--zoom") {
      if (!ParseInt(value, options.zoom)) return Usage();
    } else {
      return Usage();
    }
  }
  // An existing output is refused before the image is read or converted.
  if (PathExists(args[0])) Fail(XDW_E_FILE_EXISTS);
  // The content decides between PDF and image, not the file's extension. This read serves
  // detection only, as both converters get the path. The creation options go to the image branch
  // alone; for a PDF they are checked but have no effect.
  const bool pdf = veskolm::platform::imaging::DetectImageFileFormat(ReadWholeFile(args[1])) ==
                   veskolm::platform::imaging::ImageFileFormat::kPdf;
  auto document = pdf ? DocumentFromImagePdf(args[1]) : DocumentFromImageFile(args[1], options);
  WriteNewFile(args[0], document->ToBytes());
  return 0;
}

// Collects the members in memory, in command-line order, and writes the binder only after the last
// one was accepted, so a member that fails to load leaves no half-filled output.
int Binder(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  auto binder = Container::NewBinder(0, 0);
  int position = 1;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string bytes = ReadWholeFile(args[i]);
    // Loading, without a password, serves to learn the member's kind and page count; what is
    // stored below is the file's own bytes, not a re-serialised container.
    LoadedFile member = LoadBytes(bytes, nullptr);
    // Members must be documents: a binder inside a binder is refused.
    if (member.container->IsBinder()) Fail(XDW_E_INVALID_OPERATION);
    // The member's name is the file name without its directory and last extension: "in/a.b.xdw"
    // gives "a.b". Without a slash, npos + 1 wraps to 0 and keeps the whole path; without a dot,
    // the length npos keeps the whole name.
    std::string name = args[i].substr(args[i].find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    Statement(binder->Db(),
              "INSERT INTO binder_member(position, name, pages, data) VALUES (?, ?, ?, ?)")
        .Bind(1, position++)
        .BindText(2, name)
        .Bind(3, member.container->PageCount())
        .BindBlob(4, bytes)
        .Run();
  }
  WriteNewFile(args[0], binder->ToBytes());
  return 0;
}

// Prints in three passes: the page records, then the texts, then the annotations with their
// attributes. The later passes join on the page's id but show its position, the number used in the
// first pass.
void ListPages(const Container& c) {
  for (int page = 1; page <= c.PageCount(); ++page) {
    PageRecord p = ReadPage(c, page);
    std::printf("page %d: %d x %d (1/100 mm), type %d, %d x %d dpi, rotation %d, colour %d/%d bit",
                page, p.width, p.height, p.pageType, p.horRes, p.verRes, p.degree, p.color,
                p.imageDepth);
    if (!p.imageEncoding.empty()) {
      std::printf(", image %s %d x %d px (%zu bytes)", p.imageEncoding.c_str(), p.imageWidth,
                  p.imageHeight, p.image.size());
    }
    std::printf(", %d annotation(s)\n", TopLevelAnnotationCount(c, page));
  }
  Statement text(c.Db(),
                 "SELECT p.position, t.text FROM page_text t JOIN page p ON p.id = t.page_id "
                 "ORDER BY p.position");
  while (text.Step()) std::printf("text of page %d: %s\n", text.Int(0), text.Text(1).c_str());
  // The IS NOT NULL term is 0 for top-level annotations and 1 for children, so each page lists its
  // top-level ones first, then the children grouped by parent, in seq order within each group.
  Statement annotations(c.Db(),
                        "SELECT p.position, a.id, a.parent_id, a.type, a.hor_pos, a.ver_pos, "
                        "a.width, a.height FROM annotation a JOIN page p ON p.id = a.page_id "
                        "ORDER BY p.position, a.parent_id IS NOT NULL, a.parent_id, a.seq");
  // An image kept with an annotation shows as its size.
  Statement attributes(c.Db(),
                       "SELECT name, CASE WHEN typeof(value) = 'blob' THEN length(value) || ' bytes' "
                       "ELSE value END FROM annotation_attribute WHERE annotation_id = ? ORDER BY name");
  while (annotations.Step()) {
    // The temporary string behind c_str() lives until the printf call ends. Moving that pointer
    // into a variable beforehand would leave it dangling.
    std::printf("annotation %lld on page %d%s: type %d at %d,%d size %d x %d\n",
                static_cast<long long>(annotations.Int64(1)), annotations.Int(0),
                annotations.IsNull(2) ? ""
                                      : (" under " + std::to_string(annotations.Int64(2))).c_str(),
                annotations.Int(3), annotations.Int(4), annotations.Int(5), annotations.Int(6),
                annotations.Int(7));
    // One prepared statement serves all annotations. It has to be reset before the next id is
    // bound, since SQLite refuses to bind to a statement that is still being stepped.
    attributes.Reset();
    attributes.Bind(1, annotations.Int64(1));
    while (attributes.Step()) {
      std::printf("  %s = %s\n", attributes.Text(0).c_str(), attributes.Text(1).c_str());
    }
  }
}

int List(const std::vector<std::string>& args) {
  std::string password;
  bool withPassword = false;
  if (args.size() == 2 && args[1] == "--password-stdin") {
    // getline drops the newline, so the password is the line's text alone.
    std::getline(std::cin, password);
    withPassword = true;
  } else if (args.size() != 1) {
    return Usage();
  }
  // A null pointer means that no password was given; an empty input line still passes a password,
  // the empty one.
  LoadedFile file = LoadFile(args[0], withPassword ? &password : nullptr);
  const Container& c = *file.container;
  XDW_DOCUMENT_INFO info{};
  FillDocumentInformation(file, &info);
  std::printf("%s, version %d, %d page(s), permission %d%s, annotations %s\n",
              info.nDocType == XDW_DT_BINDER ? "binder" : "document", info.nVersion, info.nPages,
              info.nPermission, file.seal ? ", encrypted" : "",
              info.nShowAnnotations ? "shown" : "hidden");
  // Only the presence of a full-access password is shown, never its verifier.
  if (auto protection = c.Protection()) {
    std::printf("protected: permission %d, comment \"%s\"%s\n", protection->permission,
                protection->comment.c_str(),
                protection->fullAccessVerifier.empty() ? "" : ", with a full-access password");
  }
  // A binder lists its members instead of pages. length(data) lets the database answer the size,
  // so no member's content is fetched. The attributes and original data further down are listed
  // for both kinds.
  if (c.IsBinder()) {
    Statement members(c.Db(), "SELECT position, name, pages, length(data) FROM binder_member ORDER BY position");
    while (members.Step()) {
      std::printf("document %d: %s, %d page(s), %lld bytes\n", members.Int(0),
                  members.Text(1).c_str(), members.Int(2), static_cast<long long>(members.Int64(3)));
    }
  } else {
    ListPages(c);
  }
  Statement attributes(c.Db(), "SELECT name, type, value FROM document_attribute ORDER BY seq");
  while (attributes.Step()) {
    // Indexed by the XDW_ATYPE_ codes 0 to 3, so the order of the names must follow them. A stored
    // type outside that range prints as "?" instead of reading past the table.
    static const char* const kTypes[] = {"integer", "string", "date", "boolean"};
    int type = attributes.Int(1);
    std::printf("attribute %s (%s) = %s\n", attributes.Text(0).c_str(),
                type >= 0 && type <= 3 ? kTypes[type] : "?", attributes.Text(2).c_str());
  }
  Statement users(c.Db(), "SELECT name, value FROM user_attribute ORDER BY name");
  while (users.Step()) {
    std::string value = users.Blob(1);
    // Values are raw bytes that may end in a NUL. One such NUL is dropped before the conversion
    // from the ANSI code page, so "ab" stored as three bytes converts as two.
    if (!value.empty() && value.back() == '\0') value.pop_back();
    std::printf("user attribute %s = %s\n", users.Text(0).c_str(), AnsiToUtf8(value).c_str());
  }
  Statement data(c.Db(), "SELECT position, name, date, length(data) FROM original_data ORDER BY position");
  while (data.Step()) {
    // printf does not convert its arguments, so the 64-bit values are cast to exactly the type
    // that %lld expects.
    std::printf("original data %d: %s, %lld bytes, date %lld\n", data.Int(0), data.Text(1).c_str(),
                static_cast<long long>(data.Int64(3)), static_cast<long long>(data.Int64(2)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Requires the command and at least one argument, so args[0] still exists for every handler once
  // the command is erased.
  if (args.size() < 2) return Usage();
  std::string command = args[0];
  args.erase(args.begin());
  try {
    if (command == "create") return Create(args);
    if (command == "binder") return Binder(args);
    if (command == "image") return FromImage(args);
    if (command == "list") return List(args);
  } catch (const XdwError& e) {
    // XdwError has to be caught ahead of its base std::exception, because its what() is a fixed
    // text and the code would be lost. An existing output, for example, prints 0x80070050.
    std::fprintf(stderr, "xdwtool: error 0x%08X\n", static_cast<unsigned>(e.Code()));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xdwtool: %s\n", e.what());
    return 1;
  }
  // Reached only when the command word matched none of the four.
  return Usage();
}
