// StructuredDataClass: one node of the ordered, keyed tree in which every setting and every
// run's data lives. A node is an ordered list of entries, each with a text key (matched without
// regard to letter case), a type and a value: DATA holds a text, REF a counted reference to any
// object (see ObjectReference.h), THREAD a child node.
//
// Ownership: nodes are always held by std::shared_ptr (create them with Create()). A node holds
// its children; a child holds its parent only weakly, so dropping the last owner of a tree frees
// the whole tree, with or without Clear. Parent() therefore reads none once nobody holds the
// parent any more. Clear keeps its meaning: it empties the subtree and cuts its parent links.
// A REF entry owns its object like anyone else: a REF to a node below it (as GetThreads lists
// them) makes no cycle; a REF from a node to one of its own ancestors is a cycle its maker
// created, and Clear of the tree (which releases every REF object in it) breaks it.
//
// Counts, positions, the cursor and the level are 16-bit signed numbers as the stored trees and
// the callers know them: a node holds at most 32767 entries, and going beyond raises error 6
// where noted. The members are declared in the order of the class's public interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "common/tree/KeyedList.h"
#include "common/tree/ObjectReference.h"
#include "common/tree/StructuredDataVisitor.h"

namespace veskolm::common {

class StructuredDataClass;
using StructuredDataPtr = std::shared_ptr<StructuredDataClass>;

class StructuredDataClass : public StructuredDataVisitor,
                            public std::enable_shared_from_this<StructuredDataClass> {
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  // The type texts, spelled as stored files and callers compare them.
  static constexpr const char* kTypeData = "DATA";
  static constexpr const char* kTypeRef = "REF";
  static constexpr const char* kTypeThread = "THREAD";

  // The node's own key list, live (it shows entries added after it was taken) and read-only:
  // the stored key texts in entry order, readable by position or by key. Holding it keeps the
  // node alive.
  class KeyList {
   public:
    explicit KeyList(std::shared_ptr<const StructuredDataClass> node) : node_(std::move(node)) {}
    long Count() const { return node_->entries_.Count(); }
    // The stored key at a position (error 9 outside 1 to Count) or of a key (error 5).
    const std::string& Item(long position) const { return node_->entries_.Key(position); }
    const std::string& Item(const std::string& key) const { return node_->entries_.Key(key); }
    bool Exists(const std::string& key) const { return node_->entries_.Exists(key); }

    // Position-based, so a walk survives entries added to the node while it runs.
    class Iterator {
     public:
      Iterator(const StructuredDataClass* node, long position) : node_(node), position_(position) {}
      const std::string& operator*() const { return node_->entries_.Key(position_); }
      Iterator& operator++() {
        ++position_;
        return *this;
      }
      bool operator==(const Iterator& other) const {
        return Done() == other.Done() && (Done() || position_ == other.position_);
      }

     private:
      bool Done() const { return position_ > node_->entries_.Count(); }
      const StructuredDataClass* node_;
      long position_;
    };
    Iterator begin() const { return Iterator(node_.get(), 1); }
    Iterator end() const { return Iterator(node_.get(), node_->entries_.Count() + 1); }

   private:
    std::shared_ptr<const StructuredDataClass> node_;
  };

  explicit StructuredDataClass(ConstructionKey);
  ~StructuredDataClass() override;
  StructuredDataClass(const StructuredDataClass&) = delete;
  StructuredDataClass& operator=(const StructuredDataClass&) = delete;

  // A new, empty root node.
  static StructuredDataPtr Create();

  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) {
    KeepObjectKey();
    name_ = value;
  }
  const std::string& ObjectKey() const { return objectKeyIsName_ ? name_ : objectKey_; }
  void SetObjectKey(const std::string& value) {
    objectKey_ = value;
    objectKeyIsName_ = false;
  }

  // Changes whenever an entry of this node is added, removed or moved, or given a new text,
  // object or node (a child node's entries are the child's own). No two states of any nodes
  // share a stamp, not even of a node and one made later at the same address: a reader that
  // keeps what it found in a node it holds (KeptRead.h) may keep it while the stamp is the same.
  std::uint64_t Stamp() const { return stamp_; }

  // Position of the entry whose stored key equals vKey exactly, letter case included; 0 when none.
  std::int16_t DataNo(const std::string& vKey) const;
  // "DATA", "REF" or "THREAD"; empty when no entry has the key.
  std::string DataType(const std::string& vKey) const;
  // The stored key text of the entry; empty when no entry has the key.
  std::string DataKey(const std::string& vKey) const;
  // The text of a DATA entry; empty for another type or a missing key.
  std::string DataValue(const std::string& vKey) const;
  // Replaces the text of a DATA entry in place: error 5 without an entry, 6000 for another type.
  void SetDataValue(const std::string& vKey, const std::string& value);
  // The object of a REF entry; none for another type or a missing key.
  ObjectReference DataReference(const std::string& vKey) const;
  // Replaces the object of a REF entry in place (none keeps the entry): error 5, or 6000.
  void SetDataReference(const std::string& vKey, const ObjectReference& value);
  // The child of a THREAD entry; none for another type; error 6000 (with the key) when missing.
  StructuredDataPtr Thread(const std::string& vKey) const;
  // The child of a THREAD entry; none for another type or a missing key. One lookup where
  // Exists and Thread would take two.
  StructuredDataPtr FindThread(const std::string& vKey) const;
  // The same, and whether the key names an entry at all.
  StructuredDataPtr FindThread(const std::string& vKey, bool& vPresent) const;
  // Replaces the child of a THREAD entry in place and adopts the node (parent, level, name).
  void SetThread(const std::string& vKey, const StructuredDataPtr& value);
  // The node a \a\b\ path leads to; a segment that names nothing ends the walk at the node
  // reached so far, one that names an entry of another type gives none.
  StructuredDataPtr ThreadOfPath(const std::string& vPath);
  // As ThreadOfPath, with segments of decimal digits taken as positions.
  StructuredDataPtr ThreadOfPathForNumber(const std::string& vPath);

  // Readers by position; outside 1 to Count they give an empty text or none.
  std::string DataTypeOfNumber(std::int16_t vKey) const;
  std::string DataKeyOfNumber(std::int16_t vKey) const;
  std::string DataValueOfNumber(std::int16_t vKey) const;
  // Setter "by number": addresses the entry whose KEY is the decimal text of vKey (the entry at
  // that position in lists built with generated keys).
  void SetDataValueOfNumber(std::int16_t vKey, const std::string& value);
  ObjectReference DataReferenceOfNumber(std::int16_t vKey) const;
  void SetDataReferenceOfNumber(std::int16_t vKey, const ObjectReference& value);
  StructuredDataPtr ThreadOfNumber(std::int16_t vKey) const;
  void SetThreadOfNumber(std::int16_t vKey, const StructuredDataPtr& value);

  // The entry count; error 6 beyond 32767.
  std::int16_t Count() const;
  // The number of DATA entries; error 6 beyond 32767.
  std::int16_t DataCount() const;

  // The cursor: both flags read true while the node is empty.
  bool StartOfData() const;
  void SetStartOfData(bool value) { startOfData_ = value; }
  bool EndOfData() const;
  void SetEndOfData(bool value) { endOfData_ = value; }
  std::int16_t CurrentNo() const { return currentNo_; }
  // Taken only within 1 to Count; the flags stay as they are.
  void SetCurrentNo(std::int16_t value);
  std::string CurrentDataType() const;
  std::string CurrentDataKey() const;
  std::string CurrentDataValue() const;
  // Replaces the text of the DATA entry at the cursor; does nothing anywhere else.
  void SetCurrentDataValue(const std::string& value);
  ObjectReference CurrentDataReference() const;
  StructuredDataPtr CurrentThread() const;

  // The holder of this node's THREAD entry, while someone holds it; none for a root.
  StructuredDataPtr Parent() const { return parent_.lock(); }
  // Stores the node as parent, without any check (weakly, as every parent link).
  void SetParent(const StructuredDataPtr& value) { parent_ = value; }
  std::int16_t LevelNo() const { return levelNo_; }
  void SetLevelNo(std::int16_t value) { levelNo_ = value; }

  KeyList RefDataKey() const;

  // Adds a DATA entry, or replaces the entry of the key in place whatever its type. An empty
  // vKey becomes the decimal text of Count + 1 and is written back. vBefore (or else vAfter)
  // names the entry to insert at; an anchor that matches nothing adds nothing. Error 6 when the
  // node then holds more than 32767 entries (the entry is stored).
  void AddData(const std::string& vData, std::string& vKey, const std::string& vBefore = "",
               const std::string& vAfter = "");
  void AddData(const std::string& vData, const std::string& vKey = "",
               const std::string& vBefore = "", const std::string& vAfter = "");
  // As AddData, for a REF entry.
  void AddReference(const ObjectReference& vData, std::string& vKey,
                    const std::string& vBefore = "", const std::string& vAfter = "");
  void AddReference(const ObjectReference& vData, const std::string& vKey = "",
                    const std::string& vBefore = "", const std::string& vAfter = "");
  // Adds a child node under the key (generated and written back when empty), or returns the
  // existing child of that key, renamed to the key as given. The returned node has this node
  // as parent even when an anchor matched nothing and it was not added.
  StructuredDataPtr CreateThread(std::string& vKey, const std::string& vBefore = "",
                                 const std::string& vAfter = "");
  StructuredDataPtr CreateThread(const std::string& vKey = "", const std::string& vBefore = "",
                                 const std::string& vAfter = "");
  // Finds or creates every thread along a \a\b\ path and returns the last. vKeyMode "FullPath"
  // keys each level by its whole path (\a\ , \a\b\ ...). Error 91 when a segment before the last
  // names an entry that is not a thread; none when the last one does.
  StructuredDataPtr CreateThreadOfPath(const std::string& vPath, const std::string& vKeyMode = "");
  // Exchanges two entries named by exact keys, or by positions with vMode "NUMBER" (any case);
  // does nothing when either is not found.
  void SwapData(const std::string& vKey1, const std::string& vKey2, const std::string& vMode = "");
  // Cursor steps: each returns the text of the DATA entry it leaves (empty for other types).
  std::string NextData();
  std::string PreviousData();
  std::string TopData();
  // Puts the cursor of every node of vThisSDC's subtree on its first entry; error 91 for none
  // (also when it is left out: callers always pass the node itself).
  void AllTopData(const StructuredDataPtr& vThisSDC = nullptr);
  std::string BottomData();
  // Removes an entry (nothing when absent) and corrects the cursor so that a walk that deletes
  // the current entry still meets every other entry once.
  void DeleteData(const std::string& vKey);
  void DeleteDataOfNumber(std::int16_t vKey);
  // The texts of all DATA entries joined by vDelimiter.
  std::string GetAllDataValue(const std::string& vDelimiter = "") const;
  // The stored keys of all entries joined by vDelimiter; an empty one becomes "," (written back).
  std::string GetAllDataKey(std::string& vDelimiter) const;
  std::string GetAllDataKey(const std::string& vDelimiter = "") const;
  bool Exists(const std::string& vKey) const;
  bool ExistsOfNo(std::int16_t vKey) const;
  // True when every segment of the path names a THREAD entry.
  bool ExistsOfPath(const std::string& vPath);
  bool ExistsOfPathForNumber(const std::string& vPath);

  // Calls vObj's Visit with this node, nothing else; error 91 for none.
  void Accept(StructuredDataVisitor* vObj);
  void Accept(StructuredDataVisitor& vObj) { Accept(&vObj); }
  // Empties this node and its whole subtree and cuts the children's parent links. REF objects
  // are only released. Name, ObjectKey, Parent, LevelNo and the GetThreads list stay.
  void Clear();
  // Deep copy of vThisSDC (callers pass the node itself) into vSDC, or into a new node that is
  // returned (the result is none when vSDC is given). REF objects are shared. Error 91 for none.
  StructuredDataPtr Clone(const StructuredDataPtr& vThisSDC = nullptr,
                          const StructuredDataPtr& vSDC = nullptr);
  // As Clone, with the copy's levels numbered from vLevel (error 6 beyond 32767).
  StructuredDataPtr Clone2(std::int16_t vLevel, const StructuredDataPtr& vThisSDC = nullptr,
                           const StructuredDataPtr& vSDC = nullptr);
  // \A\B\ path of the Names from the root, followed by vPath.
  std::string GetPath(const std::string& vPath = "") const;
  // The same path of ObjectKeys: the form ThreadOfPath takes.
  std::string GetPathOfKey(const std::string& vPath = "") const;
  // A readable listing of the subtree, one DATA entry a line, appended to vPrintSDC (or a new
  // node), which is returned with its cursor on the first line.
  StructuredDataPtr DebugList(const StructuredDataPtr& vThisSDC = nullptr,
                              const StructuredDataPtr& vPrintSDC = nullptr);
  // Sorts the entries: vMode "DEC" descending, else ascending; vType "Value" (default), "Type"
  // or "Key"; vCompareType "String" (default, by character code) or "Integer" (error 13 for a
  // text that is no number). Comparing the value of a REF or THREAD entry raises 13.
  void Sort(const std::string& vMode = "", const std::string& vType = "",
            const std::string& vCompareType = "");
  // Sorts the child nodes by their DataValue of vKey (an empty vKey sorts as Sort by value);
  // error 91 when an entry is not a thread.
  void SortEx(const std::string& vMode, const std::string& vKey,
              const std::string& vCompareType = "");
  // A new node listing every descendant child node by a REF entry keyed by its ObjectKey, in
  // pre-order; leaves every cursor of the subtree at its end.
  StructuredDataPtr GetThreads();
  // 1-based position of the key compared exactly, letter case included; -1 when none.
  std::int16_t GetNumberOfKey(const std::string& vKey) const;
  // The class's own visitor (GetThreads): lists the children of vObj from its cursor on into
  // this node's threads list and descends. Error 91 when that list was never created.
  void Visit(const StructuredDataPtr& vObj) override;

 private:
  enum class Direction { kForward, kBackward };
  using Value = std::variant<std::string, ObjectReference, StructuredDataPtr>;
  using Entries = KeyedList<Value>;

  static const char* TypeText(const Value& value);
  static bool IsThread(const Value& value) { return std::holds_alternative<StructuredDataPtr>(value); }
  static bool IsData(const Value& value) { return std::holds_alternative<std::string>(value); }
  static bool IsRef(const Value& value) { return std::holds_alternative<ObjectReference>(value); }

  // The entry at a 1-based position, or null outside the list.
  const Value* ValueAt(long position) const;
  Value* ValueAt(long position);
  long EntryCount() const { return entries_.Count(); }
  std::int16_t Checked16(long value) const;

  void AddEntry(Value value, std::string& vKey, const std::string& vBefore,
                const std::string& vAfter);
  // AddEntry under a key that is not empty.
  void AddKeyedEntry(Value value, const std::string& vKey, const std::string& vBefore,
                     const std::string& vAfter);
  // CreateThread under a key that is not empty.
  StructuredDataPtr CreateKeyedThread(const std::string& vKey, const std::string& vBefore,
                                      const std::string& vAfter);
  // The rest of it, for the entry the key matches (or null) and, when that is null, the folded
  // key (or null for an empty node).
  StructuredDataPtr PlaceThread(Entries::Element* element, const std::string& vKey,
                                const FoldedKey* folded, const std::string& vBefore,
                                const std::string& vAfter);
  // The one way an item gets into the entries: a present key is replaced in place (anchors play
  // no part then), otherwise it is inserted at the anchor or appended; an anchor that matches
  // nothing inserts nothing.
  void InsertKeyed(Value value, const std::string& vKey, const std::string& vBefore,
                   const std::string& vAfter);
  // Replaces the value of a present entry of the given type, keeping its stored key.
  void ReplaceValue(const std::string& vKey, Value value, const char* wrongTypeText);
  void AdoptChild(const StructuredDataPtr& child, const std::string* name);

  // Every change of the entries comes through here: the node takes a new stamp.
  void Touch();

  void ResetCursorToTop();
  void PlaceCursor(std::int16_t position);
  void UpdateCursorFlags();
  void AdjustCursorForDelete(long position);
  const Value* CurrentValue() const;

  template <class Lookup>
  StructuredDataPtr WalkPath(const std::string& vPath, Lookup lookup);
  StructuredDataPtr CloneInto(const StructuredDataPtr& vThisSDC, const StructuredDataPtr& vSDC,
                              bool renumber, std::int16_t level);
  std::string PathOf(const std::string& vPath, bool byObjectKey) const;
  void DebugListInto(const StructuredDataClass& node, StructuredDataClass& print);

  std::string SelectSortMethod(long first, long last, const std::string& vMode,
                               const std::string& vType, const std::string& vCompareType,
                               const std::string& threadKey);
  std::int16_t CompareDataOfNumber(long i, long j, const std::string& vMode,
                                   const std::string& vType, const std::string& vCompareType);
  std::int16_t CompareThreadDataOfNumber(long i, long j, const std::string& vMode,
                                         const std::string& threadKey,
                                         const std::string& vCompareType);
  std::int16_t Compare(long i, long j, const std::string& vMode, const std::string& vType,
                       const std::string& vCompareType, const std::string& threadKey);
  void QuickSort(long first, long last, const std::string& vMode, const std::string& vType,
                 const std::string& vCompareType, const std::string& threadKey);
  void ShellSort(long first, long last, const std::string& vMode, const std::string& vType,
                 const std::string& vCompareType, const std::string& threadKey);
  void SortRange(const std::string& vMode, const std::string& vType,
                 const std::string& vCompareType, const std::string& threadKey);
  void ExchangeDataOfNumber(long p, long q);

  // A node made by CreateThread has its key as Name and as ObjectKey; the text is held once
  // (one per input file's node) until either is changed.
  void KeepObjectKey() {
    if (!objectKeyIsName_) return;
    objectKey_ = name_;
    objectKeyIsName_ = false;
  }

  std::uint64_t stamp_ = 0;
  std::string name_;
  std::string objectKey_;
  bool objectKeyIsName_ = false;
  Entries entries_;
  std::weak_ptr<StructuredDataClass> parent_;
  std::int16_t levelNo_ = 1;
  std::int16_t currentNo_ = 1;
  bool endOfData_ = false;
  bool startOfData_ = false;
  Direction direction_ = Direction::kForward;
  StructuredDataPtr threadsList_;
};

}  // namespace veskolm::common
