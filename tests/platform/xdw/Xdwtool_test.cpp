// xdwtool, run as people and fixtures run it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "StandInSupport.h"
#include "platform/imaging/ImageWriter.h"
#include "support/TempDir.h"

// Runs the xdwtool program as a child process and checks its exit code, the text it prints and the
// documents it leaves behind. RunTool sends the standard output to a file, which the tests read
// back to check listings; created documents are opened through the API. The tests expect 0 for
// success, 1 when a file stands in the way, is missing or is no image, and 2 for an argument that
// cannot be understood. The child gets this process's environment through environ.
extern char** environ;

namespace veskolm::platform::xdw {
namespace {

using veskolm::testing::TempDir;
using namespace veskolm::platform::xdw::testing;

// Runs xdwtool (beside this test program) with its output in `output`; returns its exit code.
int RunTool(const std::vector<std::string>& args, const std::string& output) {
  // The link names the running test program itself, so the tool is found whatever the current
  // directory is.
  std::string tool = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "xdwtool").string();
  std::vector<char*> argv{tool.data()};
  // argv needs writable strings. The copies must live, unchanged, until the spawn call; the loop
  // takes references, since pointers into a loop copy would dangle.
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncated at each run, so the file holds the output of the last run only and has to be read
  // before the next.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself. -1 cannot be mistaken for an exit code, which
  // lies between 0 and 255; a child ended by a signal gives -1 too.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(XdwtoolTest, CreatesBlankDocumentsAndBindersAndListsThem) {
  TempDir dir;
  std::string out = dir.File("out.txt");
  std::string doc = dir.File("blank.xdw"), binder = dir.File("binder.xbd");
  ASSERT_EQ(RunTool({"create", doc, "--pages", "3", "--size", "100x148", "--dpi", "300"}, out), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(doc, XDW_OPEN_READONLY);
  EXPECT_EQ(DocumentInfo(h).nPages, 3);
  // Sizes are given in millimetres and reported in hundredths: 100x148 becomes 10000 by 14800.
  EXPECT_EQ(PageInfo(h, 3).nWidth, 10000);
  EXPECT_EQ(PageInfo(h, 3).nHeight, 14800);
  EXPECT_EQ(PageInfo(h, 3).nHorRes, 300);
  XDW_CloseDocumentHandle(h, nullptr);

  // The same document goes in twice, so the binder has 3 + 3 = 6 pages and its second document is
  // again called "blank", after the file.
  ASSERT_EQ(RunTool({"binder", binder, doc, doc}, out), 0);
  ASSERT_EQ(RunTool({"list", binder}, out), 0);
  std::string listing = TempDir::Read(out);
  EXPECT_NE(listing.find("binder, version 9, 6 page(s)"), std::string::npos) << listing;
  EXPECT_NE(listing.find("document 2: blank, 3 page(s)"), std::string::npos) << listing;

  EXPECT_EQ(RunTool({"create", doc}, out), 1);  // never replaces a file
  EXPECT_EQ(RunTool({"create", dir.File("x.xdw"), "--pages", "many"}, out), 2);
  EXPECT_EQ(RunTool({"list", dir.File("missing.xdw")}, out), 1);
}

TEST(XdwtoolTest, CreatesDocumentsFromImagesAndImagePdfs) {
  TempDir dir;
  std::string out = dir.File("out.txt");
  const imaging::Image page = imaging::Image::Blank(827, 1169, 1, 100, 100);  // 210 x 297 mm
  imaging::WriteTiffFile({&page, 1}, dir.File("scan.tif"), imaging::TiffCompression::kG4);
  imaging::WritePdfFile({&page, 1}, dir.File("scan.pdf"), 75);

  ASSERT_EQ(RunTool({"image", dir.File("a.xdw"), dir.File("scan.tif"), "--fit", "FIT"}, out), 0);
  ASSERT_EQ(RunTool({"image", dir.File("b.xdw"), dir.File("scan.tif"), "--fit", "USERDEF", "--paper", "100x100",
                     "--zoom", "50", "--compress", "LOSSLESS"},
                    out),
            0);
  ASSERT_EQ(RunTool({"image", dir.File("c.xdw"), dir.File("scan.pdf")}, out), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(dir.File("b.xdw"), XDW_OPEN_READONLY);
  // The width comes from the paper of 100 mm, not from the scan, which is 210 mm wide.
  EXPECT_EQ(PageInfo(h, 1).nWidth, 10000);
  EXPECT_EQ(PageInfo(h, 1).nPageType, XDW_PGT_FROMIMAGE);
  XDW_CloseDocumentHandle(h, nullptr);
  ASSERT_EQ(RunTool({"list", dir.File("c.xdw")}, out), 0);
  EXPECT_NE(TempDir::Read(out).find("page 1: "), std::string::npos);

  // Names of the fit modes are case-sensitive: "FIT" was accepted above, "fit" is an argument
  // error.
  EXPECT_EQ(RunTool({"image", dir.File("d.xdw"), dir.File("scan.tif"), "--fit", "fit"}, out), 2);
  EXPECT_EQ(RunTool({"image", dir.File("a.xdw"), dir.File("scan.tif")}, out), 1);  // exists
  // The text file plays the bad image here, so the output goes elsewhere; redirecting to it would
  // empty the input before the tool reads it.
  EXPECT_EQ(RunTool({"image", dir.File("e.xdw"), out}, out + "2"), 1);            // not an image
}

TEST(XdwtoolTest, ListsAnnotationsWithTheirAttributesAndImagesBySize) {
  TempDir dir;
  std::string out = dir.File("out.txt"), doc = dir.File("annotated.xdw"), bmp = dir.File("b.bmp");
  CreateBlankDocument(doc, 1);
  imaging::WriteBmpFile(imaging::Image::Blank(8, 8, 1, 96, 96), bmp);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(doc);
  XDW_ANNOTATION_HANDLE group = 0, text = 0, bitmap = 0;
  ASSERT_EQ(XDW_AddAnnotation(h, XDW_AID_GROUP, 1, 100, 200, nullptr, &group, nullptr), 0);
  ASSERT_EQ(XDW_AddAnnotationOnParentAnnotation(h, group, XDW_AID_TEXT, 1, 2, nullptr, &text, nullptr), 0);
  char value[] = "note";
  ASSERT_EQ(XDW_SetAnnotationAttribute(h, text, "%Text", XDW_ATYPE_ANNOTATION_TEXT, value, 0, nullptr), 0);
  XDW_AA_BITMAP_INITIAL_DATA data{{sizeof data, XDW_AID_BITMAP, 0, 0}, {}};
  std::strcpy(data.szImagePath, bmp.c_str());
  ASSERT_EQ(XDW_AddAnnotation(h, XDW_AID_BITMAP, 1, 0, 0, &data, &bitmap, nullptr), 0);
  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  // The tool reads the file from another process, so the changes must be saved, and the handle
  // released, before it runs.
  XDW_CloseDocumentHandle(h, nullptr);

  ASSERT_EQ(RunTool({"list", doc}, out), 0);
  std::string listing = TempDir::Read(out);
  // Three annotations were added, but the text lies inside the group: the count takes in only the
  // group and the bitmap.
  EXPECT_NE(listing.find("2 annotation(s)"), std::string::npos) << listing;
  // The position identifies this as the group, the only annotation placed at 100,200.
  EXPECT_NE(listing.find("type 32839 at 100,200"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  %Text = note"), std::string::npos) << listing;
  // Image data is listed by its length, which must equal the size of the BMP file it came from.
  EXPECT_NE(listing.find("  #Bitmap = " + std::to_string(std::filesystem::file_size(bmp)) + " bytes"),
            std::string::npos)
      << listing;
}

}  // namespace
}  // namespace veskolm::platform::xdw
