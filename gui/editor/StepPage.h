// A step's page: its form (uic's class Form, a group box titled with the kind of step) set up in
// a group box of the window's page area. A page class derives from it, gives its stored names,
// defaults and completion steps, and defines its constructor and destructor where its form's
// header is included.
#pragma once

#include <QGroupBox>
#include <memory>

#include "gui/editor/NodePage.h"
#include "gui/editor/PageChecks.h"

namespace veskolm::gui::editor {

template <class Form>
class StepPage : public NodePage {
 protected:
  StepPage(frmArrangeSet& vWindow, QWidget& vPageArea)
      : NodePage(vWindow, *new QGroupBox(&vPageArea)), ui_(std::make_unique<Form>()) {
    ui_->setupUi(static_cast<QGroupBox*>(&Frame()));
  }

  std::unique_ptr<Form> ui_;
};

}  // namespace veskolm::gui::editor
