// The annotation object's properties against the mocked DwApi: which attribute names and value
// kinds they send, the scaled and the font-flag properties, the geometry lets, conversion
// errors of reads; and its colour table and kind labels.
#include "DocLayerSupport.h"
#include "docuworks/DocuWorksAnnotationClass.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;

// Checks what an annotation object sends to and reads from a mocked API. The fixture loads one
// annotation through GetAnnotation, giving it document handle 11, annotation handle 22 and
// position (1000, 2000), and the tests then drive its getters and setters. Fake attribute text
// goes in through the mock's return values, and outgoing calls are matched against exact
// expectations. The colour and label tests use no fixture, as they exercise lookups that need no
// loaded annotation.
class AnnotationObjectTest : public MockApiTest {
 protected:
  AnnotationObjectTest() {
    annotation_.SetDocumentHandle(11);
    // These defaults must be in place before GetAnnotation runs at the end of the constructor,
    // because the object takes its handle and position from them. Later tests count on those
    // values, for example the 2000 sent along with a new X position.
    ON_CALL(*api_, GetAnnotationInformation(_, _, _)).WillByDefault(Return());
    ON_CALL(*api_, GetAnnoInfoAnnotationHandle()).WillByDefault(Return(22));
    ON_CALL(*api_, GetAnnoInfoHorPos()).WillByDefault(Return(1000));
    ON_CALL(*api_, GetAnnoInfoVerPos()).WillByDefault(Return(2000));
    ON_CALL(*api_, GetAnnoInfoAnnotationType()).WillByDefault(Return(32785));
    annotation_.GetAnnotation(1, 1, 0);
  }

  // Every access addresses this annotation first.
  void ExpectAddressed() {
    // The order of the two handle calls is enforced only where the caller has an InSequence in
    // scope.
    EXPECT_CALL(*api_, SetDocumentHandle(11));
    EXPECT_CALL(*api_, SetAnnotationHandle(22));
  }

  DocuWorksAnnotationClass annotation_;
};

TEST_F(AnnotationObjectTest, TextAndNumberAttributesSendTheirNamesAndValueKinds) {
  struct Case {
    const char* name;
    std::function<void(DocuWorksAnnotationClass&)> let;
    // Kind 2 marks a text value and kind 1 a number; numbers also travel as decimal text.
    int kind;
    const char* sent;
  };
  // Font size and text spacing are sent in tenths: 10.5 goes out as 105 and -0.5 as -5. A finer
  // fraction is kept rather than rounded, so 10.55 becomes 105.5.
  const Case cases[] = {
      {"Text", [](auto& a) { a.SetText("メモ"); }, 2, "メモ"},
      {"DateField_FirstChar", [](auto& a) { a.SetDateField_FirstChar("令"); }, 2, "令"},
      {"ImageFile", [](auto& a) { a.SetImageFile("x.bmp"); }, 2, "x.bmp"},
      {"ForeColor", [](auto& a) { a.SetForeColor(255); }, 1, "255"},
      {"BorderWidth", [](auto& a) { a.SetBorderWidth(-3); }, 1, "-3"},
      {"TextAutoResizeHeight", [](auto& a) { a.SetTextAutoResizeHeight(1); }, 1, "1"},
      {"FontSize", [](auto& a) { a.SetFontSize(10.5); }, 1, "105"},
      {"FontSize", [](auto& a) { a.SetFontSize(10.55); }, 1, "105.5"},
      {"TextSpacing", [](auto& a) { a.SetTextSpacing(-0.5); }, 1, "-5"},
  };
  for (const Case& c : cases) {
    // The sequence covers one case only. Verifying and clearing at the end of each pass reports a
    // missing call under its own case and keeps used-up expectations away from the next one.
    InSequence order;
    ExpectAddressed();
    EXPECT_CALL(*api_, SetAnnotationAttribute(std::string(c.name), c.kind, std::string(c.sent)));
    c.let(annotation_);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

TEST_F(AnnotationObjectTest, ReadsConvertTheTextToTheirTypeAndRaiseWhenItIsNone) {
  // Eight reads follow, and each addresses the annotation once. The two that raise count as well,
  // since the handles are set before the text is converted.
  EXPECT_CALL(*api_, SetDocumentHandle(11)).Times(8);
  EXPECT_CALL(*api_, SetAnnotationHandle(22)).Times(8);
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("ForeColor"))).WillOnce(Return("255"));
  EXPECT_EQ(annotation_.ForeColor(), 255);
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("FontSize"))).WillOnce(Return("105"));
  // Reading undoes the scaling by ten: 105 comes back as 10.5.
  EXPECT_DOUBLE_EQ(annotation_.FontSize(), 10.5);
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("TextSpacing"))).WillOnce(Return("-5"));
  EXPECT_DOUBLE_EQ(annotation_.TextSpacing(), -0.5);
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("Url"))).WillOnce(Return("http://x/"));
  EXPECT_EQ(annotation_.Url(), "http://x/");
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("TextTopMargin"))).WillOnce(Return("42"));
  EXPECT_EQ(annotation_.TextTopMargin(), 42);

  // A failed read hands back whatever text the DwApi object had; a number get of a text that is
  // no number of its type raises the platform's conversion errors.
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("Zoom"))).WillOnce(Return(""));
  // Empty text is not a number at all, which gives error 13, a type mismatch.
  EXPECT_EQ(Raised([&] { annotation_.Zoom(); }).Number(), 13);
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("Digit"))).WillOnce(Return("40000"));
  // Digit is a 16-bit number, so 40000 is above its limit of 32767 and gives error 6, overflow.
  // FillColor below accepts the same text because its type is wider.
  EXPECT_EQ(Raised([&] { annotation_.Digit(); }).Number(), 6);
  EXPECT_CALL(*api_, GetAnnotationAttribute(std::string("FillColor"))).WillOnce(Return("40000"));
  EXPECT_EQ(annotation_.FillColor(), 40000);
}

TEST_F(AnnotationObjectTest, FontFlagsAreBitsOfFontStyleAndAClearedBitIsSetThenToggled) {
  std::int16_t style = 3;  // italic and bold
  std::vector<std::string> written;
  // The variable style plays the stored attribute: reads return it and writes replace it, so each
  // setter works on the result of the one before.
  ON_CALL(*api_, GetAnnotationAttribute(std::string("FontStyle")))
      .WillByDefault([&](const std::string&) { return std::to_string(style); });
  ON_CALL(*api_, SetAnnotationAttribute(std::string("FontStyle"), 1, _))
      .WillByDefault([&](const std::string&, int, const std::string& value) {
        written.push_back(value);
        style = static_cast<std::int16_t>(std::stoi(value));
      });
  EXPECT_TRUE(annotation_.FontItalic());
  EXPECT_TRUE(annotation_.FontBold());
  EXPECT_FALSE(annotation_.FontUnderLine());
  annotation_.SetFontBold(false);
  // Italic is bit 1 and bold is bit 2. Clearing bold first writes the style with the bit set, 3 |
  // 2 = 3, then toggles it, 3 ^ 2 = 1, hence two writes.
  EXPECT_EQ(written, (std::vector<std::string>{"3", "1"}));
  annotation_.SetFontBold(true);
  EXPECT_EQ(style, 3);
  // Clearing a flag that is already off must leave the style alone. A toggle by itself would
  // switch it on; setting the bit first makes the toggle end at 3 again.
  annotation_.SetFontStrikeOut(false);
  EXPECT_EQ(style, 3);
  annotation_.SetFontStrikeOut(true);
  annotation_.SetFontUnderLine(true);
  annotation_.SetFontItalic(false);
  // Bold, underline and strikeout remain: 2 + 4 + 8 = 14.
  EXPECT_EQ(style, 14);
  EXPECT_FALSE(annotation_.FontItalic());
  EXPECT_TRUE(annotation_.FontStrikeOut());
}

TEST_F(AnnotationObjectTest, GeometryLetsSendTheOtherCoordinateAsTheObjectKnowsIt) {
  {
    InSequence order;
    ExpectAddressed();
    // The API takes both coordinates at once, so a new X goes out with the known Y of 2000. The
    // next call carries X 5000, which shows that the object remembers what it sent.
    EXPECT_CALL(*api_, SetAnnotationPosition(5000, 2000));
    ExpectAddressed();
    EXPECT_CALL(*api_, SetAnnotationPosition(5000, 6000));
    ExpectAddressed();
    // The fixture supplies no size, so the height goes out as 0.
    EXPECT_CALL(*api_, SetAnnotationSize(300, 0));
  }
  annotation_.SetXPosition(5000);
  annotation_.SetYPosition(6000);
  annotation_.SetWidth(300);
  EXPECT_EQ(annotation_.XPosition(), 5000);
  EXPECT_EQ(annotation_.Width(), 300);
  // The cached ones and the shift of the known position send nothing.
  EXPECT_CALL(*api_, SetAnnotationPosition(_, _)).Times(0);
  annotation_.SetHorVec(1);
  annotation_.SetPage(3);
  // The shift is added to the remembered position: 5000 - 6000 = -1000 and 6000 + 100 = 6100.
  annotation_.ShiftKnownPosition(-6000, 100);
  EXPECT_EQ(annotation_.XPosition(), -1000);
  EXPECT_EQ(annotation_.YPosition(), 6100);
  EXPECT_EQ(Raised([&] { annotation_.ShiftKnownPosition(1, INT32_MAX); }).Number(), 6);
  // The Y sum overflowed, and X was not moved to -999 either: a failed shift changes neither
  // coordinate.
  EXPECT_EQ(annotation_.XPosition(), -1000);
}

TEST_F(AnnotationObjectTest, ANewObjectStoresItsSizeAndSendsARequestWithoutAHandle) {
  DocuWorksAnnotationClass fresh;
  // An object that never loaded an annotation still sends its request, with both handles 0,
  // instead of refusing it.
  EXPECT_CALL(*api_, SetDocumentHandle(0));
  EXPECT_CALL(*api_, SetAnnotationHandle(0));
  EXPECT_CALL(*api_, SetAnnotationSize(4000, 0));
  fresh.SetWidth(4000);
  EXPECT_EQ(fresh.Width(), 4000);
  EXPECT_EQ(fresh.annotationHandle(), 0);
  EXPECT_EQ(fresh.AnnotationType(), "");
}

TEST(AnnotationColorsTest, TheTableHasItsFiveThreadsInOrderAndTheLookupsUseThem) {
  DocuWorksAnnotationClass annotation;
  const common::StructuredDataPtr& table = annotation.ColorName();
  // Compares addresses: repeated calls return the same table object.
  EXPECT_EQ(table.get(), annotation.ColorName().get());
  ASSERT_EQ(table->Count(), 5);
  const char* threads[] = {"色", "基本色", "背景色なし", "色文字列", "背景色文字列"};
  // The first thread has 22 names but the two reverse threads have 21 entries, because two of the
  // names share the value 65793. Each reverse thread keeps its own name for that value.
  const int counts[] = {22, 16, 1, 21, 21};
  for (int i = 0; i < 5; ++i) {
    // Entries are numbered from 1, hence i + 1.
    EXPECT_EQ(table->DataKeyOfNumber(static_cast<std::int16_t>(i + 1)), threads[i]);
    EXPECT_EQ(table->Thread(threads[i])->Count(), counts[i]) << threads[i];
  }
  auto colors = table->Thread("色");
  EXPECT_EQ(colors->DataKeyOfNumber(1), "背景色なし");
  EXPECT_EQ(colors->DataKeyOfNumber(2), "なし");
  EXPECT_EQ(colors->DataKeyOfNumber(3), "黒");
  EXPECT_EQ(colors->DataKeyOfNumber(22), "付箋緑");
  EXPECT_EQ(table->Thread("色文字列")->DataValueOfNumber(1), "なし");
  EXPECT_EQ(table->Thread("背景色文字列")->DataValueOfNumber(1), "背景色なし");
  EXPECT_EQ(table->Thread("基本色")->DataKeyOfNumber(16), "白");

  struct Case {
    std::int32_t value;
    const char* name;
    const char* backName;
  };
  // Only the low 24 bits are compared, with red in the lowest byte. The value 65793 is the one
  // whose name depends on the lookup used, and a value outside the table yields an empty name, not
  // an error.
  const Case cases[] = {
      {255, "赤", "赤"},
      {static_cast<std::int32_t>(0x7F0000FF), "赤", "赤"},  // the high byte does not count
      {65793, "なし", "背景色なし"},
      {0, "黒", "黒"},
      {6619135, "付箋黄", "付箋黄"},
      {1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(annotation.GetColorName(c.value), c.name) << c.value;
    EXPECT_EQ(annotation.GetBackColorName(c.value), c.backName) << c.value;
  }
  EXPECT_EQ(annotation.GetColorByName("水色"), 16776960);
  EXPECT_EQ(annotation.GetColorByName("なし"), 65793);
  EXPECT_EQ(annotation.GetColorByName("背景色なし"), 65793);
  EXPECT_EQ(annotation.GetColorByName("付箋赤"), 16761599);
  // Unlike an unknown value, an unknown name raises error 13.
  EXPECT_EQ(Raised([&] { annotation.GetColorByName("金"); }).Number(), 13);
}

TEST(AnnotationColorsTest, JapaneseLabelsMatchTheKeywordExactly) {
  // Matching is case-sensitive, so "group" finds nothing although "GROUP" does; unknown and empty
  // keywords give an empty label.
  const std::pair<const char*, const char*> labels[] = {
      {"FUSEN", "付箋"},   {"TEXT", "テキスト"},  {"STAMP", "日付印"},  {"STRAIGHTLINE", "直線"},
      {"RECTANGLE", "矩形"}, {"ARC", "楕円"},    {"MARKER", "フリーハンド/マーカー"},
      {"LINK", "リンク"},  {"PAGEFORM", "見出し/ページ番号"},        {"OLE", "OLE"},
      {"BITMAP", "ビットマップ"}, {"POLYGON", "多角形"}, {"TITLE", "タイトル"},
      {"CUSTOM", "カスタム"}, {"GROUP", "グループ"}, {"group", ""}, {"", ""},
  };
  for (const auto& [keyword, label] : labels) {
    EXPECT_EQ(DocuWorksAnnotationClass::Japanese(keyword), label) << keyword;
  }
}

}  // namespace
}  // namespace veskolm::docuworks::testing
