// A browser form for the keyword and engine tests: it records what is done to it, keeps element
// values in a map, closes when told, raises from the member a test names, and lets the test
// click an element as a user would. Registered for the test's life by FakeVeskoltBrowsers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appmacro/VeskoltBrowser.h"
#include "appmacro/VeskoltBrowserFactory.h"
#include "common/base/RaisedError.h"

namespace veskolm::testing {

class FakeVeskoltBrowser : public appmacro::VeskoltBrowser {
 public:
  // The failure description of a member named in `failing`.
  static constexpr const char* kFailure = "フォームの操作に失敗しました。";

  bool FormClosed() override {
    ++formClosedReads;
    Call("FormClosed", "", false);
    return closed;
  }
  std::string Element(const std::string& vElement, const std::string& vAttribute) override {
    Call("Element", "(" + vElement + "," + vAttribute + ")");
    return elements[{vElement, vAttribute}];
  }
  void SetElement(const std::string& vElement, const std::string& vAttribute,
                  const std::string& vValue) override {
    Call("SetElement", "(" + vElement + "," + vAttribute + ")=" + vValue);
    elements[{vElement, vAttribute}] = vValue;
  }
  void SetLeft(std::int16_t vValue) override { Call("Left", "=" + std::to_string(vValue)); }
  void SetTop(std::int16_t vValue) override { Call("Top", "=" + std::to_string(vValue)); }
  void SetWidth(std::int16_t vValue) override { Call("Width", "=" + std::to_string(vValue)); }
  void SetHeight(std::int16_t vValue) override { Call("Height", "=" + std::to_string(vValue)); }
  void SetTitle(const std::string& vTitle) override { Call("Title", "=" + vTitle); }
  void LoadForm() override { Call("LoadForm"); }
  void ShowForm() override {
    Call("ShowForm");
    closed = false;
  }
  void CloseForm() override {
    Call("CloseForm");
    closed = true;
  }
  void Navigate(const std::string& vTarget) override { Call("Navigate", "=" + vTarget); }
  void SetElementClickHandler(const std::string& vText) override {
    Call("ElementClickHandler", "=" + vText);
  }

  // A user's click on the element: ElementClick to whoever listens. False when the receiver
  // raised.
  bool Click(const std::string& vElementName) { return RaiseElementClick(vElementName); }

  // Every member used but FormClosed, in order: "LoadForm", "Title=x", "Left=10",
  // "Element(a,value)", "SetElement(a,value)=v" ...
  std::vector<std::string> calls;
  std::map<std::pair<std::string, std::string>, std::string> elements;
  bool closed = false;
  int formClosedReads = 0;
  // The member (its name as in `calls`, without what follows) that raises kFailure.
  std::string failing;

 private:
  void Call(const std::string& member, const std::string& detail = "", bool record = true) {
    if (member == failing) common::Raise(6300, "FakeVeskoltBrowser", kFailure);
    if (record) calls.push_back(member + detail);
  }
};

// Registers the fake as the process's browser form for the life of the object and keeps every
// component it created.
class FakeVeskoltBrowsers {
 public:
  FakeVeskoltBrowsers()
      : registration_([this] {
          auto browser = std::make_shared<FakeVeskoltBrowser>();
          created.push_back(browser);
          return browser;
        }) {}

  std::vector<std::shared_ptr<FakeVeskoltBrowser>> created;

 private:
  appmacro::ScopedVeskoltBrowserRegistration registration_;
};

}  // namespace veskolm::testing
