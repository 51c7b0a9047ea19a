// Attribute sets applied to a new annotation, against a mocked document API that records every
// attribute written: each kind's keys in their order, the number, colour and word forms, what is
// skipped and what is left as it was, and what fails.
#include "appmacro/AnnotationAttributeSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "support/MockDwApi.h"

namespace veskolm::appmacro {
namespace {

using Texts = std::vector<std::string>;
using Entries = std::vector<std::pair<std::string, std::string>>;  // key, value

// Fixture that turns every attribute or size write into one line of text in a single list, so a
// test compares content and order together. The mock is reached through the DocuWorks thread state
// and not passed in, so the constructor installs it there and the destructor takes it out again.
class AnnotationAttributeSetTest : public ::testing::Test {
 protected:
  // The member initialisers have already run when this body starts, so api_ exists before it is
  // shared with the thread state.
  AnnotationAttributeSetTest() {
    using ::testing::_;
    docuworks::ThisDocuWorksThread().gcDwApi = api_;
    // ON_CALL gives a default action without requiring a call, so a set that writes nothing is no
    // failure by itself. The int argument is dropped and therefore not checked by the tests.
    ON_CALL(*api_, SetAnnotationAttribute(_, _, _))
        .WillByDefault([this](const std::string& name, int, const std::string& value) {
          written_.push_back(name + "=" + value);
        });
    // Sizes go into the same list as the attributes, which makes their place among them part of
    // the comparison.
    ON_CALL(*api_, SetAnnotationSize(_, _)).WillByDefault([this](int width, int height) {
      written_.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    });
  }
  // The thread state outlives the fixture and the mock's actions hold this, so its reference must
  // go before the members do.
  ~AnnotationAttributeSetTest() override { docuworks::ThisDocuWorksThread().gcDwApi.reset(); }

  // The writes of set "S" (holding the entries in the order given) applied to a new annotation.
  Texts Apply(AnnotationSetKind kind, const Entries& entries) {
    common::StructuredDataPtr userData = common::StructuredDataClass::Create();
    common::StructuredDataPtr set = userData->CreateThread("S");
    // AddData takes the value first and the key second, the reverse of an Entries pair.
    for (const auto& [key, value] : entries) set->AddData(value, key);
    // Several calls within one test share the list; without this, a case would also see the writes
    // of the one before.
    written_.clear();
    docuworks::DocuWorksAnnotationClass annotation;
    ApplyAnnotationAttributeSet(kind, *userData, "s", annotation);  // names without letter case
    return written_;
  }

  // Shared with the thread state while the fixture lives.
  std::shared_ptr<veskolm::testing::NiceMockDwApi> api_ =
      std::make_shared<veskolm::testing::NiceMockDwApi>();
  Texts written_;
};

// The first case lists its keys in the reverse of the expected order, so the result cannot come
// from the order in the tree.
TEST_F(AnnotationAttributeSetTest, EachKindWritesItsKeysInItsOwnOrder) {
  struct Case {
    AnnotationSetKind kind;
    Entries set;
    Texts written;
  };
  // Worked forms: font size and text spacing are written in tenths ("10.5" gives 105, "1.5" gives
  // 15), while line space is not scaled ("2.5" gives 2, "3.5" as an orientation gives 4). Colours
  // carry red in the low byte, so 赤 is 255 and 青 is 16711680. Width and height are two separate
  // size calls, the first with the height still 0: "size 5000x0", then "size 5000x3000". A basis
  // year that is no number drops its DateStyle=0 as well.
  const Case cases[] = {
      {AnnotationSetKind::kText,
       {{"TextAutoResizeHeight", "する"}, {"TextRightMargin", "4"}, {"TextBottomMargin", "3"},
        {"TextLeftMargin", "2"}, {"TextTopMargin", "1"}, {"TextSpacing", "1.5"},
        {"LineSpace", "2"}, {"TextOrientation", "90"}, {"TextDirection", "縦書き"},
        {"Height", "3000"}, {"Width", "5000"}, {"WordWrap", "折り返す"},
        {"FontName", "ＭＳ ゴシック"}, {"BackColor", "背景色なし"}, {"ForeColor", "赤"},
        {"FontSize", "10.5"}, {"Url", "not read for a text"}},
       {"FontSize=105", "ForeColor=255", "BackColor=65793", "FontName=ＭＳ ゴシック", "WordWrap=1",
        "size 5000x0", "size 5000x3000", "TextDirection=1", "TextOrientation=90", "LineSpace=2",
        "TextSpacing=15", "TextTopMargin=1", "TextLeftMargin=2", "TextBottomMargin=3",
        "TextRightMargin=4", "TextAutoResizeHeight=1"}},
      // Numbers round half to even; a unit, a colour that is no name and an empty value are
      // skipped; a word that is not the one switches off.
      {AnnotationSetKind::kText,
       {{"FontSize", "12pt"}, {"ForeColor", "red"}, {"WordWrap", "折返し"}, {"TextDirection", ""},
        {"LineSpace", "2.5"}, {"TextOrientation", "3.5"}, {"TextAutoResizeHeight", "しない"},
        {"Width", "-7"}},
       {"WordWrap=0", "size -7x0", "TextOrientation=4", "LineSpace=2", "TextAutoResizeHeight=0"}},
      {AnnotationSetKind::kLink,
       {{"Url", "https://example.jp/"}, {"XdwPath", "/d/a.xdw"}, {"ShowIcon", "非表示"},
        {"AutoResize", "する"}, {"Invisible", "しない"}, {"LinkType", "xdw"}, {"XdwPage", "3"},
        {"PageFrom", "IN_XBD"}, {"XdwNameInXbd", "中"}, {"ForeColor", "青"}, {"FontName", "f"},
        {"FontSize", "9"}, {"Width", "100"}, {"Height", "200"}},
       {"Url=https://example.jp/", "XdwPath=/d/a.xdw", "ShowIcon=0", "AutoResize=1", "Invisible=0",
        "LinkType=2", "XdwPage=3", "PageFrom=2", "XdwNameInXbd=中", "ForeColor=16711680",
        "FontName=f", "FontSize=90", "size 100x0", "size 100x200"}},
      {AnnotationSetKind::kLink,
       {{"ShowIcon", "表示"}, {"LinkType", "ME"}, {"PageFrom", "XBD"}},
       {"ShowIcon=1", "LinkType=0", "PageFrom=1"}},
      {AnnotationSetKind::kLink, {{"LinkType", "XDW"}, {"PageFrom", "XDW"}}, {"LinkType=1", "PageFrom=0"}},
      // Words outside a line's lists leave the attribute as it is.
      {AnnotationSetKind::kStraightLine,
       {{"ArrowheadStyle", "塗りつぶし"}, {"ArrowheadType", "全部"}, {"BorderTransparent", "透明"},
        {"BorderColor", "黒"}, {"BorderWidth", "2.5"}},
       {"BorderWidth=2", "BorderColor=0", "ArrowheadStyle=2"}},
      {AnnotationSetKind::kStraightLine,
       {{"BorderWidth", "3.5"}, {"BorderTransparent", "する"}, {"ArrowheadType", "両方"},
        {"ArrowheadStyle", "広いかさ"}},
       {"BorderWidth=4", "BorderTransparent=1", "ArrowheadType=3", "ArrowheadStyle=0"}},
      {AnnotationSetKind::kStraightLine,
       {{"BorderTransparent", "しない"}, {"ArrowheadType", "始点のみ"}, {"ArrowheadStyle", "かさ"}},
       {"BorderTransparent=0", "ArrowheadType=1", "ArrowheadStyle=1"}},
      {AnnotationSetKind::kRectangle,
       {{"FillStyle", "他"}, {"FillTransparent", "しない"}, {"FillColor", "黄"},
        {"BorderColor", "緑"}, {"BorderWidth", "-1"}, {"BorderStyle", "あり"}},
       {"BorderStyle=1", "BorderWidth=-1", "BorderColor=32768", "FillColor=65535",
        "FillTransparent=0"}},
      {AnnotationSetKind::kRectangle,
       {{"BorderStyle", "なし"}, {"FillTransparent", "する"}, {"FillStyle", "する"}},
       {"BorderStyle=0", "FillTransparent=1", "FillStyle=1"}},
      // The first character is written also when empty; the fields after the basis year win.
      {AnnotationSetKind::kDateStamp,
       {{"DayField", "日"}, {"YearField", "平成"}, {"BasisYear", "1989"}, {"BorderColor", "赤"},
        {"DateField_FirstChar", ""}},
       {"DateField_FirstChar=", "BorderColor=255", "DateStyle=0", "BasisYearStyle=1",
        "BasisYear=1989", "DateStyle=1", "YearField=平成", "DateStyle=1", "DayField=日"}},
      {AnnotationSetKind::kDateStamp, {{"MonthField", "月"}, {"BasisYear", "x"}},
       {"DateStyle=1", "MonthField=月"}},
      {AnnotationSetKind::kFusen, {{"AutoResize", "しない"}, {"FillColor", "付箋黄"}},
       {"FillColor=6619135", "AutoResize=0"}},
      {AnnotationSetKind::kFusen, {{"FillColor", "255"}, {"AutoResize", "たぶん"}}, {"FillColor=255"}},
  };
  for (const Case& c : cases) {
    // A mismatch does not stop the loop. The streamed count only hints at the failing case, as
    // several cases expect the same number of writes.
    EXPECT_EQ(Apply(c.kind, c.set), c.written) << c.written.size();
  }
}

TEST_F(AnnotationAttributeSetTest, AMissingSetAppliesNothingAndBadValuesFail) {
  common::StructuredDataPtr userData = common::StructuredDataClass::Create();
  // Value first, key second: a plain value under the key "Plain", used by the last check below.
  userData->AddData("plain", "Plain");
  docuworks::DocuWorksAnnotationClass annotation;
  ApplyAnnotationAttributeSet(AnnotationSetKind::kText, *userData, "Missing", annotation);
  ApplyAnnotationAttributeSet(AnnotationSetKind::kText, *userData, "", annotation);
  // Nothing has been written before in this test, so an empty list covers both calls above.
  EXPECT_TRUE(written_.empty());

  // Gives the number of the error raised, or 0 when the set is applied without one, which then
  // fails the comparison.
  const auto raised = [&](AnnotationSetKind kind, const Entries& set) {
    try {
      Apply(kind, set);
    } catch (const common::RaisedError& error) {
      return error.Number();
    }
    // The L matters: all returns of a lambda without a declared return type must agree, and the
    // error number is a long.
    return 0L;
  };
  // 40000 is above 32767, the largest signed 16-bit number, though it would fit 32 bits.
  EXPECT_EQ(raised(AnnotationSetKind::kText, {{"TextOrientation", "40000"}}), common::kErrOverflow);
  // 3000000000 is above 2147483647, the largest signed 32-bit number.
  EXPECT_EQ(raised(AnnotationSetKind::kLink, {{"Width", "3000000000"}}), common::kErrOverflow);
  // Unlike a text's ForeColor, where "red" is skipped, this fill colour must be a known name or a
  // number such as "255".
  EXPECT_EQ(raised(AnnotationSetKind::kFusen, {{"FillColor", "pink"}}), common::kErrTypeMismatch);
  try {
    // Called directly because Apply always builds its set as a thread, and here the name must lead
    // to a plain value.
    ApplyAnnotationAttributeSet(AnnotationSetKind::kRectangle, *userData, "plain", annotation);
    // Reached only when nothing was raised; without it a silent return would pass.
    ADD_FAILURE() << "a plain value is no set";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrObjectNotSet);
  }
}

}  // namespace
}  // namespace veskolm::appmacro
