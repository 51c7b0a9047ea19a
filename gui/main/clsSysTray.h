// clsSysTray: puts icons into the desktop's notification area on behalf of one window, keeps a
// table of the icons it added, and turns the area's mouse messages for them, which reach the
// window, into mouse events. It listens to its window through the shared subclassing.
#pragma once

#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/editorkit/NotifyArea.h"
#include "gui/main/clsSubclassing.h"

namespace veskolm::gui::main {

// The events of the icons, as an observer the owner implements. ID is the icon's key, Button
// 1 left, 2 right, 4 middle.
class clsSysTrayEvents {
 public:
  virtual ~clsSysTrayEvents() = default;
  virtual void MouseMove(std::int32_t /*ID*/) {}
  virtual void MouseDown(std::int32_t /*ID*/, std::int16_t /*Button*/) {}
  virtual void MouseUp(std::int32_t /*ID*/, std::int16_t /*Button*/) {}
  virtual void MouseDblClick(std::int32_t /*ID*/, std::int16_t /*Button*/) {}
};

class clsSysTray : public clsSubclassing {
 public:
  clsSysTray() = default;
  // Removes every icon of the table from the area, the last first, and leaves the window.
  ~clsSysTray() override;

  // Whether the last request to the area (AddIcon, RemoveIcon, the tip or icon written) was
  // granted.
  bool Ret() const { return ret_; }

  QWidget* target() const { return target_; }
  // Only the first window set counts: the object registers on it; later ones are ignored.
  void Settarget(QWidget* lngTarget);

  // The tip of the icon with that key; empty for an unknown key.
  std::string IconToolTip(std::int32_t lngKey) const;
  void SetIconToolTip(std::int32_t lngKey, const std::string& strNewValue);

  // The image of the icon with that key; none for an unknown key.
  QIcon IconIcon(std::int32_t lngKey) const;
  void SetIconIcon(std::int32_t lngKey, const QIcon& lngNewValue);

  std::int32_t IconCount() const { return static_cast<std::int32_t>(icons_.size()); }

  // The message number registered for the name; 0 when none could be registered.
  std::int32_t RegisterWindowMessage(const std::string& vName) const;

  // Takes the icon away; false (and the table as it was) for an unknown key or when the area
  // refuses.
  bool RemoveIcon(std::int32_t lngKey);

  // Adds an icon with its image (none: no image) and tip (empty: none); false when the key is
  // in the table already (the area is not asked) or the area refuses, which it does at once
  // when the desktop has none.
  bool AddIcon(std::int32_t lngKey, const QIcon& lngIcon, const std::string& strToolTip);

  // The icon's position among the icons counted from 0, the first of equal keys; -1 for none.
  std::int32_t IconIndex(std::int32_t lngKey) const;

  // Forgets every icon without telling the area (which forgot them itself when it came back).
  void ClearNotifyIndex() { icons_.clear(); }

  // The window's events: the area's mouse messages become events while the window takes input.
  void WindowProc(QWidget* hWnd, QEvent* uMsg, bool& callNext, bool& result) override;

  // The observer of the events; referenced, not owned.
  void SetEvents(clsSysTrayEvents* vEvents) { events_ = vEvents; }

  // The tip as the area keeps it: at most 63 bytes of the system code page.
  static std::string CutToolTip(const std::string& vTip);

 private:
  editorkit::NotifyIconData* Find(std::int32_t lngKey);
  const editorkit::NotifyIconData* Find(std::int32_t lngKey) const;
  void RaiseMouseEvent(std::int32_t vId, std::int32_t vMouseMessage);

  std::vector<editorkit::NotifyIconData> icons_;
  QWidget* target_ = nullptr;
  bool ret_ = false;
  bool busy_ = false;
  clsSysTrayEvents* events_ = nullptr;
  // Cleared when the object ends: a handler of its events may end it (the owner's icon menu
  // ends the program), and the dispatch must not touch it afterwards.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace veskolm::gui::main
