// The set of named locks.
#include "gui/main/LocksClass.h"

#include <memory>

#include "gui/main/LockClass.h"

namespace veskolm::gui::main {

LocksClass::LocksClass() : locks_(common::StructuredDataClass::Create()) {}

LocksClass::~LocksClass() { locks_->Clear(); }

bool LocksClass::DoLock(const std::string& vKey) {
  if (locks_->Exists(vKey)) return true;
  auto lock = std::make_shared<LockClass>();
  lock->SetKey(vKey);
  lock->SetInterval(interval_);
  lock->SetRetry(retry_);
  if (!lock->DoLock()) return false;
  locks_->AddReference(lock, vKey);
  return true;
}

bool LocksClass::DoUnlock(const std::string& vKey) {
  if (!locks_->Exists(vKey)) return false;
  // Mended: the result used to be true also when the directory stayed, so the caller took a
  // lock for released that every other process still saw as held. The set keeps such a lock,
  // as the lock itself does, so that releasing it can be tried again.
  if (!locks_->DataReference(vKey).As<LockClass>()->DoUnlock()) return false;
  locks_->DeleteData(vKey);
  return true;
}

void LocksClass::DoUnLockAll() {
  for (std::int16_t i = 1; i <= locks_->Count(); ++i) {
    if (auto lock = locks_->DataReferenceOfNumber(i).As<LockClass>()) lock->DoUnlock();
  }
  locks_->Clear();
}

}  // namespace veskolm::gui::main
