// The control rules of the setting page: the sort before a run, the schedule kind, the log mode,
// the mail library, server and authentication, and the tabs that its three switches add and
// remove.
#include <QTabBar>
#include <QTabWidget>

#include "gui/editor/ControlRuleSupport.h"

namespace veskolm::gui::editor::rules {
namespace {

// The optional tabs: the switch that adds and removes each, its key, caption and frame.
struct OptionalTab {
  const char* box;
  const char* key;
  const char* caption;
  const char* frame;
};
constexpr OptionalTab kOptionalTabs[] = {
    {"chkProcScheduleSw", "Schedule", "監視設定", "fraBase_1"},
    {"chkProcLogSw", "Log", "ログ設定", "fraBase_2"},
    {"chkProcMailSw", "Mail", "メール設定", "fraBase_3"},
};
// The tab keys in the order of the frames they show.
constexpr const char* kTabKeys[] = {"Basic", "Schedule", "Log", "Mail"};

QString KeyOfTab(const QTabWidget& vTabs, int vIndex) { return vTabs.tabBar()->tabData(vIndex).toString(); }

int TabOfKey(const QTabWidget& vTabs, const QString& vKey) {
  for (int i = 0; i < vTabs.count(); ++i) {
    if (KeyOfTab(vTabs, i) == vKey) return i;
  }
  return -1;
}

// Where a tab goes, from 1, so that the tabs stand in the order Basic, Schedule, Log, Mail
// whatever order the switches are changed in; 0 when it is not added.
int PositionOfNewTab(const QTabWidget& vTabs, const std::string& vKey) {
  const int count = vTabs.count();
  if (vKey == "Schedule") return 2;
  if (vKey == "Log") {
    switch (count) {
      case 1: return 2;
      case 2: return KeyOfTab(vTabs, 1) == "Schedule" ? 3 : 2;
      case 3: return 3;
      default: return 0;
    }
  }
  return count < 4 ? count + 1 : 0;
}

// The switch's tab is there while the switch is ticked. A tab already there is not added again,
// an absent one not removed: the tabs then stay as they were.
void FollowSwitch(const frmArrangeSet& vWindow, const OptionalTab& vTab) {
  auto* tabs = Find<QTabWidget>(vWindow, "TabBase");
  if (tabs == nullptr) return;
  const QString key = QString::fromLatin1(vTab.key);
  const int present = TabOfKey(*tabs, key);
  if (!Ticked(vWindow, vTab.box)) {
    if (present >= 0) tabs->removeTab(present);
    return;
  }
  auto* frame = Find(vWindow, vTab.frame);
  const int position = PositionOfNewTab(*tabs, vTab.key);
  if (present >= 0 || frame == nullptr || position < 1 || position > tabs->count() + 1) return;
  const int index = tabs->insertTab(position - 1, frame, QString::fromUtf8(vTab.caption));
  tabs->tabBar()->setTabData(index, key);
}

void RegisterTabs(frmArrangeSet& vWindow) {
  frmArrangeSet* window = &vWindow;
  for (const OptionalTab& tab : kOptionalTabs) {
    CheckRule(vWindow, tab.box, [window, &tab](bool) { FollowSwitch(*window, tab); });
  }
  // The frame shown follows the tab chosen.
  vWindow.SetClickHandling("TabBase", [window](int) {
    const auto* tabs = Find<QTabWidget>(*window, "TabBase");
    if (tabs == nullptr || tabs->currentIndex() < 0) return;
    const QString key = KeyOfTab(*tabs, tabs->currentIndex());
    for (int i = 0; i < 4; ++i) {
      if (key == QLatin1String(kTabKeys[i])) window->ShowFrame("fraBase", i);
    }
  });
}

}  // namespace

void RegisterSettingPageRules(frmArrangeSet& vWindow) {
  RegisterTabs(vWindow);
  const frmArrangeSet* window = &vWindow;
  CheckRule(vWindow, "chkProcBeforeSort", [window](bool vOn) {
    for (const char* option : {"optProcBeforeSortTarget_0", "optProcBeforeSortTarget_1", "optProcBeforeSortTarget_2",
                               "optProcBeforeSortOrder_0", "optProcBeforeSortOrder_1"}) {
      Enable(*window, option, vOn);
    }
  });
  OptionRule(vWindow, "optScheduleSetting", [window](int vIndex) {
    Show(*window, "fraScheduleInterval", vIndex != 1);
    Show(*window, "fraScheduleTime", vIndex == 1);
  });
  OptionRule(vWindow, "optLogMode", [window](int vIndex) {
    const bool cyclic = vIndex == 0;
    Switch(*window, "txtLogMaxLine", cyclic);
    for (const char* unit : {"optLogAppendMode_0", "optLogAppendMode_1", "optLogAppendMode_2", "fraAppendMode"}) {
      Enable(*window, unit, !cyclic);
    }
  });
  CheckRule(vWindow, "chkProcUseBSmtp", [window](bool vOn) { Enable(*window, "cboProcMailSecurity", !vOn); });
  CheckRule(vWindow, "chkProcServerSettingOnly", [window](bool vOn) {
    for (const char* control : {"txtProcMailTo", "txtProcMailFrom", "txtProcMailSubject", "txtProcMailBody",
                                "chkProcMailErrOnly", "cmdProcMailSendTest", "lblMailData_0", "lblMailData_1",
                                "lblMailData_2", "lblMailData_3", "lblMailData_4"}) {
      Show(*window, control, !vOn);
    }
  });
  CheckRule(vWindow, "chkProcMailAuthFlag", [window](bool vOn) {
    for (const char* box : {"txtProcMailUser", "txtProcMailPassword", "cboProcMailAuthType"}) Switch(*window, box, vOn);
  });
}

}  // namespace veskolm::gui::editor::rules
