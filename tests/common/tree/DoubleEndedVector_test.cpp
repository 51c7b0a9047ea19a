// The keyed list's order: the sequence must keep its items in order through every change at
// either end and in the middle, across the step from its one built-in slot to a block of its
// own and back, and across moves (a tree node's entries are moved out when it is emptied).
#include "common/tree/DoubleEndedVector.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace veskolm::common {
namespace {

using Items = DoubleEndedVector<std::unique_ptr<int>>;

std::vector<int> Values(const Items& items) {
  std::vector<int> values;
  for (const auto& item : items) values.push_back(item ? *item : -1);
  return values;
}

// Runs the operations on the sequence and on a std::deque side by side and compares them after
// each one: b / f push at the back / front, B / F pop there, i / e insert / erase in the middle,
// c clear, m move the sequence away and back, a move-assign it over a filled one.
void Replay(const std::string& operations) {
  Items items;
  std::deque<int> model;
  int next = 1;
  for (std::size_t step = 0; step < operations.size(); ++step) {
    const char operation = operations[step];
    switch (operation) {
      case 'b':
        items.push_back(std::make_unique<int>(next));
        model.push_back(next++);
        break;
      case 'f':
        items.push_front(std::make_unique<int>(next));
        model.push_front(next++);
        break;
      case 'B':
        if (model.empty()) continue;
        items.pop_back();
        model.pop_back();
        break;
      case 'F':
        if (model.empty()) continue;
        items.pop_front();
        model.pop_front();
        break;
      case 'i': {
        const std::size_t at = model.size() / 2;
        items.insert(at, std::make_unique<int>(next));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), next++);
        break;
      }
      case 'e': {
        if (model.empty()) continue;
        const std::size_t at = model.size() / 2;
        items.erase(at);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
      case 'c':
        items.clear();
        model.clear();
        break;
      case 'm': {
        Items moved(std::move(items));
        EXPECT_TRUE(items.empty());
        items = std::move(moved);
        EXPECT_TRUE(moved.empty());
        break;
      }
      case 'a': {
        Items other;
        other.push_back(std::make_unique<int>(-7));
        other.push_back(std::make_unique<int>(-8));
        other = std::move(items);
        items = std::move(other);
        break;
      }
      default:
        FAIL() << "unknown operation " << operation;
    }
    ASSERT_EQ(Values(items), std::vector<int>(model.begin(), model.end()))
        << operations << " after step " << step;
    ASSERT_EQ(items.size(), model.size());
    ASSERT_EQ(items.empty(), model.empty());
    for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(*items[i], model[i]);
  }
}

TEST(DoubleEndedVectorTest, KeepsItsOrderThroughChangesAtBothEndsAndInTheMiddle) {
  const char* const cases[] = {
      "b",                      // the one built-in slot
      "bm",                     // moved while in the built-in slot
      "ba",                     // move-assigned over a filled sequence
      "bB",                     // emptied from the back, then used again below
      "bFb",                    // emptied from the front, then used again
      "bf",                     // a front insertion leaves the built-in slot
      "bb",                     // so does a second item at the back
      "bi",                     // and one in the middle
      "bbbbbm",                 // moved with a block of its own
      "ffffffffff",             // a run at the front: room made once per doubling
      "bfbfbfbfbfBFBFBFBFBF",   // both ends, down to empty
      "bbbbeeeebb",             // erased in the middle down to empty, then refilled
      "bbbbbiiiiieeecbbf",      // cleared with a block, then filled again
      "bbbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbFbF",  // consumed at the front
      "fbcfm",                  // cleared, then a front insertion into the empty sequence
  };
  for (const char* operations : cases) Replay(operations);
}

TEST(DoubleEndedVectorTest, AGrowingQueueConsumedAtTheFrontKeepsItsItems) {
  // A queue fed two at the back for every one taken at the front: the front is given back as it
  // is consumed (the items move down), and no item is lost or repeated on the way.
  std::string operations;
  for (int i = 0; i < 200; ++i) operations += "bbF";
  operations += "m";
  for (int i = 0; i < 150; ++i) operations += "Fi";
  Replay(operations);
}

}  // namespace
}  // namespace veskolm::common
