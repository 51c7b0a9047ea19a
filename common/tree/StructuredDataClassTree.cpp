// The data tree's operations over a whole node or subtree: visiting, clearing, copying, paths,
// the diagnostic listing, the flat list of descendant threads and exact key positions.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {
namespace {

constexpr const char* kSource = "StructuredDataClass";
constexpr long kMax16 = 32767;

// The work list of Clear. A run empties its trees for every file, and they are a few nodes deep
// with a child or two each: the first ones wait in place, without a block of their own.
class PendingNodes {
 public:
  bool Empty() const { return count_ == 0 && more_.empty(); }
  void Push(StructuredDataPtr node) {
    if (count_ < inPlace_.size()) {
      inPlace_[count_++] = std::move(node);
    } else {
      more_.push_back(std::move(node));
    }
  }
  StructuredDataPtr Pop() {
    StructuredDataPtr node;
    if (!more_.empty()) {
      node = std::move(more_.back());
      more_.pop_back();
    } else {
      node = std::move(inPlace_[--count_]);
    }
    return node;
  }

 private:
  std::array<StructuredDataPtr, 4> inPlace_;
  std::size_t count_ = 0;
  std::vector<StructuredDataPtr> more_;
};

std::string Bracketed(const std::string& label, const std::string& value) {
  return label + "[" + value + "]";
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A position right-aligned in two characters.
std::string TwoWide(long position) {
  std::string digits = std::to_string(position);
  return digits.size() < 2 ? " " + digits : digits;
}

}  // namespace

void StructuredDataClass::Accept(StructuredDataVisitor* vObj) {
  if (vObj == nullptr) RaiseRuntime(kErrObjectNotSet, kSource);
  vObj->Visit(shared_from_this());
}

// Emptied from a work list rather than by recursion, so that neither a deep tree nor a node
// that was (wrongly) made a thread of its own subtree can exhaust the stack.
void StructuredDataClass::Clear() {
  PendingNodes pending;
  // Takes the child nodes out of the entries and cuts their parent links.
  auto takeChildren = [&pending](Entries& entries) {
    for (auto& element : entries) {
      if (auto* child = std::get_if<StructuredDataPtr>(&element.value); child != nullptr && *child) {
        (*child)->parent_.reset();
        pending.Push(std::move(*child));
      }
    }
  };
  auto empty = [&takeChildren](StructuredDataClass& node) {
    node.Touch();
    Entries old = std::move(node.entries_);
    node.entries_.Clear();
    node.ResetCursorToTop();
    takeChildren(old);
  };
  empty(*this);
  while (!pending.Empty()) {
    StructuredDataPtr node = pending.Pop();
    // A node that nobody else holds ends with this reference, and nobody can see it emptied:
    // only its children are taken out (they may be held elsewhere), and it goes with its
    // entries. (A run clears the nodes of each file so.)
    if (node.use_count() == 1) {
      takeChildren(node->entries_);
    } else {
      empty(*node);
    }
  }
}

StructuredDataPtr StructuredDataClass::Clone(const StructuredDataPtr& vThisSDC,
                                             const StructuredDataPtr& vSDC) {
  return CloneInto(vThisSDC, vSDC, false, 0);
}

StructuredDataPtr StructuredDataClass::Clone2(std::int16_t vLevel,
                                              const StructuredDataPtr& vThisSDC,
                                              const StructuredDataPtr& vSDC) {
  return CloneInto(vThisSDC, vSDC, true, vLevel);
}

StructuredDataPtr StructuredDataClass::CloneInto(const StructuredDataPtr& vThisSDC,
                                                 const StructuredDataPtr& vSDC, bool renumber,
                                                 std::int16_t level) {
  if (!vThisSDC) RaiseRuntime(kErrObjectNotSet, kSource);
  StructuredDataPtr result;
  StructuredDataPtr target = vSDC;
  if (!target) target = result = Create();
  target->name_ = vThisSDC->name_;
  target->objectKey_ = vThisSDC->objectKey_;
  target->objectKeyIsName_ = vThisSDC->objectKeyIsName_;
  target->levelNo_ = renumber ? level : vThisSDC->levelNo_;
  for (long i = 1; i <= entries_.Count(); ++i) {
    const std::string key = entries_.Key(i);
    const auto* element = vThisSDC->entries_.Find(key);
    if (element == nullptr) continue;
    if (const auto* text = std::get_if<std::string>(&element->value)) {
      target->AddData(*text, key);
    } else if (const auto* object = std::get_if<ObjectReference>(&element->value)) {
      target->AddReference(*object, key);
    } else {
      StructuredDataPtr source = std::get<StructuredDataPtr>(element->value);
      // The copy goes into the node CreateThread hands back: the target's cursor does not stand
      // on it when the key replaced an entry of another type, and the copy would be lost.
      StructuredDataPtr copy = target->CreateThread(key);
      if (renumber) {
        source->Clone2(Checked16(level + 1L), source, copy);
      } else {
        source->Clone(source, copy);
      }
    }
  }
  return result;
}

std::string StructuredDataClass::PathOf(const std::string& vPath, bool byObjectKey) const {
  std::string path = vPath;
  const StructuredDataClass* node = this;
  StructuredDataPtr holder;
  // A parent chain longer than the deepest possible tree can only be a loop made with SetParent.
  for (long steps = 0; steps <= kMax16; ++steps) {
    StructuredDataPtr parent = node->parent_.lock();
    if (!parent) return "\\" + path;
    path = (byObjectKey ? node->ObjectKey() : node->name_) + "\\" + path;
    holder = std::move(parent);
    node = holder.get();
  }
  RaiseRuntime(kErrOverflow, kSource);
}

std::string StructuredDataClass::GetPath(const std::string& vPath) const { return PathOf(vPath, false); }

std::string StructuredDataClass::GetPathOfKey(const std::string& vPath) const {
  return PathOf(vPath, true);
}

StructuredDataPtr StructuredDataClass::DebugList(const StructuredDataPtr& vThisSDC,
                                                 const StructuredDataPtr& vPrintSDC) {
  StructuredDataPtr node = vThisSDC ? vThisSDC : shared_from_this();
  StructuredDataPtr print = vPrintSDC ? vPrintSDC : Create();
  DebugListInto(*node, *print);
  print->TopData();
  return print;
}

void StructuredDataClass::DebugListInto(const StructuredDataClass& node, StructuredDataClass& print) {
  print.AddData(std::string(80, '-'));
  print.AddData(Bracketed("Name          = ", node.name_));
  print.AddData(Bracketed("ObjectKey     = ", node.ObjectKey()));
  print.AddData(Bracketed("CurrentNo     = ", std::to_string(node.currentNo_)));
  print.AddData(Bracketed("EndOfData     = ", TrueFalse(node.EndOfData())));
  print.AddData(Bracketed("StartOfData   = ", TrueFalse(node.StartOfData())));
  print.AddData(Bracketed("Count         = ", std::to_string(node.Count())));
  print.AddData(Bracketed("DataCount     = ", std::to_string(node.DataCount())));
  print.AddData(Bracketed("LevelNo       = ", std::to_string(node.levelNo_)));
  for (long i = 1; i <= node.entries_.Count(); ++i) {
    const auto& element = node.entries_.At(i);
    const std::string nn = TwoWide(i);
    if (const auto* child = std::get_if<StructuredDataPtr>(&element.value)) {
      if (*child) DebugListInto(**child, print);
      continue;
    }
    print.AddData(std::string(14, '-'));
    if (const auto* text = std::get_if<std::string>(&element.value)) {
      print.AddData(Bracketed("DataValue(" + nn + ") = ", *text));
    }
    print.AddData(Bracketed("DataType (" + nn + ") = ", TypeText(element.value)));
    print.AddData(Bracketed("DataKey  (" + nn + ") = ", element.Key()));
  }
}

StructuredDataPtr StructuredDataClass::GetThreads() {
  threadsList_ = Create();
  AllTopData(shared_from_this());
  Accept(this);
  return threadsList_;
}

void StructuredDataClass::Visit(const StructuredDataPtr& vObj) {
  if (!vObj) RaiseRuntime(kErrObjectNotSet, kSource);
  while (!vObj->EndOfData()) {
    if (StructuredDataPtr child = vObj->CurrentThread()) {
      if (!threadsList_) RaiseRuntime(kErrObjectNotSet, kSource);
      threadsList_->AddReference(child, child->ObjectKey());
      child->Accept(this);
    }
    vObj->NextData();
  }
}

std::int16_t StructuredDataClass::GetNumberOfKey(const std::string& vKey) const {
  const auto* element = entries_.Find(vKey);
  if (element == nullptr || element->Key() != vKey) return -1;
  return Checked16(entries_.IndexOf(vKey));
}

}  // namespace veskolm::common
