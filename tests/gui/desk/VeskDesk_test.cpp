// VeskDesk's window and program with the real plug-in: the keys of the window, its file dialog,
// and the program run on a hidden button as a desk user starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "gui/desk/frmVeskDesk.h"
#include "platform/desk/DeskButtons.h"
#include "platform/desk/VeskDesk.h"
#include "tests/plugin/PluginTestSupport.h"

namespace veskolm::gui::desk {
namespace {

using plugin::testing::Box;
using plugin::testing::BoxWatcher;
using plugin::testing::PluginLibrary;
using plugin::testing::PluginTest;
using plugin::testing::Texts;

// Each test starts from the standard files and one registered button, which is in place before the
// test body builds a window; row 0 of the button list is therefore VeskolmPlugin-1.
class VeskDeskTest : public PluginTest {
 protected:
  VeskDeskTest() {
    StandardFiles();
    platform::desk::RegisterButton("VeskolmPlugin-1");
  }
};

TEST_F(VeskDeskTest, DeleteTakesTheSelectedDocumentsOffAndEnterRunsTheSelectedButton) {
  platform::desk::VeskDesk desk(PluginLibrary());
  frmVeskDesk window(desk);
  window.show();
  const std::string a = Document("in/a.xdw");
  const std::string b = Document("in/b.xdw");
  window.AddDocuments({a, b});
  ASSERT_EQ(window.ButtonList()->count(), 1);
  EXPECT_EQ(window.ButtonList()->item(0)->text().toStdString(), "VeskolmPlugin-1");

  // Added documents come in selected. Taking the selection off row 0 leaves b as the one document
  // Delete removes, so a stays both on the desk and in the list.
  window.DocumentList()->item(0)->setSelected(false);
  window.DocumentList()->setFocus();
  QTest::keyClick(window.DocumentList(), Qt::Key_Delete);
  EXPECT_EQ(desk.Documents(), Texts{a});
  ASSERT_EQ(window.DocumentList()->count(), 1);

  window.DocumentList()->item(0)->setSelected(true);
  window.ButtonList()->setCurrentRow(0);
  window.ButtonList()->setFocus();
  // The watcher has to exist before the key press, because the run happens inside it and a box
  // shown then would otherwise go unrecorded.
  BoxWatcher watcher;
  QTest::keyClick(window.ButtonList(), Qt::Key_Return);
  EXPECT_EQ(FilesIn("out1"), Texts{"a.xdw"});
  // Delete took b off the desk, not off the disk: its file is still in the folder, and the run did
  // not touch it.
  EXPECT_EQ(FilesIn("in"), Texts{"b.xdw"});
  EXPECT_EQ(window.DocumentList()->count(), 0);
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(VeskDeskTest, TheDocumentDialogStartsInTheHomeFolder) {
  const auto dialog = BuildDocumentDialog(nullptr);
  EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
}

TEST_F(VeskDeskTest, TheProgramRunsAHiddenButtonOverTheDocumentsOfItsCommandLine) {
  const std::string a = Document("in/a.xdw");
  const std::string b = Document("in/b.xdw");
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child process makes its own QApplication, so it needs a platform that works without a
  // display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  // The relative a.xdw resolves against this folder, while b is passed as an absolute path; one
  // run covers both forms.
  program.setWorkingDirectory(QString::fromStdString(dir_.File("in")));
  program.start(QString::fromStdString(common::ProgramFolder() + "/VeskDesk"),
                {"run", "VeskolmPlugin-1", "a.xdw", QString::fromStdString(b)});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_EQ(FilesIn("out1"), (Texts{"a.xdw", "b.xdw"}));
  EXPECT_EQ(FilesIn("in"), Texts{});

  // A finished QProcess can be started again and keeps its environment and working folder. Without
  // an identifier, "run" prints the usage and exits with 1.
  program.start(QString::fromStdString(common::ProgramFolder() + "/VeskDesk"), {"run"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 1);
  // After whatever Qt itself has to say about the environment.
  const std::string errors = program.readAllStandardError().toStdString();
  EXPECT_TRUE(errors.ends_with(
      "書式 : VeskDesk [add | settings 識別子 | remove 識別子 | run 識別子 文書 [文書]]\n"))
      << errors;
}

}  // namespace
}  // namespace veskolm::gui::desk
