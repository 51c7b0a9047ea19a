// The recognition result tree: the nodes the writers build, their order and numbering, and what
// readers find.
#include "common/tree/AnalyzeDataTree.h"

#include <gtest/gtest.h>

#include <string>

namespace veskolm::common::analyze {
namespace {

// Kept in lower case because the first test asks for the same file as /IN/A.XDW.
const std::string kFile = "/in/a.xdw";
const std::string kStep = "\\S1\\P2\\";

// The keys of a node joined by ",".
std::string Keys(const StructuredDataPtr& node) { return node->GetAllDataKey(","); }
// Joined in entry order, so one comparison checks both the values and their order. A value with a
// comma in it would look like two, so the test values have none.
std::string Values(const StructuredDataPtr& node) { return node->GetAllDataValue(","); }

// Only the text and the first coordinate vary, so a symbol made with x = 20 must read back as
// 20,2,3,4,5,6,7,8. Tests that need named items assign namedData afterwards.
QrSymbolRecord Symbol(std::string text, long x) {
  return QrSymbolRecord{{x, 2, 3, 4, 5, 6, 7, 8}, "1", "2", "A3", std::move(text), {}};
}

// The page count 4 shows up in Pages alone; no empty page nodes are made for it in PageView.
TEST(AnalyzeDataTreeTest, RecognitionStepWithoutResultsHoldsPagesAndEmptyViews) {
  auto tree = StructuredDataClass::Create();
  auto step = StartRecognitionStep(tree, kFile, kStep, 4);
  EXPECT_EQ(Keys(step), "PageView,DataView,Pages");
  EXPECT_EQ(step->DataValue(kPages), "4");
  EXPECT_EQ(step->Thread(kPageView)->Count(), 0);
  EXPECT_EQ(step->Thread(kDataView)->Count(), 0);
  // The file node is keyed by the path; another letter case reaches it.
  EXPECT_EQ(FindStepNode(tree, "/IN/A.XDW", kStep), step);
}

// Numbering restarts in each page's node but runs on in DataView: B is 2 in both, while C, the
// first symbol on page 5, is 3 in DataView.
TEST(AnalyzeDataTreeTest, QrSymbolsArePagedAndNumberedOverTheDocument) {
  auto tree = StructuredDataClass::Create();
  auto step = StartRecognitionStep(tree, kFile, kStep, 5);
  auto first = Symbol("A", 10);
  first.namedData = {{"name", "one"}, {"id", "7"}};
  auto second = Symbol("B", 20);
  // Repeats the key "name" but not "id", so the merged thread must take "two" and still keep 7
  // from the first symbol.
  second.namedData = {{"name", "two"}};
  AddQrSymbol(step, "3", first);
  AddQrSymbol(step, "3", second);
  AddQrSymbol(step, "5", Symbol("C", 30));

  auto pages = step->Thread(kPageView);
  // Pages 1, 2 and 4 got no symbol and therefore have no node.
  EXPECT_EQ(Keys(pages), "3,5");
  auto page3 = pages->Thread("3");
  EXPECT_EQ(Keys(page3), "SymbolInfo,ConcatenationInfo,PlainData,NamedData");
  EXPECT_EQ(Keys(page3->Thread(kSymbolInfo)), "1,2");
  EXPECT_EQ(Keys(page3->Thread(kSymbolInfo)->Thread("2")),
            "左上X,左上Y,右上X,右上Y,右下X,右下Y,左下X,左下Y");
  EXPECT_EQ(Values(page3->Thread(kSymbolInfo)->Thread("2")), "20,2,3,4,5,6,7,8");
  EXPECT_EQ(Keys(page3->Thread(kConcatenationInfo)->Thread("1")),
            "SEQ_NUMBER,TOTAL_NUMBER,CHECK_DIGIT");
  EXPECT_EQ(Values(page3->Thread(kPlainData)), "A,B");
  EXPECT_EQ(Values(page3->Thread(kNamedData)), "two,7");  // later value, first position
  // A symbol without items still gets its NamedData thread.
  EXPECT_EQ(pages->Thread("5")->Thread(kNamedData)->Count(), 0);

  auto data = step->Thread(kDataView);
  EXPECT_EQ(Keys(data), "Page,SymbolInfo,ConcatenationInfo,PlainData,NamedData");
  // One entry per symbol rather than per page, so page 3 appears twice and each entry lines up
  // with the PlainData entry at the same position.
  EXPECT_EQ(Values(data->Thread(kPage)), "3,3,5");
  EXPECT_EQ(Keys(data->Thread(kSymbolInfo)), "1,2,3");
  EXPECT_EQ(Values(data->Thread(kPlainData)), "A,B,C");
  EXPECT_EQ(Keys(data->Thread(kNamedData)), "name,id");
}

// Both steps hang under one file node, yet numbering follows each step's own DataView: the second
// step starts at 1 again.
TEST(AnalyzeDataTreeTest, TwoStepsOnOneFileKeepTheirOwnNodesAndNumbering) {
  auto tree = StructuredDataClass::Create();
  auto one = StartRecognitionStep(tree, kFile, "\\S1\\P1\\", 1);
  auto two = StartRecognitionStep(tree, kFile, "\\S1\\P2\\", 1);
  AddPlainData(one, "1", "x");
  AddPlainData(two, "1", "y");
  AddPlainData(two, "1", "z");
  EXPECT_EQ(Keys(one->Thread(kDataView)->Thread(kPlainData)), "1");
  EXPECT_EQ(Keys(two->Thread(kDataView)->Thread(kPlainData)), "1,2");
  EXPECT_EQ(Keys(tree->Thread(kFile)), "\\S1\\P1\\,\\S1\\P2\\");
}

// The first and third calls share page 02 and key k, so "second" takes the place of "first". Page
// still grows to three entries against two values, so here the two threads cannot be paired by
// position.
TEST(AnalyzeDataTreeTest, SetPDataReplacesAKeyedValueInPlaceButAlwaysAddsAPage) {
  auto tree = StructuredDataClass::Create();
  SetPData(tree, kFile, kStep, "02", "first", "k", "9");
  SetPData(tree, kFile, kStep, "2", "other", "", "9");
  SetPData(tree, kFile, kStep, "02", "second", "k", "9");
  auto step = FindStepNode(tree, kFile, kStep);
  // Stops the test here, since the lines below dereference the node.
  ASSERT_TRUE(step);
  EXPECT_EQ(Keys(step), "PageView,DataView,Pages");
  EXPECT_EQ(step->DataValue(kPages), "9");
  EXPECT_EQ(Keys(step->Thread(kPageView)), "02,2");  // page texts as written
  EXPECT_EQ(Values(step->Thread(kPageView)->Thread("02")->Thread(kPlainData)), "second");
  auto data = step->Thread(kDataView);
  EXPECT_EQ(Values(data->Thread(kPage)), "02,2,02");
  // The value written with an empty key is found under "2".
  EXPECT_EQ(Keys(data->Thread(kPlainData)), "k,2");
  EXPECT_EQ(Values(data->Thread(kPlainData)), "second,other");
}

// Unlike a recognition step, this node gets no PageView, DataView or Pages.
TEST(AnalyzeDataTreeTest, CopyStepNodeHoldsOnlyItsDestinations) {
  auto tree = StructuredDataClass::Create();
  auto step = StartCopyMoveStep(tree, kFile, kStep);
  AddDestination(step, "/out/a.xdw");
  AddDestination(step, "/out/a_0001.xdw");
  EXPECT_EQ(Keys(step), "To");
  EXPECT_EQ(Values(step->Thread(kTo)), "/out/a.xdw,/out/a_0001.xdw");
}

// A failed lookup gives a null pointer instead of raising an error, even when the tree itself is
// null.
TEST(AnalyzeDataTreeTest, ReadersFindNothingWithoutTheNodes) {
  auto tree = StructuredDataClass::Create();
  EXPECT_FALSE(FindStepNode(tree, kFile, kStep));
  // Creates the file node under another step, so the next lookup gets past the file and fails at
  // the step.
  StartCopyMoveStep(tree, kFile, "\\S1\\P1\\");
  EXPECT_FALSE(FindStepNode(tree, kFile, kStep));
  EXPECT_FALSE(FindStepNode(nullptr, kFile, kStep));
}

}  // namespace
}  // namespace veskolm::common::analyze
