// The node of the data tree: creation and end, entries by key and by position, counts, the key
// list, additions and the cursor primitives.
#include "common/tree/StructuredDataClass.h"

#include <atomic>
#include <utility>
#include <vector>

namespace veskolm::common {
namespace {

constexpr const char* kSource = "StructuredDataClass";
constexpr const char* kDataValueTypeText = "データタイプ以外は設定できません。(StructuredDataClass DataValue)";
constexpr const char* kDataReferenceTypeText =
    "参照タイプ以外は設定できません。(StructuredDataClass DataReference)";
// Names the by-number setter in its message, whereas both value setters, by key and by number,
// share kDataValueTypeText.
constexpr const char* kDataReferenceOfNumberTypeText =
    "参照タイプ以外は設定できません。(StructuredDataClass DataReferenceOfNumber)";
constexpr long kMax16 = 32767;

// Stamps are handed out in order across all nodes of all threads, never twice.
std::atomic<std::uint64_t> nextStamp{1};

}  // namespace

// Create passes the ConstructionKey and puts the node under a shared_ptr, which RefDataKey relies
// on for shared_from_this.
StructuredDataClass::StructuredDataClass(ConstructionKey) {
  Touch();
  ResetCursorToTop();
}

// Relaxed order is enough: fetch_add is atomic, so two threads can never draw the same number, and
// no other data is published through the stamp.
void StructuredDataClass::Touch() { stamp_ = nextStamp.fetch_add(1, std::memory_order_relaxed); }

// Children are released from a work list rather than by nested destructors, so that a deep
// tree (levels go up to 32767) cannot exhaust the stack when its last owner lets go.
StructuredDataClass::~StructuredDataClass() {
  std::vector<StructuredDataPtr> pending;
  // Moving the pointer out leaves a null in the entry, so destroying the entries afterwards cannot
  // start a nested destructor. Entries that hold text or a reference stay where they are.
  auto takeChildren = [&pending](Entries& entries) {
    for (auto& element : entries) {
      if (auto* child = std::get_if<StructuredDataPtr>(&element.value)) {
        if (*child) pending.push_back(std::move(*child));
      }
    }
  };
  takeChildren(entries_);
  while (!pending.empty()) {
    StructuredDataPtr node = std::move(pending.back());
    pending.pop_back();
    // A count of 1 means `node` is the last owner, so the child dies at the end of this round and
    // its own children must be taken first. For a chain root, A, B: A is popped, B moves to the
    // list, A dies childless, then B is popped. A child still held elsewhere keeps its subtree.
    if (node.use_count() == 1) takeChildren(node->entries_);
  }
}

StructuredDataPtr StructuredDataClass::Create() {
  return std::make_shared<StructuredDataClass>(ConstructionKey{});
}

// Whatever is neither data nor reference is reported as a thread, so a further kind of value would
// need its own test before the last line.
const char* StructuredDataClass::TypeText(const Value& value) {
  if (IsData(value)) return kTypeData;
  if (IsRef(value)) return kTypeRef;
  return kTypeThread;
}

// Positions count from 1. Null for anything outside 1 to EntryCount lets the readers by number and
// by cursor answer with an empty result instead of raising.
const StructuredDataClass::Value* StructuredDataClass::ValueAt(long position) const {
  if (position < 1 || position > EntryCount()) return nullptr;
  return &entries_.Item(position);
}

StructuredDataClass::Value* StructuredDataClass::ValueAt(long position) {
  if (position < 1 || position > EntryCount()) return nullptr;
  return &entries_.Item(position);
}

// Accepts -32768 to 32767 and raises overflow beyond, so a count of 32768 is reported rather than
// wrapped to a negative number.
std::int16_t StructuredDataClass::Checked16(long value) const {
  if (value > kMax16 || value < -kMax16 - 1) RaiseRuntime(kErrOverflow, kSource);
  return static_cast<std::int16_t>(value);
}

std::int16_t StructuredDataClass::DataNo(const std::string& vKey) const {
  // Keys are unique without regard to case, so the only candidate for an exact match is the
  // entry the key matches case-insensitively.
  const auto* element = entries_.Find(vKey);
  // With an entry stored as "Abc", asking for "abc" gives 0 here, although DataType, DataKey and
  // DataValue do answer for "abc".
  if (element == nullptr || element->Key() != vKey) return 0;
  return Checked16(entries_.IndexOf(vKey));
}

std::string StructuredDataClass::DataType(const std::string& vKey) const {
  const auto* element = entries_.Find(vKey);
  return element == nullptr ? std::string() : TypeText(element->value);
}

// Returns the key in its stored spelling, which may differ in case from vKey.
std::string StructuredDataClass::DataKey(const std::string& vKey) const {
  const auto* element = entries_.Find(vKey);
  return element == nullptr ? std::string() : element->Key();
}

// An absent key, an entry of another type and an empty text all read as "". DataType tells them
// apart, being empty only for the absent key.
std::string StructuredDataClass::DataValue(const std::string& vKey) const {
  const auto* element = entries_.Find(vKey);
  if (element == nullptr) return {};
  const auto* text = std::get_if<std::string>(&element->value);
  return text == nullptr ? std::string() : *text;
}

void StructuredDataClass::SetDataValue(const std::string& vKey, const std::string& value) {
  ReplaceValue(vKey, value, kDataValueTypeText);
}

ObjectReference StructuredDataClass::DataReference(const std::string& vKey) const {
  const auto* element = entries_.Find(vKey);
  if (element == nullptr) return {};
  const auto* object = std::get_if<ObjectReference>(&element->value);
  return object == nullptr ? ObjectReference() : *object;
}

void StructuredDataClass::SetDataReference(const std::string& vKey, const ObjectReference& value) {
  ReplaceValue(vKey, value, kDataReferenceTypeText);
}

std::string StructuredDataClass::DataTypeOfNumber(std::int16_t vKey) const {
  const Value* value = ValueAt(vKey);
  return value == nullptr ? std::string() : TypeText(*value);
}

std::string StructuredDataClass::DataKeyOfNumber(std::int16_t vKey) const {
  if (ValueAt(vKey) == nullptr) return {};
  // Reached only with a position ValueAt has accepted, so Key is not asked for one outside the
  // list.
  return entries_.Key(vKey);
}

std::string StructuredDataClass::DataValueOfNumber(std::int16_t vKey) const {
  const Value* value = ValueAt(vKey);
  if (value == nullptr) return {};
  const auto* text = std::get_if<std::string>(value);
  return text == nullptr ? std::string() : *text;
}

void StructuredDataClass::SetDataValueOfNumber(std::int16_t vKey, const std::string& value) {
  ReplaceValue(std::to_string(vKey), value, kDataValueTypeText);
}

ObjectReference StructuredDataClass::DataReferenceOfNumber(std::int16_t vKey) const {
  const Value* value = ValueAt(vKey);
  if (value == nullptr) return {};
  const auto* object = std::get_if<ObjectReference>(value);
  return object == nullptr ? ObjectReference() : *object;
}

void StructuredDataClass::SetDataReferenceOfNumber(std::int16_t vKey, const ObjectReference& value) {
  ReplaceValue(std::to_string(vKey), value, kDataReferenceOfNumberTypeText);
}

// Replaces a value but never its kind: the variant index of the new value must equal that of the
// stored one. Both checks come before Touch, so a refused call changes neither the stamp nor the
// entry.
void StructuredDataClass::ReplaceValue(const std::string& vKey, Value value,
                                       const char* wrongTypeText) {
  auto* element = entries_.Find(vKey);
  if (element == nullptr) RaiseRuntime(kErrInvalidArgument, kSource);
  if (element->value.index() != value.index()) Raise(kErrTreeKey, kSource, wrongTypeText);
  Touch();
  element->value = std::move(value);
}

std::int16_t StructuredDataClass::Count() const { return Checked16(EntryCount()); }

std::int16_t StructuredDataClass::DataCount() const {
  // Counted in a long so that a total above 32767 reaches Checked16 intact.
  long count = 0;
  for (const auto& element : entries_) {
    if (IsData(element.value)) ++count;
  }
  return Checked16(count);
}

// An empty node is at its start and at its end at once, whatever the flags say. A loop that runs
// until EndOfData, as in SplitClass::Visit, therefore skips it.
bool StructuredDataClass::StartOfData() const { return EntryCount() == 0 || startOfData_; }

bool StructuredDataClass::EndOfData() const { return EntryCount() == 0 || endOfData_; }

void StructuredDataClass::SetCurrentNo(std::int16_t value) {
  // A number outside the list is ignored. The flags are not recomputed here, so a cursor already
  // marked as before the start or past the end still reads as having no current entry.
  if (value >= 1 && value <= EntryCount()) currentNo_ = value;
}

const StructuredDataClass::Value* StructuredDataClass::CurrentValue() const {
  // The flags take precedence over currentNo_: every reader of the current entry goes through this
  // test and gets null while either is set.
  if (EntryCount() == 0 || startOfData_ || endOfData_) return nullptr;
  return ValueAt(currentNo_);
}

std::string StructuredDataClass::CurrentDataType() const {
  const Value* value = CurrentValue();
  return value == nullptr ? std::string() : TypeText(*value);
}

std::string StructuredDataClass::CurrentDataKey() const {
  if (CurrentValue() == nullptr) return {};
  return entries_.Key(currentNo_);
}

std::string StructuredDataClass::CurrentDataValue() const {
  const Value* value = CurrentValue();
  if (value == nullptr) return {};
  const auto* text = std::get_if<std::string>(value);
  return text == nullptr ? std::string() : *text;
}

// Unlike SetDataValue, does nothing when there is no current entry or it is not text, and then
// leaves the stamp alone too.
void StructuredDataClass::SetCurrentDataValue(const std::string& value) {
  if (CurrentValue() == nullptr) return;
  Value& current = *ValueAt(currentNo_);
  if (!IsData(current)) return;
  Touch();
  current = value;
}

ObjectReference StructuredDataClass::CurrentDataReference() const {
  const Value* value = CurrentValue();
  if (value == nullptr) return {};
  const auto* object = std::get_if<ObjectReference>(value);
  return object == nullptr ? ObjectReference() : *object;
}

// Null stands both for no current entry and for an entry that is not a thread, so callers test the
// result before descending.
StructuredDataPtr StructuredDataClass::CurrentThread() const {
  const Value* value = CurrentValue();
  if (value == nullptr) return nullptr;
  const auto* child = std::get_if<StructuredDataPtr>(value);
  return child == nullptr ? nullptr : *child;
}

StructuredDataClass::KeyList StructuredDataClass::RefDataKey() const {
  // shared_from_this throws std::bad_weak_ptr for a node no shared_ptr owns, so nodes have to come
  // from Create.
  return KeyList(shared_from_this());
}

// Chosen for a modifiable string: when vKey is empty, the generated key is written back into it
// for the caller.
void StructuredDataClass::AddData(const std::string& vData, std::string& vKey,
                                  const std::string& vBefore, const std::string& vAfter) {
  AddEntry(vData, vKey, vBefore, vAfter);
}

void StructuredDataClass::AddData(const std::string& vData, const std::string& vKey,
                                  const std::string& vBefore, const std::string& vAfter) {
  if (!vKey.empty()) {
    AddKeyedEntry(vData, vKey, vBefore, vAfter);
    return;
  }
  // The generated key lands in this local and is dropped, as the caller's string is const.
  std::string key;
  AddEntry(vData, key, vBefore, vAfter);
}

void StructuredDataClass::AddReference(const ObjectReference& vData, std::string& vKey,
                                       const std::string& vBefore, const std::string& vAfter) {
  AddEntry(vData, vKey, vBefore, vAfter);
}

void StructuredDataClass::AddReference(const ObjectReference& vData, const std::string& vKey,
                                       const std::string& vBefore, const std::string& vAfter) {
  if (!vKey.empty()) {
    AddKeyedEntry(vData, vKey, vBefore, vAfter);
    return;
  }
  std::string key;
  AddEntry(vData, key, vBefore, vAfter);
}

void StructuredDataClass::AddEntry(Value value, std::string& vKey, const std::string& vBefore,
                                   const std::string& vAfter) {
  // The key is the next position as text: in a node of two entries an empty vKey becomes "3".
  if (vKey.empty()) vKey = std::to_string(EntryCount() + 1);
  AddKeyedEntry(std::move(value), vKey, vBefore, vAfter);
}

void StructuredDataClass::AddKeyedEntry(Value value, const std::string& vKey,
                                        const std::string& vBefore, const std::string& vAfter) {
  InsertKeyed(std::move(value), vKey, vBefore, vAfter);
  if (!vBefore.empty() || !vAfter.empty()) {
    // When the anchor does not exist nothing was added and DataNo gives 0 for the new key, which
    // puts the cursor before the start.
    PlaceCursor(DataNo(vKey));
  } else {
    // Without an anchor the cursor goes to the last entry, even when the addition replaced an
    // earlier one.
    PlaceCursor(Count());
  }
}

void StructuredDataClass::InsertKeyed(Value value, const std::string& vKey,
                                      const std::string& vBefore, const std::string& vAfter) {
  // The stamp moves on with each call, even one whose anchor turns out to be absent.
  Touch();
  // Every entry of every tree comes in here: the key is folded and looked up once, and not at
  // all when it replaces the entry stored under the same text or goes into an empty node.
  if (auto* element = entries_.FindStored(vKey)) {
    // A key already present is replaced and the anchors are not consulted, here and in the folded
    // search below.
    entries_.Replace(*element, vKey, std::move(value));
    return;
  }
  // An addition with an anchor must not take this shortcut: in an empty node no anchor exists, so
  // it has to reach the checks below and add nothing.
  if (EntryCount() == 0 && vBefore.empty() && vAfter.empty()) {
    entries_.AddFirst(vKey, std::move(value));
    return;
  }
  const FoldedKey folded(vKey);
  // Catches a key that differs from the stored one only in case, such as "abc" against "Abc",
  // which would otherwise break the uniqueness DataNo counts on.
  if (auto* element = entries_.FindFolded(folded.View())) {
    entries_.Replace(*element, vKey, std::move(value));
    return;
  }
  if (!vBefore.empty()) {
    // vBefore wins when both anchors are given. An unknown anchor drops the value silently, and
    // the return below keeps vAfter from being tried instead.
    if (entries_.Exists(vBefore)) entries_.AddBefore(vBefore, vKey, std::move(value));
    return;
  }
  if (vAfter.empty()) {
    // Both searches have failed by now, so the key is known to be absent and its folded form is
    // reused.
    entries_.AddAbsent(vKey, folded, std::move(value));
    return;
  }
  if (entries_.Exists(vAfter)) entries_.AddAfter(vAfter, vKey, std::move(value));
}

bool StructuredDataClass::Exists(const std::string& vKey) const { return entries_.Exists(vKey); }

bool StructuredDataClass::ExistsOfNo(std::int16_t vKey) const {
  return vKey >= 1 && vKey <= EntryCount();
}

std::string StructuredDataClass::GetAllDataValue(const std::string& vDelimiter) const {
  std::string joined;
  // A flag rather than a test for empty text, so that a leading empty value keeps its delimiter:
  // "" and "a" joined with "," give ",a". Entries that are not text leave no gap.
  bool first = true;
  for (const auto& element : entries_) {
    const auto* text = std::get_if<std::string>(&element.value);
    if (text == nullptr) continue;
    if (!first) joined += vDelimiter;
    joined += *text;
    first = false;
  }
  return joined;
}

std::string StructuredDataClass::GetAllDataKey(std::string& vDelimiter) const {
  // The default is written back, so the caller's empty delimiter becomes ",".
  if (vDelimiter.empty()) vDelimiter.push_back(',');
  std::string joined;
  bool first = true;
  for (const auto& element : entries_) {
    if (!first) joined += vDelimiter;
    joined += element.Key();
    first = false;
  }
  return joined;
}

std::string StructuredDataClass::GetAllDataKey(const std::string& vDelimiter) const {
  // The modifiable copy selects the other overload, where vDelimiter itself would call this one
  // again, and keeps the default from reaching the caller.
  std::string delimiter = vDelimiter;
  return GetAllDataKey(delimiter);
}

// Clears the flags without looking at the entries, so position 1 is set even in an empty node;
// StartOfData, EndOfData and CurrentValue check the count themselves.
void StructuredDataClass::ResetCursorToTop() {
  currentNo_ = 1;
  startOfData_ = false;
  endOfData_ = false;
  direction_ = Direction::kForward;
}

void StructuredDataClass::PlaceCursor(std::int16_t position) {
  currentNo_ = position;
  UpdateCursorFlags();
}

// With three entries, 0 sets the start flag, 4 sets the end flag and 1 to 3 clear both. Must run
// after the entries have changed, as it compares with the present count.
void StructuredDataClass::UpdateCursorFlags() {
  startOfData_ = currentNo_ < 1;
  endOfData_ = currentNo_ > EntryCount();
}

}  // namespace veskolm::common
