// The macro-insertion menu: its top level by request, each family's entries, the examples of
// the date family, the global names, the step-dependent families over the editor's tree, and
// what a click puts into a real text box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "common/base/RaisedError.h"
#include "gui/editorkit/AppMenuClass.h"
#include "support/FixedLocalClock.h"

namespace veskolm::gui::editorkit {
namespace {

using testing::DeliverClicks;
using testing::Items;
using testing::Keys;
using testing::MenuTestForm;
using testing::RecordingPopup;
using testing::SubMenu;

// Checks the insertion menu from request words to inserted text: Menu builds it, Shown opens and
// cancels it so its items can be read, and Choose picks a key and lets the click reach a real Qt
// text box. The scripted answer has to be queued before the menu opens, and the built menu has to
// stay alive while its popup is read or its click is delivered. StepFamiliesTest adds a setting
// with a selected step, for families whose entries are numbered by step position. Tests that
// change the GUI thread's shared state do so before building the menu that depends on it.
class InsertionMenuTest : public ::testing::Test {
 protected:
  // A fresh menu over the form's trees, built with the requests, as the editor makes one for a
  // right click on a text box.
  std::unique_ptr<AppMenuClass> Menu(const std::vector<std::string>& requests) {
    auto menu = std::make_unique<AppMenuClass>();
    menu->SetWindowHandle(&form);
    menu->SetBasicSet(basicSet);
    menu->SetProcSet(form.procSet);
    menu->SetProcPropertySet(form.procPropertySet);
    // The requests must be in the menu's tree before CreateMenu, which turns them into families.
    for (const auto& request : requests) menu->sdcMenu()->AddData("", request);
    menu->CreateMenu();
    return menu;
  }

  // The top level as the user sees it (the popup is cancelled).
  QMenu* Shown(AppMenuClass& menu, QWidget* box) {
    popup.scripted.QueueCancel();
    menu.ShowPopUpMenu(box);
    // The popup list grows over a whole test, so the latest one is taken; null means that none has
    // been shown yet.
    return popup.shown.empty() ? nullptr : popup.shown.back().data();
  }

  // Chooses the key from the menu shown for the box and lets the click arrive.
  void Choose(AppMenuClass& menu, QWidget* box, std::int32_t key) {
    popup.scripted.QueueKey(key);
    menu.ShowPopUpMenu(box);
    // Showing the menu only makes the choice. The text box may be checked only after this
    // delivery.
    DeliverClicks();
  }

  // Returns the whole text of the box after one choice. The box is cleared first, so text from an
  // earlier call cannot mix in, and a choice that inserts nothing gives an empty result. Each call
  // builds a new menu, so it picks up the requests and the editor selection of that moment.
  std::string Inserted(const std::vector<std::string>& requests, std::int32_t key) {
    auto* box = form.ui.txtMoveFolder;
    box->clear();
    const auto menu = Menu(requests);
    Choose(*menu, box, key);
    return box->text().toStdString();
  }

  MenuTestForm form;
  RecordingPopup popup;
  common::StructuredDataPtr basicSet = common::StructuredDataClass::Create();
};

TEST_F(InsertionMenuTest, TopLevelInTheFamilyTablesOrder) {
  const auto none = Menu({});
  EXPECT_EQ(Items(Shown(*none, form.ui.txtMoveFolder)),
            "100 コピー(&C)\tCtrl+C\n101 切り取り(&X)\tCtrl+X\n102 貼り付け(&V)\tCtrl+V\n"
            "103 元に戻す(&Z)\tCtrl+Z\n104 -\n105 すべて選択(&A)\tCtrl+A\n");

  // The requests of the global-data dialog, given backwards.
  const auto dialog = Menu({"プラグインデータ書式", "グローバルデータ書式", "ユーザデータ書式",
                            "ブラウザフォーム書式", "DocuWorksAPI書式", "データベース書式",
                            "実行書式", "ファイル名書式", "数学書式", "文字列書式", "制御書式",
                            "日付書式"});
  // The order comes from the family tables, neither from the requests nor from the key numbers:
  // 122 stands before 120 and 121. Keys 112, 116, 117 and 119 are absent because their families
  // were not requested.
  EXPECT_EQ(Keys(Shown(*dialog, form.ui.txtMoveFolder)),
            "100 101 102 103 104 105 106 107 108 109 110 111 113 114 115 118 122 120 121");

  const auto schedule = Menu({"実行書式2", "日付書式", "読み取りデータ書式"});
  const std::string items = Items(Shown(*schedule, form.ui.txtMoveFolder));
  // Key 119 carries the same caption as 118 but belongs to the second request word. Key 112 has no
  // submenu mark because this fixture adds no setting whose steps could fill it.
  EXPECT_NE(items.find("106 -\n107 日付書式 >\n112 読み取りデータ書式\n119 実行書式 >\n"),
            std::string::npos)
      << items;

  // An unknown word adds no family, yet the separator.
  const auto unknown = Menu({"色書式"});
  // Compared with the menu without requests, which ends at 105, only the separator 106 is added.
  EXPECT_EQ(Keys(Shown(*unknown, form.ui.txtMoveFolder)), "100 101 102 103 104 105 106");
}

TEST_F(InsertionMenuTest, FixedFamiliesOfferTheirEntriesInOrder) {
  // Spells out an inclusive key range as Keys prints it: keys(500, 502) gives "500 501 502".
  const auto keys = [](int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) text += (text.empty() ? "" : " ") + std::to_string(k);
    return text;
  };
  struct Case {
    const char* request;
    std::int32_t topKey;
    std::string keys;
  };
  // The second execution family offers 607 and 608, which also lie in the first one's range of 600
  // to 633, so a key alone does not tell which of the two families is open.
  const Case cases[] = {
      {"日付書式", 107, keys(200, 214)},
      {"ファイル名書式", 108, keys(250, 262)},
      {"制御書式", 109, keys(500, 502)},
      {"文字列書式", 110, keys(550, 566)},
      {"数学書式", 111, keys(950, 954)},
      {"ユーザデータ書式", 113, keys(750, 760)},
      {"グローバルデータ書式", 114, "850"},
      {"プラグインデータ書式", 115, "1000"},
      {"実行書式", 118, keys(600, 633)},
      {"実行書式2", 119, "607 608"},
      {"データベース書式", 122, keys(1100, 1107)},
      {"DocuWorksAPI書式", 120, keys(650, 697)},
      {"ブラウザフォーム書式", 121, keys(1050, 1060)},
  };
  for (const auto& c : cases) {
    const auto menu = Menu({c.request});
    EXPECT_EQ(Keys(SubMenu(Shown(*menu, form.ui.txtMoveFolder), c.topKey)), c.keys) << c.request;
  }
}

TEST_F(InsertionMenuTest, EntriesShowTheirCaptionsAndHints) {
  const auto menu = Menu({"ファイル名書式", "制御書式", "ユーザデータ書式", "実行書式",
                          "DocuWorksAPI書式", "プラグインデータ書式"});
  QMenu* top = Shown(*menu, form.ui.txtMoveFolder);
  // A Japanese character counts as two bytes here. The caption of 251 has ten of them and two
  // ASCII brackets, 22 bytes in all, so it gets no padding, while the 10 bytes of 250 get twelve
  // spaces. Entry 255 has no hint and is left unpadded.
  const std::string file = Items(SubMenu(top, 108));
  // Captions padded to 22 bytes of the code page; the example paths as this system writes them.
  EXPECT_NE(file.find("250 ファイル名            \t例 Test01.xdw\n"
                      "251 ファイル名(拡張子なし)\t例 Test01\n"
                      "252 フォルダパス          \t例 /Temp/\n"
                      "253 フォルダ名            \t例 /Temp/Test01.xdwの場合Temp\n"
                      "254 フルパスファイル名    \t例 /Temp/Test01.xdw\n"
                      "255 ファイル番号\n"),
            std::string::npos)
      << file;
  EXPECT_NE(Items(SubMenu(top, 109)).find("502 LOOP書式内インデックス\t[L_IDX(L1)]\n"),
            std::string::npos);
  // Two entries of one caption, told apart by their hints.
  EXPECT_NE(Items(SubMenu(top, 113))
                .find("751 ユーザデータ取得\t{%GET_USER_DATA()}\n"
                      "752 ユーザデータ取得\t{%GET_USER_DATA_BY_NUMBER()}\n"),
            std::string::npos);
  EXPECT_NE(Items(SubMenu(top, 118)).find("624 クリップボード取得\t{%GET_CLIPBOARD_TEXT}\n"),
            std::string::npos);
  const std::string api = Items(SubMenu(top, 120));
  EXPECT_NE(api.find("650 総ページ数\t{%DW_TOTAL_PAGE}\n"), std::string::npos);
  EXPECT_NE(api.find("687 セキュリティ文書の作成\t{%DW_PROTECT_DOCUMENT()}\n"), std::string::npos);
  EXPECT_EQ(Items(SubMenu(top, 115)), "1000 プラグインデータ取得\t{%GET_PLUGIN_DATA()}\n");
}

TEST_F(InsertionMenuTest, DateEntriesShowTheMomentTheMenuWasBuilt) {
  std::unique_ptr<AppMenuClass> menu;
  {
    // The clock is fixed only inside this block and is gone when the popup is read below, so
    // examples worked out on showing would differ. Month, day, hour, minute and second all have
    // different values, so a mixed-up field shows.
    veskolm::testing::FixedLocalClock clock(2025, 3, 4, 5, 6, 7);
    menu = Menu({"日付書式"});
  }
  // Read later, the examples still show the moment of the build.
  const std::string items = Items(SubMenu(Shown(*menu, form.ui.txtMoveFolder), 107));
  // Patterns are padded to 17 bytes: the 16 of yyyy/mm/dd hh:nn get one space, the 14 of
  // ggge年mm月dd日 get three. In these patterns nn is the minute, and 2025 is year 7 of the era that
  // began in 2019.
  EXPECT_EQ(items,
            "200 yyyy/mm/dd       \t例 2025/03/04\n"
            "201 yyyy-mm-dd       \t例 2025-03-04\n"
            "202 yyyy/mm/dd hh:nn \t例 2025/03/04 05:06\n"
            "203 yyyy/m/d         \t例 2025/3/4\n"
            "204 yyyymmdd         \t例 20250304\n"
            "205 ggge年m月d日     \t例 令和7年3月4日\n"
            "206 ggge年mm月dd日   \t例 令和7年03月04日\n"
            "207 mm/dd            \t例 03/04\n"
            "208 mm-dd            \t例 03-04\n"
            "209 yy-mm            \t例 25-03\n"
            "210 yymm             \t例 2503\n"
            "211 日時の加減算\t{%DATE_ADD()}\n"
            "212 日時形式判定\t{%IS_DATE()}\n"
            "213 和暦取得\t{%CALENDAR_JP()}\n"
            "214 営業日取得\t{%BUSINESS_DATE()}\n");
  // The click inserts the pattern, not the example beside it, so this holds on any date although
  // the fixed clock is gone.
  EXPECT_EQ(Inserted({"日付書式"}, 206), "{%DATE(ggge年mm月dd日)}");
}

TEST_F(InsertionMenuTest, ClicksInsertTheFamiliesTemplates) {
  struct Case {
    const char* request;
    std::int32_t key;
    std::string inserted;
  };
  const Case cases[] = {
      {"日付書式", 211, "{%DATE_ADD(日付,yyyy/mm/dd hh:nn:ss)+1d}"},
      {"ファイル名書式", 260, "{%CHANGE_FILE(フルパスファイル名)}"},
      {"制御書式", 501, "{%LOOP L1 9()}"},
      {"文字列書式", 565, "{%REGEX_REPLACE(正規表現,置換文字列,対象文字列,オプション)}"},
      {"数学書式", 954, "{%MOD(数値,数値)}"},
      {"ユーザデータ書式", 757, "{%LOAD_USER_DATA(ファイル名,データ名,Delete | Leave)}"},
      {"実行書式", 621,
       "{%MOVE_FILE_USING_QUEUE(検索フォルダ名,ファイル名,移動先フォルダ名,一時フォルダ名"
       "[,ソート対象(FILE|DATE)][,並び順(ASC|DESC)])}"},
      {"実行書式2", 608, "{%EXISTS_FOLDER(フォルダ名)}"},
      {"データベース書式", 1106, "{%DB_COMIT(識別名)}"},
      {"DocuWorksAPI書式", 663,
       "{%DW_OUTPUT_PDF_IMAGE(出力ファイル名,解像度,MONO | COLOR,開始ページ,終了ページ,"
       "MRC_NORMAL | MRC_HIGHQUALITY | MRC_HIGHCOMPRESS | NORMAL | HIGHQUALITY | HIGHCOMPRESS,"
       "MRC_ORIGINAL | MRC_OS)}"},
      {"DocuWorksAPI書式", 692, "{%DW_SAVE_DOCUMENT}"},
      {"ブラウザフォーム書式", 1055, "{%NAVIGATE_BROWSER(URL又はファイル名)}"},
      {"グローバルデータ書式", 850, "{%GET_GLOBAL_DATA(名前)}"},
      {"プラグインデータ書式", 1000, "{%GET_PLUGIN_DATA(名前)}"},
      // The families' own items on the top level do nothing.
      {"ファイル名書式", 106, ""},
  };
  // Every row gets its own menu with just its one family; the key printed on failure tells which
  // row broke.
  for (const auto& c : cases) EXPECT_EQ(Inserted({c.request}, c.key), c.inserted) << c.key;
}

TEST_F(InsertionMenuTest, GlobalNamesUpToThirtyOne) {
  // Without names in the tree only the general entry is offered. The temporary menu lives until
  // the end of this statement, long enough for its popup to be read.
  EXPECT_EQ(Keys(SubMenu(Shown(*Menu({"グローバルデータ書式"}), form.ui.txtMoveFolder), 114)), "850");

  const auto names = basicSet->CreateThread("グローバルデータ");
  for (int i = 1; i <= 40; ++i) names->AddData("text", "名前" + std::to_string(i));
  // The names have to be reachable through the GUI thread's tree before the menu below is built.
  ThisGuiThread().gcBasicSet = basicSet;
  const auto menu = Menu({"グローバルデータ書式"});
  QMenu* global = SubMenu(Shown(*menu, form.ui.txtMoveFolder), 114);
  ASSERT_NE(global, nullptr);
  // One general entry plus 31 names. Name i has the key 850 + i, so the 31st is 881, and names 32
  // to 40 get no entry.
  EXPECT_EQ(global->actions().size(), 32);
  const std::string items = Items(global);
  EXPECT_NE(items.find("851 グローバルデータ取得\t{%GET_GLOBAL_DATA(名前1)}\n"), std::string::npos);
  EXPECT_NE(items.find("881 グローバルデータ取得\t{%GET_GLOBAL_DATA(名前31)}\n"), std::string::npos);

  // The name comes from the application's tree, by its position.
  Choose(*menu, form.ui.txtMoveFolder, 853);
  EXPECT_EQ(form.ui.txtMoveFolder->text().toStdString(), "{%GET_GLOBAL_DATA(名前3)}");
  // This reference belongs to the thread and not to the fixture, so the test sets it back to null
  // itself.
  ThisGuiThread().gcBasicSet = nullptr;
}

// A setting of a QR-code step A, a copy step B and an OCR step C, in the editor's tree.
class StepFamiliesTest : public InsertionMenuTest {
 protected:
  StepFamiliesTest() {
    // Each pair is a step's name and its kind. The position counts from zero and becomes the
    // offset in the entry keys: A is 0, B is 1 and C is 2.
    form.AddSetting("仕分け", {{"A", "2"}, {"B", "4"}, {"C", "3"}});
    form.Select("\\仕分け\\C\\");
  }
};

TEST_F(StepFamiliesTest, EntriesForEveryStepOfTheSetting) {
  const auto menu = Menu({"読み取りデータ書式", "配信先取得書式", "処理結果書式"});
  QMenu* top = Shown(*menu, form.ui.txtMacroSource);
  // A key is the base of its entry plus the step's position, so 5602 is the count entry of C. The
  // copy step B is passed over but keeps its position, which is why C has 2 and not 1. Entry 5900
  // belongs to no step and appears once.
  EXPECT_EQ(Items(SubMenu(top, 112)),
            "5000 A\t検出データ\n5100 A\t検出データ存在チェック\n5200 A\t名前付きデータ\n"
            "5300 A\t名前付きデータ存在チェック\n5400 A\tシンボル位置\n5500 A\tシンボル角度\n"
            "5600 A\tシンボル数\n5700 A\tシンボル存在ページ\n6000 A\tシンボル連結情報\n"
            "5002 C\t検出データ\n5102 C\t検出データ存在チェック\n5602 C\t検出データ数\n"
            "5702 C\t検出データ存在ページ\n5900 検出データ書き込み\t{%SET_P_DATA(,,,)}\n");
  EXPECT_EQ(Items(SubMenu(top, 116)), "7001 B\t配信先フルパスファイル名\n7101 B\t配信数\n");
  // No step here is of a kind this family lists, yet the submenu exists and is empty. That differs
  // from having no step selected, where the submenu is missing altogether.
  ASSERT_NE(SubMenu(top, 117), nullptr);
  EXPECT_EQ(Items(SubMenu(top, 117)), "");
}

TEST_F(StepFamiliesTest, ClicksNameTheChosenStep) {
  const std::vector<std::string> all = {"読み取りデータ書式", "配信先取得書式", "処理結果書式"};
  EXPECT_EQ(Inserted(all, 5400), "{%SYMBOL_POSITION(A.1,左上,X)}");
  EXPECT_EQ(Inserted(all, 6000), "{%SYMBOL_CONCATENATION(A.1,SEQ_NUMBER|TOTAL_NUMBER|CHECK_DIGIT)}");
  EXPECT_EQ(Inserted(all, 5602), "{%SYMBOL_COUNT(C)}");
  EXPECT_EQ(Inserted(all, 5102), "{%P_EXISTS(C.1)}");
  EXPECT_EQ(Inserted(all, 5900), "{%SET_P_DATA(設定名,ページ,データ[,番号])}");
  EXPECT_EQ(Inserted(all, 7001), "{%FILE_TO(B.1)}");
  EXPECT_EQ(Inserted(all, 7101), "{%FILE_TO_COUNT(B)}");

  // Positions start again at zero in the newly selected setting: 7201 is its second step, 7000 its
  // first, 5703 its fourth and 5002 its third.
  form.AddSetting("変換", {{"移動1", "5"}, {"文書化", "10"}, {"マクロ1", "8"}, {"注釈", "9"}});
  form.Select("\\変換\\移動1\\");  // the steps after the selected one are offered too
  EXPECT_EQ(Inserted(all, 7201), "{%DW_CREATE_DW_RESULT(文書化)}");
  EXPECT_EQ(Inserted(all, 7000), "{%FILE_TO(移動1.1)}");
  EXPECT_EQ(Inserted(all, 5703), "{%SYMBOL_PAGE(注釈.1)}");
  EXPECT_EQ(Inserted(all, 5002), "{%P_DATA(マクロ1.1)}");
}

TEST_F(StepFamiliesTest, ASelectedSettingOrNoEditorGivesNoSubMenu) {
  form.Select("\\仕分け\\");
  const auto menu = Menu({"読み取りデータ書式", "配信先取得書式", "日付書式"});
  QMenu* top = Shown(*menu, form.ui.txtMacroSource);
  // The text is cut at the separator to leave out the fixed editing entries. Both step families
  // keep their top item but lose the submenu, while the date family, which needs no step, keeps
  // its own.
  EXPECT_EQ(Items(top).substr(Items(top).find("106")),
            "106 -\n107 日付書式 >\n112 読み取りデータ書式\n116 配信先取得書式\n");
  Choose(*menu, form.ui.txtMacroSource, 112);
  EXPECT_EQ(form.ui.txtMacroSource->toPlainText().toStdString(), "");

  // A step is selected again, so the missing editor alone accounts for the missing submenu.
  form.Select("\\仕分け\\A\\");
  ThisGuiThread().frmArrangeSet = nullptr;
  EXPECT_EQ(SubMenu(Shown(*Menu({"読み取りデータ書式"}), form.ui.txtMacroSource), 112), nullptr);
}

TEST_F(StepFamiliesTest, StepsPastTheHundredthGetNoEntries) {
  std::vector<std::pair<std::string, std::string>> steps;
  // Makes 101 steps, OCR0 to OCR100, one more than the hundred positions that fit between two key
  // bases.
  for (int i = 0; i <= 100; ++i) steps.emplace_back("OCR" + std::to_string(i), "3");
  form.AddSetting("長い設定", steps);
  form.Select("\\長い設定\\OCR0\\");
  const auto menu = Menu({"読み取りデータ書式"});
  QMenu* data = SubMenu(Shown(*menu, form.ui.txtMacroSource), 112);
  const std::string items = Items(data);
  // Four entries for each of the first hundred steps, and the single 5900. A step at position 100
  // would get 5000 + 100 = 5100, which is already the existence check of the first step.
  EXPECT_EQ(data->actions().size(), 100 * 4 + 1);
  EXPECT_NE(items.find("5799 OCR99\t検出データ存在ページ\n5900 "), std::string::npos);
  EXPECT_EQ(items.find("OCR100"), std::string::npos);
  // 5100 stays the first step's entry.
  EXPECT_EQ(Inserted({"読み取りデータ書式"}, 5100), "{%P_EXISTS(OCR0.1)}");
}

TEST_F(StepFamiliesTest, AStepMissingFromTheTreesEndsTheBuild) {
  // Only the property tree loses B; the selection stays on C, so the build still goes through the
  // steps of this setting.
  form.procPropertySet->DeleteData("\\仕分け\\B\\");
  // Built by hand because the helper would destroy the menu when CreateMenu throws, and the
  // half-built menu is examined below.
  AppMenuClass menu;
  menu.SetWindowHandle(&form);
  menu.SetProcSet(form.procSet);
  menu.SetProcPropertySet(form.procPropertySet);
  // The failing family is requested last and 処理結果書式 first, to show that the build follows the
  // family tables and not the requests.
  for (const char* request : {"処理結果書式", "日付書式", "読み取りデータ書式"}) {
    menu.sdcMenu()->AddData("", request);
  }
  try {
    menu.CreateMenu();
    FAIL() << "no error";
  } catch (const common::RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrTreeKey);
  }
  // The families before the failing one are built and attached.
  QMenu* top = Shown(menu, form.ui.txtMacroSource);
  // The date family 107 is complete. The item 112 was added before its entries failed, so it
  // stands without a submenu, and 117 was never reached although it was requested first.
  EXPECT_EQ(Keys(top), "100 101 102 103 104 105 106 107 112");
  EXPECT_NE(SubMenu(top, 107), nullptr);
  EXPECT_EQ(SubMenu(top, 112), nullptr);
}

}  // namespace
}  // namespace veskolm::gui::editorkit
