// The path the desk lists a document under: a path already absolute and normal as given, every
// other one made absolute and normal.
#include "platform/desk/DeskDocumentPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace veskolm::platform::desk {
namespace {

TEST(DeskDocumentPathTest, AbsolutePathsComeOutNormal) {
  struct Case {
    std::string given;
    std::string listed;
  };
  const Case cases[] = {
      {"/d/in/a.xdw", "/d/in/a.xdw"},
      // Names that only look like "." and "..", and any byte but "/".
      {"/d/.a/..b/c../...", "/d/.a/..b/c../..."},
      {"/d/\xff\x01 x/\xe6\x9b\xb8.xdw", "/d/\xff\x01 x/\xe6\x9b\xb8.xdw"},
      {"/d//in///a.xdw", "/d/in/a.xdw"},
      {"/d/./in/a.xdw", "/d/in/a.xdw"},
      {"/d/in/../a.xdw", "/d/a.xdw"},
      {"/d/in/.", "/d/in/"},
      {"/d/in/..", "/d/"},
      {"/d/in/", "/d/in/"},
      {"/..", "/"},
      {"/", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeskDocumentPath(c.given), c.listed) << c.given;
}

TEST(DeskDocumentPathTest, RelativePathsStandUnderTheCurrentFolder) {
  veskolm::testing::TempDir dir;
  const std::string folder = std::filesystem::canonical(dir.Str()).string();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  EXPECT_EQ(DeskDocumentPath("a.xdw"), folder + "/a.xdw");
  EXPECT_EQ(DeskDocumentPath("./in/../a.xdw"), folder + "/a.xdw");
  EXPECT_EQ(DeskDocumentPath("in//a.xdw"), folder + "/in/a.xdw");
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace veskolm::platform::desk
