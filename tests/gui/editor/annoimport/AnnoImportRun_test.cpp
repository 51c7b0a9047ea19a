// The imported text at work: put into a macro step of a setting in the settings file and run by
// the engine as the command-line program runs a setting, over a document whose pages are larger
// than the page it was read from. Every annotation lands at its distance from the chosen corner
// on every page, with what its set carries.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AnnoImportTestSupport.h"
#include "common/base/ProductIdentity.h"
#include "common/base/ReplaceAll.h"
#include "common/messages/MessageControlClass.h"
#include "common/messages/MessageControlEvents.h"
#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::gui::editor::testing {
namespace {

class MessageRecorder : public common::MessageControlEvents {
 public:
  void eMessageOut(const std::string&, const std::string& vMessage,
                   const std::string& vStatus) override {
    messages.emplace_back(vStatus, vMessage);
  }
  std::vector<std::pair<std::string, std::string>> messages;
};

struct Corner {
  std::string name;
  bool right;
  bool bottom;
};

// Kind and distance from the corner of an annotation.
struct Placed {
  std::string type;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.type << "(" << p.x << "," << p.y << ")";
}

class AnnoImportRunTest : public AnnoImportTest {
 protected:
  // Runs vText as the macro step of setting "S", page by page and saved after the last page, over
  // vPath: the setting read from the settings file, the caller the command-line program.
  void RunMacroStep(const std::string& vText, const std::string& vPath) {
    auto proc = common::StructuredDataClass::Create();
    auto property = common::StructuredDataClass::Create();
    auto detail = common::StructuredDataClass::Create();
    proc->CreateThread("S")->CreateThread("M");
    for (const auto& [key, text, image] :
         {std::tuple{"\\S\\", "注釈の貼り付け", "1"}, std::tuple{"\\S\\M\\", "貼り付け", "8"}}) {
      auto node = property->CreateThread(key);
      node->AddData(text, "Text");
      node->AddData(image, "Image");
    }
    detail->CreateThread("\\S\\")->CreateThread("chkProcLogSw")->AddData("0", "Value");
    auto step = detail->CreateThread("\\S\\M\\");
    step->CreateThread("txtMacroSource")->AddData(vText, "Text");
    step->CreateThread("chkMacroPageMode")->AddData("1", "Value");
    step->CreateThread("chkMacroPageSave")->AddData("1", "Value");
    const std::string folder = dir_.File("user/Dravelin/Veskolm");
    std::filesystem::create_directories(folder);
    settings::DataSaveLoadClass saver;
    saver.SaveSections(folder + "/Veskolm.ini", {{"BasicSet", common::StructuredDataClass::Create()},
                                                 {"ProcSet", proc},
                                                 {"ProcPropertySet", property},
                                                 {"DetailSet", detail}});

    engine_->SetCallProgramName(common::kCallerCommand);
    engine_->DefaultLoadSetting("S");
    const auto msg = engine_->Msg();
    msg->RegisterControl("Msg1", nullptr, common::MessageControlClass::TYPE_NULL, "ALL");
    msg->AddEventSink(recorder_);
    engine_->ExecData()->Clear();
    engine_->EntryExecProc("S");
    engine_->FileList()->Clear();
    engine_->FileList()->CreateThread(vPath)->AddData(vPath, "フルパスファイル名");
    ASSERT_TRUE(engine_->ExecProc());
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& [status, text] : recorder_->messages) {
      if (status != "OK") errors.push_back(status + ":" + text);
    }
    return errors;
  }

  std::shared_ptr<MessageRecorder> recorder_ = std::make_shared<MessageRecorder>();
};

std::vector<Placed> FromCorner(const Corner& vCorner, std::vector<AnnotationPtr> vAnnotations,
                               std::int32_t vPageWidth, std::int32_t vPageHeight) {
  std::vector<Placed> placed;
  for (const AnnotationPtr& a : vAnnotations) {
    placed.push_back({a->AnnotationType(),
                      vCorner.right ? vPageWidth - a->XPosition() : a->XPosition(),
                      vCorner.bottom ? vPageHeight - a->YPosition() : a->YPosition()});
  }
  return placed;
}

TEST_F(AnnoImportRunTest, PastedAnnotationsKeepTheirDistanceFromTheCornerOnALargerPage) {
  const std::string sample = SampleDocument();
  const std::string bitmap = dir_.File("mark.bmp");
  const Corner corners[] = {
      {"左上", false, false}, {"右上", true, false}, {"左下", false, true}, {"右下", true, true}};
  for (const Corner& corner : corners) {
    SCOPED_TRACE(corner.name);
    recorder_->messages.clear();
    AppAnnoImportClass import;
    // The user writes the bitmap's path where the note asks for it.
    const std::string text =
        common::ReplaceAll(import.Import(sample, "", corner.name), "フルパスファイル名", bitmap);
    const std::string target = dir_.File("a3-" + std::to_string(&corner - corners) + ".xdw");
    MakeDocument(target, kA3Width, kA3Height, [](File&) {}, 2);
    RunMacroStep(text, target);
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    std::vector<Placed> expected =
        FromCorner(corner, StoredDocument(sample).Annotations(1), kA4Width, kA4Height);
    // The sticky note is not imported.
    ASSERT_EQ(expected.back().type, "FUSEN");
    expected.pop_back();
    // The import moves a line's start 500 right and down, for the margin the document API reads
    // around a straight line; the stand-in reads the line itself, so the move shows here.
    ASSERT_EQ(expected[4].type, "STRAIGHTLINE");
    expected[4].x += corner.right ? -500 : 500;
    expected[4].y += corner.bottom ? -500 : 500;

    StoredDocument pasted(target);
    for (std::int16_t page : {1, 2}) {
      SCOPED_TRACE(page);
      const std::vector<AnnotationPtr> read = pasted.Annotations(page);
      EXPECT_EQ(FromCorner(corner, read, kA3Width, kA3Height), expected);
      ASSERT_EQ(read.size(), 7u);
      EXPECT_EQ(read[0]->Text(), "請求書");
      EXPECT_EQ(read[1]->Text(), "一行目\n二行目");
      // The comma, the backslash, the separator and the brace arrive as written, the call as its
      // result.
      EXPECT_EQ(read[2]->Text(), "No,5 C:\\data ABC #-- }");
      EXPECT_EQ(read[2]->FontName(), "ＭＳ ゴシック");
      EXPECT_EQ(read[2]->FontSize(), 10.5);
      const AnnotationPtr& wrapped = read[1];
      EXPECT_EQ(wrapped->FontName(), "ＭＳ 明朝");
      EXPECT_EQ(wrapped->FontSize(), 12);
      EXPECT_EQ(wrapped->ForeColor(), kRed);
      EXPECT_EQ(wrapped->BackColor(), kYellow);
      EXPECT_EQ(wrapped->WordWrap(), 1);
      EXPECT_EQ(wrapped->Width(), 6000);
      EXPECT_EQ(wrapped->Height(), 1500);
      const AnnotationPtr& rect = read[3];
      EXPECT_EQ(rect->Width(), 4000);
      EXPECT_EQ(rect->Height(), 2000);
      EXPECT_EQ(rect->BorderStyle(), 1);
      EXPECT_EQ(rect->BorderWidth(), 2);
      EXPECT_EQ(rect->BorderColor(), kBlue);
      EXPECT_EQ(rect->FillColor(), kYellow);
      EXPECT_EQ(rect->FillTransparent(), 1);
      const AnnotationPtr& line = read[4];
      EXPECT_EQ(line->HorVec(), 5000);
      EXPECT_EQ(line->VerVec(), 0);
      EXPECT_EQ(line->BorderColor(), kRed);
      EXPECT_EQ(line->ArrowheadType(), 2);
      EXPECT_EQ(line->ArrowheadStyle(), 1);
      const AnnotationPtr& stamp = read[5];
      EXPECT_EQ(stamp->TopField(), "受付,済");
      EXPECT_EQ(stamp->BottomField(), "{山田}");
      EXPECT_EQ(stamp->BorderColor(), kRed);
    }
  }
}

}  // namespace
}  // namespace veskolm::gui::editor::testing
