// The setting page (fraSet_0): the tab strip TabBase with the four frames fraBase_0 to 3
// ("基本設定", "監視設定", "ログ設定", "メール設定"; tab keys "Basic", "Schedule", "Log",
// "Mail"), whose controls a setting's entry stores in the order of StoredNames, then ProcType
// "BASIC", then the scrambled mail password.
#pragma once

#include <QFrame>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "gui/editor/NodePage.h"
#include "gui/editor/PageChecks.h"

namespace Ui {
class fraSetBasic;
}

namespace veskolm::gui::editor {

class BasicPage : public NodePage {
 public:
  // The page in the window's page area.
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);

  BasicPage(frmArrangeSet& vWindow, QFrame& vFrame);
  ~BasicPage() override;

  const std::vector<std::string>& StoredNames() const override;

  // SetBasicDefault: the four tabs' defaults in their order. The sort key and order, the file
  // list's place, the SMTP user, the password and the chosen tab keep what they show.
  void SetDefault() override;
  void SetBasicTabDefault();
  void SetScheduleDefault();
  void SetLogDefault();
  void SetMailDefault();

  // The legacy single run time moved into the time list, then the page's refresh.
  void Complete(const std::string& vKey) override;

  // The monitoring, log and mail tabs' checks in that order (PageChecks.h).
  bool Check() override { return CheckBasicPage(Frame()); }

  // The password is scrambled before anything is stored: a password the stored form cannot
  // hold is refused with the scrambler's message, and the page is not stored.
  bool BeforeStore() override;
  void AfterStore(const common::StructuredDataPtr& vEntry) override;

  // Moves a setting's legacy run time txtScheduleTime (one "H:M") into the time list when the
  // setting runs at fixed times, and takes it out of the entry in every case. Raises when the
  // time cannot be read (the legacy entry then stays).
  void MoveScheduleTime(const std::string& vKey);

  QTabWidget& TabBase() const;

  // テスト送信: sends the mail tab as it stands (TestMail.h). The button stays disabled while
  // the mail goes out, so that a second click cannot empty the first mail's work folder.
  void cmdProcMailSendTest_Click();

 private:
  std::unique_ptr<Ui::fraSetBasic> ui_;
  std::string scrambledPassword_;
};

}  // namespace veskolm::gui::editor
