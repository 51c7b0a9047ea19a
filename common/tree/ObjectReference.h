// A counted reference to any object, as a REF entry of a data tree (or any keyed list of objects)
// holds it: the object lives while any reference to it does.
//
// The object is kept as a std::shared_ptr<T> inside a std::any, so the entry shares ownership
// with everyone else who holds the object, and reading it back is type-checked: As<T>() hands
// out the std::shared_ptr<T> only when the object was stored as exactly that T, and raises
// error 13 (type mismatch) otherwise. Store and read an object under the same type (the class
// itself, or the one interface everyone agrees on), as a derived class does not read back as
// its base.
#pragma once

#include <any>
#include <cstddef>
#include <memory>

#include "common/base/RaisedError.h"

namespace veskolm::common {

class ObjectReference {
 public:
  // No object ("Nothing").
  ObjectReference() = default;
  ObjectReference(std::nullptr_t) {}

  // Shares ownership of the object; a null pointer gives no object.
  template <class T>
  ObjectReference(std::shared_ptr<T> object) {
    if (!object) return;
    address_ = object.get();
    object_ = std::move(object);
  }

  bool IsNothing() const { return address_ == nullptr; }
  explicit operator bool() const { return !IsNothing(); }

  // True when the reference holds an object stored as T.
  template <class T>
  bool Is() const {
    return std::any_cast<std::shared_ptr<T>>(&object_) != nullptr;
  }

  // The object as T; null when there is no object; error 13 when it was stored as another type.
  template <class T>
  std::shared_ptr<T> As() const {
    if (IsNothing()) return nullptr;
    const auto* object = std::any_cast<std::shared_ptr<T>>(&object_);
    if (object == nullptr) RaiseRuntime(kErrTypeMismatch, "ObjectReference");
    return *object;
  }

  // Identity of the object, for "is this the same object" tests.
  const void* Address() const { return address_; }

  friend bool operator==(const ObjectReference& a, const ObjectReference& b) {
    return a.address_ == b.address_;
  }

 private:
  std::any object_;
  const void* address_ = nullptr;
};

}  // namespace veskolm::common
