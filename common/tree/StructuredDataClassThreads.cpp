// The data tree's threads, paths, cursor walk, deletion and exchange of entries.
#include <string>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/Utf8.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {
namespace {

constexpr const char* kSource = "StructuredDataClass";
constexpr const char* kThreadMissingText =
    "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)";
constexpr const char* kThreadTypeText = "スレッドタイプ以外は設定できません。(StructuredDataClass Thread)";
constexpr const char* kThreadOfNumberTypeText =
    "スレッドタイプ以外は設定できません。(StructuredDataClass ThreadOfNumber)";
// Also the highest entry position, so SegmentPosition can return one more than this to mean "a
// number, but no entry".
constexpr long kMax16 = 32767;

// The pieces of a path cut at every delimiter: the text before the first, between each two and
// after the last delimiter, empty pieces included. Error 6 for a delimiter beyond position 32767.
std::vector<std::string> SplitPath(const std::string& path, const std::string& delimiter) {
  std::vector<std::string> pieces;
  if (path.empty()) return pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t found = path.find(delimiter, start);
    if (found == std::string::npos) break;
    // Path positions are limited in UTF-16 units.
    if (static_cast<long>(Utf16Length(std::string_view(path).substr(0, found))) + 1 > kMax16) {
      // The limit applies to the delimiter's 1-based position in the whole path, not in its piece:
      // 32766 units before it are accepted, 32767 raise.
      RaiseRuntime(kErrOverflow, kSource);
    }
    pieces.push_back(path.substr(start, found - start));
    start = found + delimiter.size();
  }
  pieces.push_back(path.substr(start));
  return pieces;
}

// The segments of a \a\b\ path: all pieces but the first and the last.
std::vector<std::string> PathSegments(const std::string& path) {
  std::vector<std::string> pieces = SplitPath(path, "\\");
  if (pieces.size() < 3) return {};
  return std::vector<std::string>(pieces.begin() + 1, pieces.end() - 1);
}

// A segment of plain decimal digits, as a position (too large a number names no position);
// -1 for a segment that is a name.
long SegmentPosition(const std::string& segment) {
  // An empty segment, as between two adjacent delimiters, counts as a name and is looked up as a
  // key.
  if (segment.empty() || segment.find_first_not_of("0123456789") != std::string::npos) return -1;
  // Nine digits fit a 32-bit long, so stol below cannot overflow. Leading zeros count towards the
  // nine: 007 is position 7, but ten digits name no position even when most are zeros.
  if (segment.size() > 9) return kMax16 + 1;
  return std::stol(segment);
}

// Plain decimal digits with an optional sign, as a 32-bit number.
bool ReadNumber(const std::string& text, long& number) {
  std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // Refuses an empty text and a lone sign. The ten-digit limit also keeps stoll from overflowing.
  if (start == text.size() || text.size() - start > 10) return false;
  if (text.find_first_not_of("0123456789", start) != std::string::npos) return false;
  long long value = std::stoll(text);
  // Ten digits can still be too large: 2147483648 gets this far and is refused here. On every
  // refusal the caller's number stays as it was.
  if (value > 2147483647LL || value < -2147483648LL) return false;
  number = static_cast<long>(value);
  return true;
}

// The node an entry holds: none for a missing entry or one of another type.
template <class Element>
StructuredDataPtr ChildOf(const Element* element) {
  if (element == nullptr) return nullptr;
  const auto* child = std::get_if<StructuredDataPtr>(&element->value);
  return child == nullptr ? nullptr : *child;
}

}  // namespace

StructuredDataPtr StructuredDataClass::Thread(const std::string& vKey) const {
  const auto* element = entries_.Find(vKey);
  // Only a missing key raises. An entry of another type gives none, as in FindThread, which
  // reports a missing key through its result instead.
  if (element == nullptr) {
    Raise(kErrTreeKey, kSource, std::string(kThreadMissingText) + "\r\nKey = " + vKey);
  }
  return ChildOf(element);
}

StructuredDataPtr StructuredDataClass::FindThread(const std::string& vKey) const {
  bool present = false;
  return FindThread(vKey, present);
}

StructuredDataPtr StructuredDataClass::FindThread(const std::string& vKey, bool& vPresent) const {
  const auto* element = entries_.Find(vKey);
  // Tells apart the two cases that both return none: no such key, and a key whose entry is not a
  // thread.
  vPresent = element != nullptr;
  return ChildOf(element);
}

// The level is narrowed here without a check, so callers run Checked16 on levelNo_ + 1 first. A
// null name leaves the child's Name alone. Only the child itself gets a new level; nodes below it
// keep theirs.
void StructuredDataClass::AdoptChild(const StructuredDataPtr& child, const std::string* name) {
  child->parent_ = weak_from_this();
  child->levelNo_ = static_cast<std::int16_t>(levelNo_ + 1);
  if (name != nullptr) child->SetName(*name);
}

void StructuredDataClass::SetThread(const std::string& vKey, const StructuredDataPtr& value) {
  auto* element = entries_.Find(vKey);
  if (element == nullptr) RaiseRuntime(kErrInvalidArgument, kSource);
  if (!IsThread(element->value)) Raise(kErrTreeKey, kSource, kThreadTypeText);
  // A THREAD entry without a node would break every walk over the tree.
  if (!value) RaiseRuntime(kErrObjectNotSet, kSource);
  // Checked before the stamp, the entry or the child changes, so a level beyond 32767 leaves all
  // three as they were.
  Checked16(levelNo_ + 1L);
  Touch();
  element->value = value;
  // The child is named after the key as the caller spelled it, which may differ in letter case
  // from the stored key.
  AdoptChild(value, &vKey);
}

void StructuredDataClass::SetThreadOfNumber(std::int16_t vKey, const StructuredDataPtr& value) {
  // The number is turned into a key, while ThreadOfNumber takes a position. With keys 1, 2, 3 and
  // the first entry deleted, 2 replaces the entry now at position 1, but ThreadOfNumber(2) reads
  // the entry keyed 3.
  std::string key = std::to_string(vKey);
  auto* element = entries_.Find(key);
  if (element == nullptr) RaiseRuntime(kErrInvalidArgument, kSource);
  if (!IsThread(element->value)) Raise(kErrTreeKey, kSource, kThreadOfNumberTypeText);
  if (!value) RaiseRuntime(kErrObjectNotSet, kSource);
  Checked16(levelNo_ + 1L);
  Touch();
  element->value = value;
  AdoptChild(value, nullptr);
}

StructuredDataPtr StructuredDataClass::ThreadOfNumber(std::int16_t vKey) const {
  const Value* value = ValueAt(vKey);
  if (value == nullptr) return nullptr;
  const auto* child = std::get_if<StructuredDataPtr>(value);
  return child == nullptr ? nullptr : *child;
}

StructuredDataPtr StructuredDataClass::CreateThread(const std::string& vKey,
                                                    const std::string& vBefore,
                                                    const std::string& vAfter) {
  if (!vKey.empty()) return CreateKeyedThread(vKey, vBefore, vAfter);
  // The generated key is written to this local, so the caller learns it only from the returned
  // node's Name or ObjectKey.
  std::string key;
  return CreateThread(key, vBefore, vAfter);
}

StructuredDataPtr StructuredDataClass::CreateThread(std::string& vKey, const std::string& vBefore,
                                                    const std::string& vAfter) {
  if (vKey.empty()) vKey = std::to_string(EntryCount() + 1);
  return CreateKeyedThread(vKey, vBefore, vAfter);
}

StructuredDataPtr StructuredDataClass::CreateKeyedThread(const std::string& vKey,
                                                         const std::string& vBefore,
                                                         const std::string& vAfter) {
  // Trees are walked and filled key by key for every file of a run, nearly always with the key
  // spelled as stored: then it is not folded at all.
  if (auto* element = entries_.FindStored(vKey)) {
    return PlaceThread(element, vKey, nullptr, vBefore, vAfter);
  }
  // Nothing to search in an empty node (a node made for this file): the key is not folded.
  if (EntryCount() == 0) return PlaceThread(nullptr, vKey, nullptr, vBefore, vAfter);
  // Folded once for both the search and the insertion: PlaceThread hands it on to AddAbsent.
  const FoldedKey folded(vKey);
  return PlaceThread(entries_.FindFolded(folded.View()), vKey, &folded, vBefore, vAfter);
}

// Reuses the child found or makes a new node, adopts and names it, stores it if needed, then sets
// the cursor. When both element and folded are null, this node must be empty, since the plain
// append then goes through AddFirst.
StructuredDataPtr StructuredDataClass::PlaceThread(Entries::Element* element,
                                                   const std::string& vKey,
                                                   const FoldedKey* folded,
                                                   const std::string& vBefore,
                                                   const std::string& vAfter) {
  StructuredDataPtr node;
  std::int16_t position = 0;
  // The same node under the same key text: putting it in again would change nothing.
  bool placed = false;
  if (element != nullptr && IsThread(element->value)) {
    node = std::get<StructuredDataPtr>(element->value);
    position = Checked16(entries_.PositionOf(*element));
    // With Abc stored and abc asked for, this is false and the node goes through InsertKeyed
    // again.
    placed = element->Key() == vKey;
  } else {
    // Replacing a DATA or REF entry still aims the cursor one past the end, as callers have
    // always seen it.
    node = Create();
    // Taken before the insertion: with three entries a new key gets 4, its place once appended.
    position = Checked16(EntryCount() + 1L);
  }
  Checked16(levelNo_ + 1L);
  // The key becomes the node's name and object key (one text for both).
  AdoptChild(node, nullptr);
  // Written directly, because SetName would first save the old name as the object key, and here
  // both must become vKey.
  node->name_ = vKey;
  node->objectKey_.clear();
  node->objectKeyIsName_ = true;
  if (!placed) {
    // A null element already proves the key absent, so a plain append needs no second search.
    // Replacements and anchored insertions take the general way through InsertKeyed.
    if (element == nullptr && vBefore.empty() && vAfter.empty()) {
      Touch();
      if (folded != nullptr) {
        entries_.AddAbsent(vKey, *folded, node);
      } else {
        entries_.AddFirst(vKey, node);
      }
    } else {
      InsertKeyed(node, vKey, vBefore, vAfter);
    }
  }
  if (!vBefore.empty() || !vAfter.empty()) {
    // The position worked out above assumes an append. Inserting before the first of three entries
    // gives 4 there but 1 here, and an anchor that matched nothing gives 0.
    PlaceCursor(DataNo(vKey));
  } else {
    PlaceCursor(position);
  }
  return node;
}

StructuredDataPtr StructuredDataClass::CreateThreadOfPath(const std::string& vPath,
                                                          const std::string& vKeyMode) {
  StructuredDataPtr current = shared_from_this();
  for (const std::string& segment : PathSegments(vPath)) {
    // Tested on entering each further segment, so an entry that is not a thread raises only when
    // more path follows. As the last segment it ends the loop and none is returned.
    if (!current) RaiseRuntime(kErrObjectNotSet, kSource);
    std::string key = segment;
    if (vKeyMode == "FullPath") {
      key = current->Parent() ? current->ObjectKey() + segment + "\\" : "\\" + segment + "\\";
    }
    if (const auto* element = current->entries_.Find(key); element != nullptr) {
      const auto* child = std::get_if<StructuredDataPtr>(&element->value);
      // An existing child is entered without CreateThread, so its name and the holder's cursor
      // stay unchanged.
      current = child == nullptr ? nullptr : *child;
    } else {
      current = current->CreateThread(key);
    }
  }
  return current;
}

template <class Lookup>
StructuredDataPtr StructuredDataClass::WalkPath(const std::string& vPath, Lookup lookup) {
  StructuredDataPtr current = shared_from_this();
  for (const std::string& segment : PathSegments(vPath)) {
    bool found = false;
    StructuredDataPtr next = lookup(*current, segment, found);
    if (!found) return current;
    if (!next) return nullptr;
    current = std::move(next);
  }
  return current;
}

StructuredDataPtr StructuredDataClass::ThreadOfPath(const std::string& vPath) {
  return WalkPath(vPath, [](StructuredDataClass& node, const std::string& segment, bool& found) {
    const auto* element = node.entries_.Find(segment);
    found = element != nullptr;
    if (!found) return StructuredDataPtr();
    const auto* child = std::get_if<StructuredDataPtr>(&element->value);
    return child == nullptr ? nullptr : *child;
  });
}

StructuredDataPtr StructuredDataClass::ThreadOfPathForNumber(const std::string& vPath) {
  return WalkPath(vPath, [](StructuredDataClass& node, const std::string& segment, bool& found) {
    long position = SegmentPosition(segment);
    if (position >= 0) {
      // A number counts as found even when no entry stands there, so the walk gives none instead
      // of the node reached so far.
      found = true;
      // The bound comes before the cast, as 65537 narrowed to 16 bits would become position 1.
      return position <= kMax16 ? node.ThreadOfNumber(static_cast<std::int16_t>(position)) : nullptr;
    }
    const auto* element = node.entries_.Find(segment);
    found = element != nullptr;
    if (!found) return StructuredDataPtr();
    const auto* child = std::get_if<StructuredDataPtr>(&element->value);
    return child == nullptr ? nullptr : *child;
  });
}

bool StructuredDataClass::ExistsOfPath(const std::string& vPath) {
  // Plain pointers are enough: each node holds its children, and nothing is changed during the
  // walk. A path without segments is reported as existing.
  const StructuredDataClass* current = this;
  for (const std::string& segment : PathSegments(vPath)) {
    const auto* element = current->entries_.Find(segment);
    if (element == nullptr || !IsThread(element->value)) return false;
    current = std::get<StructuredDataPtr>(element->value).get();
  }
  return true;
}

bool StructuredDataClass::ExistsOfPathForNumber(const std::string& vPath) {
  const StructuredDataClass* current = this;
  for (const std::string& segment : PathSegments(vPath)) {
    const Value* value = nullptr;
    long position = SegmentPosition(segment);
    if (position >= 0) {
      // Position 0 or one beyond the list gives null here, hence false below.
      value = current->ValueAt(position);
    } else if (const auto* element = current->entries_.Find(segment); element != nullptr) {
      value = &element->value;
    }
    if (value == nullptr || !IsThread(*value)) return false;
    current = std::get<StructuredDataPtr>(*value).get();
  }
  return true;
}

std::string StructuredDataClass::NextData() {
  if (currentNo_ > EntryCount()) return {};
  std::string taken;
  // The cursor can stand at 0, after PreviousData leaves the first entry or a deletion moves it
  // there. This step then returns an empty text and moves to 1.
  if (currentNo_ >= 1) {
    if (const auto* text = std::get_if<std::string>(ValueAt(currentNo_))) taken = *text;
  }
  currentNo_ = Checked16(currentNo_ + 1L);
  // Remembered for AdjustCursorForDelete, which treats the deletion of the current entry
  // differently for each direction.
  direction_ = Direction::kForward;
  UpdateCursorFlags();
  return taken;
}

std::string StructuredDataClass::PreviousData() {
  if (currentNo_ < 1) return {};
  std::string taken;
  // One past the end there is no text to return; the step just moves onto the last entry.
  if (currentNo_ <= EntryCount()) {
    if (const auto* text = std::get_if<std::string>(ValueAt(currentNo_))) taken = *text;
  }
  currentNo_ = static_cast<std::int16_t>(currentNo_ - 1);
  direction_ = Direction::kBackward;
  UpdateCursorFlags();
  return taken;
}

std::string StructuredDataClass::TopData() {
  ResetCursorToTop();
  return CurrentDataValue();
}

void StructuredDataClass::AllTopData(const StructuredDataPtr& vThisSDC) {
  if (!vThisSDC) RaiseRuntime(kErrObjectNotSet, kSource);
  vThisSDC->TopData();
  // The loop reads this node's entries but looks the children up in vThisSDC, so both must be the
  // same node, as the recursive call below ensures.
  for (const auto& element : entries_) {
    if (!IsThread(element.value)) continue;
    StructuredDataPtr child = vThisSDC->Thread(element.Key());
    if (!child) RaiseRuntime(kErrObjectNotSet, kSource);
    child->AllTopData(child);
  }
}

std::string StructuredDataClass::BottomData() {
  // In an empty node this is 0. The backward direction set below lets a walk from the bottom
  // delete entries as it goes.
  currentNo_ = Count();
  startOfData_ = false;
  endOfData_ = false;
  direction_ = Direction::kBackward;
  return CurrentDataValue();
}

void StructuredDataClass::AdjustCursorForDelete(long position) {
  // Take a, b, c with the cursor on b, and b deleted. Forward, the cursor drops to 1 and NextData
  // moves it to 2, now c. Backward, it stays at 2 and PreviousData moves it to 1, a. Deleting an
  // entry before the cursor shifts it in both directions.
  bool shift = direction_ == Direction::kForward ? currentNo_ >= position : currentNo_ > position;
  if (shift) currentNo_ = static_cast<std::int16_t>(currentNo_ - 1);
}

void StructuredDataClass::DeleteData(const std::string& vKey) {
  long position = entries_.IndexOf(vKey);
  if (position == 0) return;
  AdjustCursorForDelete(position);
  Touch();
  entries_.Remove(position);
  // Runs after the removal because the flags depend on the new entry count.
  UpdateCursorFlags();
}

void StructuredDataClass::DeleteDataOfNumber(std::int16_t vKey) {
  // Here the number is a position, unlike in SetThreadOfNumber, where it is a key.
  if (vKey < 1 || vKey > EntryCount()) return;
  AdjustCursorForDelete(vKey);
  Touch();
  entries_.Remove(static_cast<long>(vKey));
  UpdateCursorFlags();
}

void StructuredDataClass::SwapData(const std::string& vKey1, const std::string& vKey2,
                                   const std::string& vMode) {
  long first = 0;
  long second = 0;
  if (ToUpper(vMode) == "NUMBER") {
    if (!ReadNumber(vKey1, first) || !ReadNumber(vKey2, second)) return;
    if (first < 1 || first > EntryCount() || second < 1 || second > EntryCount()) return;
  } else {
    // Keys are compared with letter case, so abc does not find ABC and nothing is exchanged.
    first = GetNumberOfKey(vKey1);
    second = GetNumberOfKey(vKey2);
    if (first == -1 || second == -1) return;
  }
  // The cursor keeps its position, so if it stood on one of the two entries it now stands on the
  // other.
  if (first != second) ExchangeDataOfNumber(first, second);
}

}  // namespace veskolm::common
