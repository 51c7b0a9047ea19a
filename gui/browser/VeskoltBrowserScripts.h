// The scripts a browser form runs in its page, in the world of its own (never the page's): the
// click script installed in every document, and the element script, whose names, attribute and
// value are handed over as JSON data and never become script text.
#pragma once

#include <QString>
#include <string>

namespace veskolm::gui::browser {

// The web channel's client library, then a listener that reports every click of a person (never
// one a page script makes) with the ids and names of the clicked element and its ancestors to
// the channel object. Empty when the
// channel's library cannot be read.
QString VeskoltBrowserClickScript();

// Finds the element by id, else by name, and reads or writes its property of the attribute's
// name (its attribute when it has no such property). Its answer: null when there is no such
// element; a list of one text, the page's error, when the element refused; otherwise the text
// read ("True" or "False" for a Boolean property, "" for none), or "" after a write, which
// gives a Boolean property false for "", "0" and "false" in any case and true for every other
// text.
QString VeskoltBrowserElementScript(const std::string& vElement, const std::string& vAttribute,
                                    bool vWrite, const std::string& vValue);

}  // namespace veskolm::gui::browser
