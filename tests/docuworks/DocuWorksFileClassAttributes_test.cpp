// Document and user attributes: the name limit, the typed values sent and read back as texts,
// an absent attribute read as empty, and real round trips through stand-in documents.
#include "DocLayerSupport.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// The count is of pieces, not bytes, so the same helper makes names of one-byte and of two-byte
// characters up to a chosen length.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// No test on this fixture opens a document. What file_ reports comes from the answers given to the
// mocked api_, and what it sends is checked there.
class AttributesMockTest : public MockApiTest {
 protected:
  DocuWorksFileClass file_;
};

// Four names run through six members, two on each side of the limit, so a member that skipped the
// check or counted characters instead of bytes would show up by name.
TEST_F(AttributesMockTest, NamesAreLimitedTo255BytesOfTheCodePage) {
  // The name serves twice: as the label of a failed expectation and as the prefix expected in the
  // error text.
  struct Member {
    const char* name;
    std::function<void(const std::string&)> call;
  };
  // Values and types passed here are valid ones, which leaves the name as the one thing that can
  // be refused.
  const Member members[] = {
      {"SetUserAttribute", [&](const std::string& n) { file_.SetUserAttribute(n, "v"); }},
      {"DeleteUserAttribute", [&](const std::string& n) { file_.DeleteUserAttribute(n); }},
      {"GetUserAttribute", [&](const std::string& n) { file_.GetUserAttribute(n); }},
      {"SetDocumentAttribute",
       [&](const std::string& n) { file_.SetDocumentAttribute(n, "v", "STRING"); }},
      {"DeleteDocumentAttribute", [&](const std::string& n) { file_.DeleteDocumentAttribute(n); }},
      {"GetDocumentAttribute", [&](const std::string& n) { file_.GetDocumentAttribute(n); }},
  };
  // "あ" takes two bytes in the code page. 127 of them make 254 bytes and pass; 128 make 256 and
  // are refused, although 128 characters alone would be far below the limit.
  const std::pair<std::string, bool> names[] = {
      {Repeat("a", 255), true},  {Repeat("a", 256), false},
      {Repeat("あ", 127), true}, {Repeat("あ", 128), false}};
  for (const Member& member : members) {
    for (const auto& [name, accepted] : names) {
      if (accepted) {
        EXPECT_NO_THROW(member.call(name)) << member.name;
        continue;
      }
      // A call to the layer begins by naming its document, so no SetDocumentHandle means the name
      // was refused before anything was sent. The ban has to be cleared after each refused name,
      // since the next accepted one does reach the mock.
      EXPECT_CALL(*api_, SetDocumentHandle(_)).Times(0);
      RaisedError error = Raised([&] { member.call(name); });
      EXPECT_EQ(error.Number(), 6300);
      EXPECT_EQ(error.Description(),
                std::string(member.name) + " : 属性名は255文字以内で設定してください。");
      ::testing::Mock::VerifyAndClearExpectations(api_.get());
    }
  }
}

// Each value either arrives at the mock as the exact text and code of its row, or is refused with
// that row's message and never arrives.
TEST_F(AttributesMockTest, TypedValuesAreCheckedAndSentAsTextWithTheirCode) {
  // The field `sent` picks the branch of the loop: when it is set, `code` is compared and
  // `refusal` stays null; when it is null, `refusal` is compared and `code` has no effect.
  struct Case {
    const char* value;
    const char* type;
    const char* sent;  // null: refused with `refusal`
    // The accepted rows fix the codes: 0 for integer, 1 for string, 2 for date and 3 for bool. The
    // reading test below uses the same numbers.
    int code;
    const char* refusal;
  };
  // These are the message bodies; the loop puts "SetDocumentAttribute : " in front of them.
  const char* kNineDigits = "TypeがIntegerの場合Valueは9桁以内で設定してください。";
  const char* kNumeric = "TypeがIntegerの場合Valueは数値で設定してください。";
  const char* kDate = "TypeがDateの場合Valueは日付形式で設定してください。";
  const char* kRange =
      "TypeがDateの場合Valueは1901/12/13 20:45:52から2038/01/19 3:14:07までの日時で設定してください。";
  const char* kBool = "TypeがBoolの場合ValueはTrue又はFalseで設定してください。";
  const char* kType = "TypeはInteger,String,Date,Boolの何れかを設定してください。";
  // The minus sign counts towards the nine digits: "-12345678" passes with nine characters,
  // "-123456789" is refused with ten. Dates become seconds from 1970/01/01 with no time zone
  // shift, so one day later is 86400 and one second earlier is -1. The accepted ends, -2147483648
  // and 2147483647, are the limits of a signed 32-bit number; one second beyond either gets the
  // range message, while a text that is no date gets the format message. Type names match in any
  // letter case.
  const Case cases[] = {
      {"123456789", "integer", "123456789", 0, nullptr},
      {"1234567890", "INTEGER", nullptr, 0, kNineDigits},
      {"-12345678", "Integer", "-12345678", 0, nullptr},
      {"-123456789", "INTEGER", nullptr, 0, kNineDigits},
      {"1,000", "INTEGER", "1000", 0, nullptr},  // forms the numeric test accepts reach the
      {"１２", "INTEGER", "12", 0, nullptr},      // document as plain digits
      {"1e3", "INTEGER", "1000", 0, nullptr},
      {" -7 ", "INTEGER", "-7", 0, nullptr},
      {"2.9", "INTEGER", "2", 0, nullptr},
      {"12a", "INTEGER", nullptr, 0, kNumeric},
      {"", "INTEGER", nullptr, 0, kNumeric},
      {"総務部", "string", "総務部", 1, nullptr},
      {"", "STRING", "", 1, nullptr},
      {"1970/01/02 00:00:00", "DATE", "86400", 2, nullptr},
      {"1969/12/31 23:59:59", "date", "-1", 2, nullptr},
      {"2024/10/10 9:05:00", "Date", "1728551100", 2, nullptr},
      {"1901/12/13 20:45:52", "DATE", "-2147483648", 2, nullptr},
      {"2038/01/19 3:14:07", "DATE", "2147483647", 2, nullptr},
      {"2038/01/19 3:14:08", "DATE", nullptr, 0, kRange},
      {"1901/12/13 20:45:51", "DATE", nullptr, 0, kRange},
      {"明日", "DATE", nullptr, 0, kDate},
      {"tRuE", "BOOL", "1", 3, nullptr},
      {"false", "bool", "0", 3, nullptr},
      {"yes", "BOOL", nullptr, 0, kBool},
      {"1", "BOOL", nullptr, 0, kBool},
      {"1.5", "DOUBLE", nullptr, 0, kType},
      {"x", "", nullptr, 0, kType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " as " + c.type);
    // An expectation without a count demands exactly one call, so a value sent twice would fail as
    // well as one sent in another form.
    if (c.sent) {
      EXPECT_CALL(*api_, SetDocumentAttribute("名前", c.sent, c.code));
      file_.SetDocumentAttribute("名前", c.value, c.type);
    } else {
      // The wildcards forbid a call with any arguments. Clearing the mock at the end of the pass
      // keeps this ban from reaching the next row.
      EXPECT_CALL(*api_, SetDocumentAttribute(_, _, _)).Times(0);
      RaisedError error = Raised([&] { file_.SetDocumentAttribute("名前", c.value, c.type); });
      EXPECT_EQ(error.Number(), 6300);
      EXPECT_EQ(error.Description(), std::string("SetDocumentAttribute : ") + c.refusal);
    }
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

// The reverse direction: the layer gives a text and a type code, and the member forms the result
// from both.
TEST_F(AttributesMockTest, ReadValuesAreTurnedIntoTextsByTheirType) {
  struct Case {
    const char* text;
    int type;
    const char* result;
  };
  // A date at midnight loses its time part, so 86400 reads as "1970/01/02", while 32700 seconds (9
  // x 3600 + 5 x 60) reads as "1970/01/01 9:05:00" with no leading zero on the hour. A bool other
  // than 0 or 1 comes back as its own text, and an unknown type such as 4 gives an empty text.
  const Case cases[] = {
      {"42", 0, "42"},
      {"総務部", 1, "総務部"},
      {"86400", 2, "1970/01/02"},
      {"32700", 2, "1970/01/01 9:05:00"},
      {"-1", 2, "1969/12/31 23:59:59"},
      {"1728551100", 2, "2024/10/10 9:05:00"},
      {"1", 3, "True"},
      {"0", 3, "False"},
      {"7", 3, "7"},
      {"x", 4, ""},
  };
  // A successful read leaves the size of the value as the last error.
  FailWith(8, "");
  for (const Case& c : cases) {
    // A later ON_CALL takes precedence over an earlier one for the same arguments, so each pass
    // sees its own text and type.
    ON_CALL(*api_, GetDocumentAttribute("名前")).WillByDefault(Return(c.text));
    ON_CALL(*api_, GetDocumentAttributeType()).WillByDefault(Return(c.type));
    EXPECT_EQ(file_.GetDocumentAttribute("名前"), c.result) << c.text << " of type " << c.type;
  }
  // A date value has to be a number of seconds. "abc" cannot be turned into one, and the failure
  // is a type mismatch rather than error 6300.
  ON_CALL(*api_, GetDocumentAttribute(_)).WillByDefault(Return("abc"));
  ON_CALL(*api_, GetDocumentAttributeType()).WillByDefault(Return(2));
  EXPECT_EQ(Raised([&] { file_.GetDocumentAttribute("名前"); }).Number(), common::kErrTypeMismatch);
}

TEST_F(AttributesMockTest, AnAbsentAttributeReadsAsEmptyAndOtherFailuresRaise) {
  // The mock keeps returning a text even while it reports a failure. An empty result therefore
  // shows that the member dropped that text instead of passing it on.
  ON_CALL(*api_, GetDocumentAttribute(_)).WillByDefault(Return("stale"));
  ON_CALL(*api_, GetUserAttribute(_)).WillByDefault(Return("stale"));
  // This one code is taken to mean that the attribute does not exist, and both readers answer with
  // an empty text instead of raising.
  FailWith(static_cast<int>(0x80070057), "関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(file_.GetDocumentAttribute("無い"), "");
  EXPECT_EQ(file_.GetUserAttribute("無い"), "");

  // Another negative code is a real failure: it raises, with the member's name in front of the
  // layer's description.
  FailWith(static_cast<int>(0x80040003), "認証に失敗しました");
  EXPECT_EQ(Raised([&] { file_.GetDocumentAttribute("a"); }).Description(),
            "GetDocumentAttribute : 認証に失敗しました");
  EXPECT_EQ(Raised([&] { file_.GetUserAttribute("a"); }).Description(),
            "GetUserAttribute : 認証に失敗しました");
}

TEST_F(AttributesMockTest, WritesRaiseWithTheirNamesAndDeleteAlwaysNamesTheTextType) {
  // The caller gives no type for a deletion, so the member supplies 1, the string code, even for
  // an attribute that might hold a date.
  EXPECT_CALL(*api_, DeleteDocumentAttribute("日付", 1));
  file_.DeleteDocumentAttribute("日付");
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // From here on the mock reports a failure after every call, which the six members below must
  // turn into errors under their own names.
  FailWith(static_cast<int>(0x80070005), "アクセス権がない");
  struct Case {
    std::function<void()> call;
    const char* name;
  };
  // The arguments pass the members' own checks, so the description that comes back is the layer's
  // and not a refusal made earlier.
  const Case cases[] = {
      {[&] { file_.SetUserAttribute("a", "b"); }, "SetUserAttribute"},
      {[&] { file_.DeleteUserAttribute("a"); }, "DeleteUserAttribute"},
      {[&] { file_.SetDocumentAttribute("a", "b", "STRING"); }, "SetDocumentAttribute"},
      {[&] { file_.DeleteDocumentAttribute("a"); }, "DeleteDocumentAttribute"},
      {[&] { file_.ShowAndHideAnnotation(0); }, "ShowAndHideAnnotation"},
      {[&] { file_.SucceedAttribute("/a.xdw", 1, 3); }, "SucceedAttribute"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Raised(c.call).Description(), std::string(c.name) + " : アクセス権がない");
  }
}

// The empty class gives these tests a suite name of their own and adds nothing to StandInTest.
class AttributesStandInTest : public StandInTest {};

// Writing, saving and reading go through two file objects in turn, so the values must come from
// the saved file and not from fields left in the first object.
TEST_F(AttributesStandInTest, TypedAttributesSurviveSavingAndReadBackAsTexts) {
  const std::string path = Document("属性.xdw", 1);
  {
    // The block ends the life of the writing object before the same path is opened again below.
    DocuWorksFileClass file;
    file.OpenXdw(path, 1);
    file.SetDocumentAttribute("件数", "-12345678", "integer");
    file.SetDocumentAttribute("部署", "総務部", "STRING");
    file.SetDocumentAttribute("受付日", "2024/10/10 9:05:00", "DATE");
    // Given without a time, this date is stored as seconds at midnight and comes back without a
    // time, unlike the one above it.
    file.SetDocumentAttribute("締切", "1970/01/02", "DATE");
    file.SetDocumentAttribute("確認済", "TRUE", "BOOL");
    // Set and deleted before the save, this name must later read exactly like one that was never
    // set.
    file.SetDocumentAttribute("消す", "x", "STRING");
    file.DeleteDocumentAttribute("消す");
    file.SetUserAttribute("メモ", "自由な文字列");
    file.SaveDocument();
  }
  DocuWorksFileClass file;
  file.OpenXdw(path, 0);
  // The integer went in under a lower-case type name and still reads back in plain digits, sign
  // included.
  EXPECT_EQ(file.GetDocumentAttribute("件数"), "-12345678");
  EXPECT_EQ(file.GetDocumentAttribute("部署"), "総務部");
  EXPECT_EQ(file.GetDocumentAttribute("受付日"), "2024/10/10 9:05:00");
  EXPECT_EQ(file.GetDocumentAttribute("締切"), "1970/01/02");
  EXPECT_EQ(file.GetDocumentAttribute("確認済"), "True");
  EXPECT_EQ(file.GetDocumentAttribute("消す"), "");
  EXPECT_EQ(file.GetDocumentAttribute("無い"), "");
  EXPECT_EQ(file.GetUserAttribute("メモ"), "自由な文字列");
  EXPECT_EQ(file.GetUserAttribute("無い"), "");
}

// Both halves work on one open document without saving it, so the changes have to be visible
// through the same object at once.
TEST_F(AttributesStandInTest, UserAttributesAreDeletedAndAnnotationsHidden) {
  const std::string path = Document("user.xdw", 1);
  DocuWorksFileClass file;
  file.OpenXdw(path, 1);
  file.SetUserAttribute("メモ", "一時");
  file.DeleteUserAttribute("メモ");
  EXPECT_EQ(file.GetUserAttribute("メモ"), "");

  // ShowAnnotations gives the value taken at the last information read, so GetDocumentInformation
  // has to run after each switch before the property is compared.
  file.ShowAndHideAnnotation(0);
  file.GetDocumentInformation();
  EXPECT_EQ(file.ShowAnnotations(), 0);
  file.ShowAndHideAnnotation(1);
  file.GetDocumentInformation();
  EXPECT_EQ(file.ShowAnnotations(), 1);
}

// The source is written and saved by an object that is gone before the target asks for its
// attributes, so they are taken from the file on disk.
TEST_F(AttributesStandInTest, AttributesAreTakenOverFromAnotherDocument) {
  const std::string source = Document("元.xdw", 1);
  const std::string target = Document("先.xdw", 1);
  {
    DocuWorksFileClass file;
    file.OpenXdw(source, 1);
    file.SetDocumentAttribute("部署", "経理部", "STRING");
    file.SaveDocument();
  }
  DocuWorksFileClass file;
  file.OpenXdw(target, 1);
  file.SucceedAttribute(source, 1, 2);
  // The target never had this attribute itself, and it is read from the open object without a save
  // in between.
  EXPECT_EQ(file.GetDocumentAttribute("部署"), "経理部");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
