// VeskoltBrowser: the browser form that macro texts load, fill, show and read (the keywords
// LOAD_BROWSER_FORM to SET_BROWSER_ELEMENT_CLICK_HANDLER). The vocabulary knows only this
// interface; a front end with a desktop registers a backend for its process
// (VeskoltBrowserFactory.h), tests a fake. Members report failure by raising common::RaisedError
// with a description the keyword shows. Everything runs on the thread that uses the component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veskolm::appmacro {

class VeskoltBrowser {
 public:
  // Receives ElementClick with the clicked element's name.
  using ElementClickObserver = std::function<void(const std::string& vElementName)>;

  virtual ~VeskoltBrowser() = default;

  // True once the form's window has been closed (by the user or CloseForm) or is gone; false
  // again after ShowForm shows it anew.
  virtual bool FormClosed() = 0;
  // The property vAttribute (value, checked, innerText ...) of the page element vElement (an id,
  // else a name), as text.
  virtual std::string Element(const std::string& vElement, const std::string& vAttribute) = 0;
  virtual void SetElement(const std::string& vElement, const std::string& vAttribute,
                          const std::string& vValue) = 0;
  // The window's place and size in pixels, each on its own.
  virtual void SetLeft(std::int16_t vValue) = 0;
  virtual void SetTop(std::int16_t vValue) = 0;
  virtual void SetWidth(std::int16_t vValue) = 0;
  virtual void SetHeight(std::int16_t vValue) = 0;
  virtual void SetTitle(const std::string& vTitle) = 0;
  // Makes the form's window, hidden.
  virtual void LoadForm() = 0;
  // Shows the window in front, not modal; returns at once.
  virtual void ShowForm() = 0;
  virtual void CloseForm() = 0;
  // Loads vTarget (a URL or a file path) and returns once the page has loaded or failed.
  virtual void Navigate(const std::string& vTarget) = 0;
  // The elements (ids or names, separated by ",") whose clicks raise ElementClick.
  virtual void SetElementClickHandler(const std::string& vText) = 0;

  // Connects the one receiver of ElementClick; an empty observer disconnects.
  void SetElementClickObserver(ElementClickObserver vObserver) {
    observer_ = std::move(vObserver);
  }

 protected:
  bool HasElementClickObserver() const { return static_cast<bool>(observer_); }
  // Raises ElementClick to the connected receiver, if any. False when the receiver raised:
  // that is the event's failed result, which the component takes back and drops.
  bool RaiseElementClick(const std::string& vElementName);

 private:
  ElementClickObserver observer_;
};

// The connection of one receiver to a component's ElementClick: holds the component while
// events are wanted. Reset, or the end of the holder, disconnects, so no event reaches a
// receiver that has ended.
class VeskoltBrowserEventConnection {
 public:
  VeskoltBrowserEventConnection() = default;
  ~VeskoltBrowserEventConnection() { Reset(); }
  VeskoltBrowserEventConnection(const VeskoltBrowserEventConnection&) = delete;
  VeskoltBrowserEventConnection& operator=(const VeskoltBrowserEventConnection&) = delete;

  // Ends an earlier connection, then connects vObserver to vBrowser.
  void Connect(std::shared_ptr<VeskoltBrowser> vBrowser,
               VeskoltBrowser::ElementClickObserver vObserver);
  void Reset();
  const std::shared_ptr<VeskoltBrowser>& Browser() const { return browser_; }

 private:
  std::shared_ptr<VeskoltBrowser> browser_;
};

}  // namespace veskolm::appmacro
