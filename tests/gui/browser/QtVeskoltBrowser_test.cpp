// The Qt browser form on a real web view: its window, reading and writing elements with any
// text as data, pages that fail or do not answer, and clicks reported over its channel only
// for the elements named, never while the form waits for its page.
#include "gui/browser/QtVeskoltBrowser.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "BrowserFormSupport.h"
#include "common/base/RaisedError.h"
#include "gui/browser/VeskoltBrowserWindow.h"
#include "support/TempDir.h"

namespace veskolm::gui::browser::testing {
namespace {

using veskolm::testing::TempDir;

// The description of the error the call raises; empty when it raises none.
std::string Failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const common::RaisedError& error) {
    return error.Description();
  }
  return {};
}

class QtVeskoltBrowserTest : public ::testing::Test {
 protected:
  QtVeskoltBrowserTest() {
    form_.LoadForm();
    form_.Navigate(dir_.Write("form.html", kFormHtml));
  }

  QWebEngineView& View() { return FormWindow()->View(); }
  QVariant InPage(const QString& script) { return RunInPage(*View().page(), script); }

  TempDir dir_;
  QtVeskoltBrowser form_;
};

TEST_F(QtVeskoltBrowserTest, ElementsAreFoundByIdElseByNameAndAnyTextIsData) {
  EXPECT_EQ(form_.Element("txtName", "value"), "初期");
  EXPECT_EQ(form_.Element("nameField", "value"), "初期");
  EXPECT_EQ(form_.Element("note", "innerText"), "メモ");
  // What the element has as an attribute only.
  EXPECT_EQ(form_.Element("note", "data-kind"), "memo");
  EXPECT_EQ(form_.Element("note", "nothing"), "");
  for (const std::string value :
       {"山田 \"太郎\"", "it's", "a\\b", "</script><b>x</b>", "'); document.title='x'; ('",
        "${1+1}", "\t", ""}) {
    form_.SetElement("txtName", "value", value);
    EXPECT_EQ(form_.Element("txtName", "value"), value);
  }
  form_.SetElement("memo", "value", "一行目\n二行目");
  EXPECT_EQ(form_.Element("memo", "value"), "一行目\n二行目");
  // Names and attributes are data as well: a name that looks like script finds nothing.
  const std::string scriptLike = "x'); document.title='破られた'; ('";
  EXPECT_EQ(Failure([&] { form_.Element(scriptLike, "value"); }),
            "ブラウザフォームに指定された要素がありません。 要素 = " + scriptLike);
  EXPECT_EQ(Failure([&] { form_.SetElement("txtName", "value\"]=1;document.title='x';[\"", "v"); })
                .rfind("ブラウザフォームの要素を操作できませんでした。 要素 = txtName (", 0),
            0u);
  EXPECT_EQ(View().page()->title(), "受付");
  EXPECT_EQ(Failure([&] { form_.SetElement("none", "value", "v"); }),
            "ブラウザフォームに指定された要素がありません。 要素 = none");
}

TEST_F(QtVeskoltBrowserTest, BooleanPropertiesReadAndTakeTheSystemsTrueAndFalse) {
  EXPECT_EQ(form_.Element("chkAgree", "checked"), "False");
  const struct {
    std::string value;
    std::string checked;
  } cases[] = {{"True", "True"}, {"false", "False"}, {"1", "True"}, {"0", "False"},
               {"-1", "True"},   {"", "False"},      {"on", "True"}, {"FALSE", "False"}};
  for (const auto& c : cases) {
    form_.SetElement("chkAgree", "checked", c.value);
    EXPECT_EQ(form_.Element("chkAgree", "checked"), c.checked) << c.value;
  }
}

TEST_F(QtVeskoltBrowserTest, TheWindowIsLoadedHiddenShownInFrontAndClosedByUserOrForm) {
  VeskoltBrowserWindow* window = FormWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
  form_.SetTitle("受付フォーム");
  form_.SetLeft(40);
  form_.SetTop(30);
  form_.SetWidth(500);
  form_.SetHeight(400);
  EXPECT_EQ(window->windowTitle(), "受付フォーム");
  EXPECT_EQ(window->size(), QSize(500, 400));
  form_.ShowForm();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_FALSE(form_.FormClosed());
  form_.CloseForm();
  EXPECT_TRUE(form_.FormClosed());
  EXPECT_FALSE(window->isVisible());
  // A closed form is still read, and shown again.
  EXPECT_EQ(form_.Element("txtName", "value"), "初期");
  form_.ShowForm();
  EXPECT_FALSE(form_.FormClosed());
  window->close();  // by the user
  EXPECT_TRUE(form_.FormClosed());
  // Gone: closed for good, and what needs the page fails instead of waiting.
  delete window;
  EXPECT_TRUE(form_.FormClosed());
  EXPECT_EQ(Failure([&] { form_.Element("txtName", "value"); }),
            "ブラウザフォームのウィンドウがありません。");
  EXPECT_EQ(Failure([&] { form_.CloseForm(); }), "");
}

TEST_F(QtVeskoltBrowserTest, NavigateLoadsFilesByRelativePathAndReportsWhatFailsToLoad) {
  dir_.Write("sub/second.html", "<html><body><input id='x' value='二'></body></html>");
  const std::string here = QDir::currentPath().toStdString();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir_.Str())));
  form_.Navigate("sub/second.html");
  QDir::setCurrent(QString::fromStdString(here));
  EXPECT_EQ(form_.Element("x", "value"), "二");
  const std::string missing = dir_.File("missing.html");
  EXPECT_EQ(Failure([&] { form_.Navigate(missing); }),
            "ページを読み込めませんでした。 ページ = " + missing);
}

TEST_F(QtVeskoltBrowserTest, APageThatDoesNotAnswerFailsTheReadInsteadOfHangingIt) {
  // The page's own script keeps it busy for three seconds.
  InPage("setTimeout(function(){var t=Date.now();while(Date.now()-t<3000){}},0);true");
  form_.SetAnswerTimeout(std::chrono::milliseconds(500));
  EXPECT_EQ(Failure([&] { form_.Element("txtName", "value"); }),
            "ブラウザフォームのページが応答しません。 要素 = txtName");
  // Its late answer changes nothing; once free, the page answers again.
  form_.SetAnswerTimeout(QtVeskoltBrowser::kAnswerTimeout);
  EXPECT_EQ(form_.Element("txtName", "value"), "初期");
}

// The show's wait: a round of the thread's events, then a look at the form.
bool WaitOfTheShow(QtVeskoltBrowser& form, const std::function<bool()>& until,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  return PumpUntil(
      [&] {
        form.FormClosed();
        return until();
      },
      timeout);
}

// A person's click, once the page has seen it and its report had time to come.
void PersonClicks(QtVeskoltBrowser& form, QWebEngineView& view, const QString& id) {
  const QVariant before = RunInPage(*view.page(), "window.clicksSeen || 0");
  ASSERT_TRUE(WaitOfTheShow(form, [&] { return ClickElement(view, id); }));
  ASSERT_TRUE(WaitOfTheShow(form, [&] {
    return RunInPage(*view.page(), "window.clicksSeen || 0").toInt() > before.toInt();
  }));
  WaitOfTheShow(form, [] { return false; }, std::chrono::milliseconds(300));
}

TEST_F(QtVeskoltBrowserTest, APersonsClicksOfTheNamedElementsReachTheReceiverAndNothingElse) {
  std::vector<std::string> clicks;
  // The page's own count of the clicks it saw, which the tests wait for.
  InPage("document.addEventListener('click', function () {"
         "  window.clicksSeen = (window.clicksSeen || 0) + 1; }, true)");
  form_.SetElementClickHandler(" btnOk ,btnNamed");
  form_.ShowForm();
  // No one listens yet: this click is gone for good.
  PersonClicks(form_, View(), "btnOk");
  form_.SetElementClickObserver([&](const std::string& name) { clicks.push_back(name); });
  // Inside the button counts for the button; a name counts like an id; other elements do not.
  for (const char* id : {"inner", "txtName", "btnNamed"}) PersonClicks(form_, View(), id);
  EXPECT_EQ(clicks, (std::vector<std::string>{"btnOk", "btnNamed"}));

  // Mended: a page's script clicked for the person (a form that files a document on its OK
  // button would have filed it unseen). Its clicks and dispatched events never count.
  clicks.clear();
  InPage("document.getElementById('btnOk').click();"
         "document.getElementsByName('btnNamed')[0].dispatchEvent("
         "  new MouseEvent('click', {bubbles: true}));"
         "document.getElementById('inner').click();");
  WaitOfTheShow(form_, [] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(RunInPage(*View().page(), "window.clicksSeen").toInt(), 7);
  EXPECT_TRUE(clicks.empty());
  // Nor can the page reach the channel that reports them.
  EXPECT_EQ(InPage("typeof qt"), "undefined");
}

TEST_F(QtVeskoltBrowserTest, AClickWhileTheFormWaitsForItsPageIsRaisedAtTheNextLook) {
  std::vector<std::string> clicks;
  bool reading = false;
  std::vector<bool> raisedWhileReading;
  form_.SetElementClickHandler("btnOk");
  form_.SetElementClickObserver([&](const std::string& name) {
    clicks.push_back(name);
    raisedWhileReading.push_back(reading);
  });
  form_.ShowForm();
  // The person clicks while the form reads from the page.
  ASSERT_TRUE(PumpUntil([&] { return ClickElement(View(), "btnOk"); }));
  reading = true;
  for (int i = 0; i < 20; ++i) form_.Element("txtName", "value");
  reading = false;
  ASSERT_TRUE(WaitOfTheShow(form_, [&] { return !clicks.empty(); }));
  EXPECT_EQ(clicks, std::vector<std::string>{"btnOk"});
  EXPECT_EQ(raisedWhileReading, std::vector<bool>{false});
}

// A form is a local page, and what it shows may come from strangers (a value a keyword wrote into
// it, a page it was sent to): it must read no file the program may read, nor open windows.
TEST_F(QtVeskoltBrowserTest, TheFormsPageReadsNoLocalFileAndOpensNoWindow) {
  const std::string secret = dir_.Write("secret.txt", "秘密");
  const QString read =
      "(function () {"
      "  try {"
      "    var request = new XMLHttpRequest();"
      "    request.open('GET', 'file://" + QString::fromStdString(secret) + "', false);"
      "    request.send();"
      "    return 'read ' + request.responseText;"
      "  } catch (error) { return 'refused'; }"
      "})()";
  EXPECT_EQ(InPage(read), "refused");
  EXPECT_EQ(InPage("window.open('form.html') === null"), true);
  const int windows = QApplication::topLevelWidgets().size();
  WaitOfTheShow(form_, [] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

}  // namespace
}  // namespace veskolm::gui::browser::testing
