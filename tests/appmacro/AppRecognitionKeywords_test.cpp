// The recognition-result keywords over a result tree laid out as the steps store it: plain and
// named data by page range, symbol counts, pages, positions, angles and series data, the files
// a copy step wrote, SET_P_DATA, and what each answers when nothing is there to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "common/base/RaisedError.h"
#include "common/tree/AnalyzeDataTree.h"

namespace veskolm::appmacro {
namespace {

namespace analyze = common::analyze;
using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleB;

const std::string kFile = "/in/scan.xdw";
const std::string kNotObtained = "文書からキーワードを取得できませんでした。マクロ = ";

analyze::QrSymbolRecord Symbol(const std::string& text, std::array<long, 8> corners,
                               std::vector<std::pair<std::string, std::string>> named = {}) {
  analyze::QrSymbolRecord symbol;
  symbol.corners = corners;
  symbol.seqNumber = "0";
  symbol.totalNumber = "0";
  symbol.checkDigit = "0";
  symbol.text = text;
  symbol.namedData = std::move(named);
  return symbol;
}

// Corners of a symbol whose left edge runs from (x1, y1) down to (x2, y2).
std::array<long, 8> LeftEdge(long x1, long y1, long x2, long y2) {
  return {x1, y1, 900, 901, 902, 903, x2, y2};
}

class RecognitionKeywords : public AppMacroTest {
 protected:
  RecognitionKeywords() {
    context_ = ContextBuilder().File(kFile).Step("S", "COPY", "コピー");
    const auto& tree = context_.AnalyzeData;
    // QR1 found a symbol "A" with the names N and M on page 2 and one on page 3 with its own N;
    // its symbols lie upright, turned right, upside down and turned left.
    auto qr = analyze::StartRecognitionStep(tree, kFile, "\\S\\QR1\\", 4);
    analyze::AddQrSymbol(qr, "2", Symbol("A", LeftEdge(100, 100, 100, 300), {{"N", "n2"}, {"M", "m2"}}));
    analyze::AddQrSymbol(qr, "3", Symbol("B", LeftEdge(300, 100, 100, 100), {{"N", "n3"}, {"only3", "x"}}));
    auto series = Symbol("C", LeftEdge(100, 300, 100, 100));
    series.seqNumber = "2";
    series.totalNumber = "3";
    series.checkDigit = "A3";
    analyze::AddQrSymbol(qr, "3", series);
    analyze::AddQrSymbol(qr, "4", Symbol("D", LeftEdge(100, 100, 300, 100)));
    // EMPTY ran and found nothing; COPY wrote two files.
    analyze::StartRecognitionStep(tree, kFile, "\\S\\EMPTY\\", 4);
    auto copy = analyze::StartCopyMoveStep(tree, kFile, "\\S\\COPY\\");
    analyze::AddDestination(copy, "/out/a.xdw");
    analyze::AddDestination(copy, "/out/a_0001.xdw");
  }
  void AtPages(std::int16_t page, std::int16_t end = 0) {
    context_.NowProcPage = page;
    context_.NowProcScopeEndPage = end;
  }
  std::vector<std::string> Errors() const { return messages_.Texts("Msg1"); }
};

TEST_F(RecognitionKeywords, PlainAndNamedDataByPageRange) {
  struct Case {
    std::int16_t page, end;
    std::string text, expected;
  };
  const Case cases[] = {
      {0, 0, "{%P_DATA(QR1.1)}", "A"},
      {2, 0, "{%P_DATA(QR1.1)}", "A"},
      {1, 3, "{%P_DATA(QR1.1)}", "A"},
      {3, 0, "{%P_DATA(QR1.2)}", "C"},
      {0, 0, "{%P_DATA(QR1.4)}", "D"},
      {0, 0, "{%N_DATA(QR1.N)}/{%N_DATA(qr1.m)}/{%N_DATA(QR1.only3)}", "n3/m2/x"},
      {2, 3, "{%N_DATA(QR1.N)}", "n2"},
      {3, 4, "{%N_DATA(QR1.N)}", "n3"},
      {0, 0, "{%P_EXISTS(QR1.4)},{%P_EXISTS(QR1.5)},{%N_EXISTS(QR1.M)},{%N_EXISTS(QR1.Z)}",
       "True,False,True,False"},
      {4, 0, "{%P_EXISTS(QR1.1)},{%N_EXISTS(QR1.N)}", "True,False"},
      {0, 0, "{%P_EXISTS(EMPTY.1)},{%N_EXISTS(EMPTY.N)},{%P_EXISTS(NONE.1)}", "False,False,False"},
      // Pages before the first or a range that ends before it starts find nothing.
      {1, 0, "{%P_EXISTS(QR1.1)}", "False"},
      {3, 2, "{%P_EXISTS(QR1.1)}", "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.page) + "-" + std::to_string(c.end));
    AtPages(c.page, c.end);
    EXPECT_EQ(Evaluate(c.text), c.expected);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    messages_.Clear();
  }
}

TEST_F(RecognitionKeywords, DataNotFoundStaysInTheText) {
  struct Case {
    std::int16_t page, end;
    std::string call;
  };
  const Case cases[] = {
      {3, 0, "%P_DATA(QR1.3)"},   // page 3 has two symbols only
      {1, 3, "%N_DATA(QR1.only3)"},  // page 2 has names and decides
      {0, 0, "%P_DATA(QR1.9)"},
      {0, 0, "%N_DATA(EMPTY.N)"},
      {0, 0, "%P_DATA(NONE.1)"},
      {0, 0, "%P_DATA(QR1)"},  // no data key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    AtPages(c.page, c.end);
    EXPECT_EQ(Evaluate("<{" + c.call + "}>"), "<{" + c.call + "}>");
    EXPECT_EQ(Errors(), (std::vector<std::string>{kNotObtained + "{" + c.call + "}"}));
    messages_.Clear();
  }
  // A file for which nothing was stored: even the exists forms stay.
  context_.PathFileName = "/in/other.xdw";
  EXPECT_EQ(Evaluate("{%P_EXISTS(QR1.1)}"), "{%P_EXISTS(QR1.1)}");
  EXPECT_EQ(Errors(), (std::vector<std::string>{kNotObtained + "{%P_EXISTS(QR1.1)}"}));
}

TEST_F(RecognitionKeywords, SymbolsOfAStep) {
  const std::pair<std::string, std::string> cases[] = {
      {"{%SYMBOL_COUNT(QR1)}/{%SYNBOL_COUNT(QR1)}/{%SYMBOL_COUNT(EMPTY)}", "4/4/0"},
      {"{%SYMBOL_PAGE(QR1.1)},{%SYMBOL_PAGE(QR1.2)},{%SYMBOL_PAGE(QR1.3)},{%SYNBOL_PAGE(QR1.4)}",
       "2,3,3,4"},
      {"{%SYMBOL_POSITION(QR1.1,左上,x)},{%SYMBOL_POSITION(QR1.1,左上,X)},"
       "{%SYMBOL_POSITION(QR1.1,右下,y)},{%SYNBOL_POSITION(QR1.1,左下,Y)}",
       "100,100,903,300"},
      {"{%SYMBOL_ANGLE(QR1.1)},{%SYMBOL_ANGLE(QR1.2)},{%SYMBOL_ANGLE(QR1.3)},{%SYNBOL_ANGLE(QR1.4)}",
       "0,270,180,90"},
      {"{%SYMBOL_CONCATENATION(QR1.3,SEQ_NUMBER)}/{%SYMBOL_CONCATENATION(QR1.3,TOTAL_NUMBER)}/"
       "{%SYMBOL_CONCATENATION(QR1.3,CHECK_DIGIT)}/{%SYMBOL_CONCATENATION(QR1.1,TOTAL_NUMBER)}",
       "2/3/A3/0"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Evaluate(text), expected) << text;
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RecognitionKeywords, SymbolsNotFound) {
  const std::string calls[] = {
      "%SYMBOL_COUNT(NONE)",
      "%SYMBOL_PAGE(QR1.5)",
      "%SYMBOL_PAGE(EMPTY.1)",
      "%SYMBOL_POSITION(QR1.5,左上,x)",
      "%SYMBOL_POSITION(QR1.1,上,x)",
      "%SYMBOL_ANGLE(QR1.5)",
      "%SYMBOL_ANGLE(NONE.1)",
      "%SYMBOL_CONCATENATION(QR1.5,SEQ_NUMBER)",
      "%SYMBOL_CONCATENATION(QR1.1,PARITY)",
  };
  for (const std::string& call : calls) {
    SCOPED_TRACE(call);
    EXPECT_EQ(Evaluate("{" + call + "}."), "{" + call + "}.");
    EXPECT_EQ(Errors(), (std::vector<std::string>{kNotObtained + "{" + call + "}"}));
    messages_.Clear();
  }
}

TEST_F(RecognitionKeywords, AngleOfASymbolWithoutALeftEdgeIsNotFound) {
  // Mended: the corners coincide; no division by zero ends the evaluation.
  auto qr = analyze::StartRecognitionStep(context_.AnalyzeData, kFile, "\\S\\FLAT\\", 1);
  analyze::AddQrSymbol(qr, "1", Symbol("flat", LeftEdge(200, 200, 200, 200)));
  EXPECT_EQ(Evaluate("{%SYMBOL_ANGLE(FLAT.1)} and on"), "{%SYMBOL_ANGLE(FLAT.1)} and on");
  EXPECT_EQ(Errors(), (std::vector<std::string>{kNotObtained + "{%SYMBOL_ANGLE(FLAT.1)}"}));
}

TEST_F(RecognitionKeywords, FilesWrittenByACopyStep) {
  EXPECT_EQ(Evaluate("{%FILE_TO_COUNT(COPY)}|{%FILE_TO(COPY.1)}|{%FILE_TO(COPY.2)}|{%FILE_TO_COUNT(QR1)}"),
            "2|/out/a.xdw|/out/a_0001.xdw|0");
  EXPECT_EQ(Evaluate("{%FILE_TO(COPY.3)}{%FILE_TO(QR1.1)}{%FILE_TO_COUNT(NONE)}"),
            "{%FILE_TO(COPY.3)}{%FILE_TO(QR1.1)}{%FILE_TO_COUNT(NONE)}");
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(RecognitionKeywords, AStepKeyOfNoReadingStepEndsTheEvaluationWithError6000) {
  // A condition that names the copy step where it meant a reading step must not answer
  // "False" or "0" for every document unseen.
  const std::string calls[] = {"%P_EXISTS(COPY.1)", "%N_EXISTS(COPY.N)", "%SYMBOL_COUNT(COPY)",
                               "%P_DATA(COPY.1)", "%N_DATA(COPY.N)", "%SYMBOL_PAGE(COPY.1)",
                               "%SYMBOL_POSITION(COPY.1,左上,x)", "%SYMBOL_ANGLE(COPY.1)",
                               "%SYMBOL_CONCATENATION(COPY.1,SEQ_NUMBER)"};
  for (const std::string& call : calls) {
    SCOPED_TRACE(call);
    messages_.Clear();
    bool raised = false;
    try {
      Evaluate("{" + call + "} rest {%FILE_TO_COUNT(COPY)}");
    } catch (const common::RaisedError& error) {
      raised = true;
      EXPECT_EQ(error.Number(), 6000);
      EXPECT_EQ(error.Description(),
                "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\n"
                "Key = DataView");
    }
    EXPECT_TRUE(raised);
  }
  // Within a page range the P and N keywords look the page up and find nothing.
  AtPages(1, 4);
  EXPECT_EQ(Evaluate("{%P_EXISTS(COPY.1)},{%N_EXISTS(COPY.N)}"), "False,False");
}

class SetPData : public RecognitionKeywords {
 protected:
  testing::StandInDocuments documents_;
};

TEST_F(SetPData, StoresAValueAsTheOcrStepStoresItsStrings) {
  context_.PathFileName = documents_.Document("three.xdw", 3);
  EXPECT_EQ(Evaluate("{%SET_P_DATA(QR9,1,X)}{%P_DATA(QR9.1)}|{%SYMBOL_COUNT(QR9)}|{%SYMBOL_PAGE(QR9.1)}"),
            "X|1|1");
  const auto step = analyze::FindStepNode(context_.AnalyzeData, context_.PathFileName, "\\S\\QR9\\");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->DataValue("Pages"), "3");

  struct Case {
    std::string call;
    std::string key, text;
  };
  const Case cases[] = {
      {"{%SET_P_DATA(QR9,2,a,b)}", "1", "a,b"},  // a fourth part that is no number is text
      {"{%SET_P_DATA(QR9,2,line one\nline two,12)}", "12", "line one\nline two"},
      {"{%SET_P_DATA(QR9,2,replaced,12)}", "12", "replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Evaluate(c.call), "");
    EXPECT_EQ(step->Thread("PageView")->Thread("2")->Thread("PlainData")->DataValue(c.key), c.text);
  }
  EXPECT_EQ(step->Thread("DataView")->Thread("Page")->Count(), 4);
  // Page texts as written: 02 is not page 2.
  EXPECT_EQ(Evaluate("{%SET_P_DATA(QR9,02,zero two)}"), "");
  AtPages(2);
  EXPECT_EQ(Evaluate("{%P_DATA(QR9.12)}"), "replaced");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SetPData, WithoutADocumentThePageCountIsEmptyAndNothingIsReported) {
  context_.PathFileName = documents_.File("missing.xdw");
  EXPECT_EQ(Evaluate("{%SET_P_DATA(OCR,1,X)}{%P_DATA(OCR.1)}", kRuleB), "X");
  EXPECT_EQ(analyze::FindStepNode(context_.AnalyzeData, context_.PathFileName, "\\S\\OCR\\")
                ->DataValue("Pages"),
            "");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // A page that is no number does not match.
  EXPECT_EQ(Evaluate("{%SET_P_DATA(OCR,x,X)}"), "{%SET_P_DATA(OCR,x,X)}");
  EXPECT_EQ(Errors(), (std::vector<std::string>{kNotObtained + "{%SET_P_DATA(OCR,x,X)}"}));
}

}  // namespace
}  // namespace veskolm::appmacro
