// The window of VeskDesk, the stand-in for the document desk: the documents on the desk (the
// ones selected are what a button runs over) and the plug-in's buttons, with the requests a desk
// makes of its plug-in. Delete takes the selected documents off the list, Enter runs the
// selected button. The plug-in's own boxes and windows show over this window.
#pragma once

#include <QFileDialog>
#include <QListWidget>
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

namespace veskolm::platform::desk {
class VeskDesk;
}  // namespace veskolm::platform::desk

namespace Ui {
class frmVeskDesk;
}  // namespace Ui

namespace veskolm::gui::desk {

class frmVeskDesk : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmVeskDesk(platform::desk::VeskDesk& vDesk, QWidget* parent = nullptr);
  ~frmVeskDesk() override;

  // The lists of documents and of buttons.
  QListWidget* DocumentList() const;
  QListWidget* ButtonList() const;

  // Puts the documents on the desk and selects them.
  void AddDocuments(const std::vector<std::string>& vPaths);
  void RemoveSelectedDocuments();
  // The requests of the selected button; each does nothing while another request runs.
  void RunSelectedButton();
  void AddButton();
  void ShowButtonSettings();
  void RemoveSelectedButton();
  // Lists the documents and buttons anew, keeping the selections.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string SelectedButton() const;
  std::vector<std::string> SelectedDocuments() const;
  // Runs a request of the plug-in: the window refuses others meanwhile, a failure to make the
  // plug-in object is shown in a box, and the lists are refreshed afterwards.
  template <typename Request>
  void Requesting(Request&& request);
  void ShowError(const std::string& vText);

  platform::desk::VeskDesk& desk_;
  std::unique_ptr<Ui::frmVeskDesk> ui_;
  bool busy_ = false;
};

// The file dialog for documents: several existing files, starting in the home folder, stand-in
// documents offered first.
std::unique_ptr<QFileDialog> BuildDocumentDialog(QWidget* parent);

}  // namespace veskolm::gui::desk
