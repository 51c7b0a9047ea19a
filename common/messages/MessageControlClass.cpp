// The message object: registry, routing, control output, log lines and events.
#include "common/messages/MessageControlClass.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <utility>

#include "common/base/ProgramFolder.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/FileTimeText.h"
#include "common/vb/VbFormat.h"

namespace veskolm::common {
namespace {

const char kSource[] = "MessageControlClass";
const char kAll[] = "ALL";
// Routes kept: a front end registers a handful of names, each used with a few statuses.
constexpr std::size_t kRoutesKept = 16;

std::string InProgramFolder(const char* fileName) {
  const std::string folder = ProgramFolder();
  return folder.empty() ? std::string(fileName) : folder + "/" + fileName;
}

// The stamp's milliseconds, appended as three digits.
void AppendMilliseconds(std::chrono::system_clock::time_point now, std::string& out) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      now - std::chrono::floor<std::chrono::seconds>(now))
                      .count();
  const char digits[] = {static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                         static_cast<char>('0' + ms % 10)};
  out.append(digits, sizeof digits);
}

bool IsErrorOrWarning(std::string_view status) { return status == "ERR" || status == "WAR"; }

// A registration's "Type" as a number: the digit of "1" to "9", as RegisterControl writes the
// types; 0 (no control, only the log line and the event) for any other text.
int TypeCode(const std::string& type) {
  return type.size() == 1 && type[0] >= '1' && type[0] <= '9' ? type[0] - '0' : 0;
}

// The registered control as the interface its type uses: error 91 when none was registered,
// 13 when the object is not that kind of control.
template <class Control>
std::shared_ptr<Control> ControlOf(const StructuredDataClass& category) {
  const auto target = category.DataReference("Reference").As<MessageTarget>();
  if (!target) RaiseRuntime(kErrObjectNotSet, kSource);
  auto control = std::dynamic_pointer_cast<Control>(target);
  if (!control) RaiseRuntime(kErrTypeMismatch, kSource);
  return control;
}

StructuredDataPtr DataTreeOf(const StructuredDataClass& category) {
  auto tree = category.DataReference("Reference").As<StructuredDataClass>();
  if (!tree) RaiseRuntime(kErrObjectNotSet, kSource);
  return tree;
}

std::string RowText(const std::string& status) {
  if (status == "ERR") return "エラー";
  if (status == "WAR") return "警告";
  return "情報";
}

}  // namespace

MessageControlClass::MessageControlClass()
    : refLogOutClass_(std::make_shared<LogOutClass>()),
      logFileName_(InProgramFolder("Log.txt")),
      errLogFileName_(InProgramFolder("ErrLog.txt")),
      registry_(StructuredDataClass::Create()) {}

MessageControlClass::~MessageControlClass() { registry_->Clear(); }

void MessageControlClass::RegisterControl(const std::string& vName,
                                          const std::shared_ptr<MessageTarget>& vControl,
                                          enumMessageControlClassControlName vType,
                                          const std::string& vStatus) {
  Register(vName, ObjectReference(vControl), vType, vStatus);
}

void MessageControlClass::RegisterControl(const std::string& vName,
                                          const StructuredDataPtr& vControl,
                                          enumMessageControlClassControlName vType,
                                          const std::string& vStatus) {
  Register(vName, ObjectReference(vControl), vType, vStatus);
}

void MessageControlClass::RegisterControl(const std::string& vName, std::nullptr_t,
                                          enumMessageControlClassControlName vType,
                                          const std::string& vStatus) {
  Register(vName, ObjectReference(), vType, vStatus);
}

void MessageControlClass::Register(const std::string& vName, const ObjectReference& vControl,
                                   enumMessageControlClassControlName vType,
                                   const std::string& vStatus) {
  auto category = Category(vName, vStatus);
  category->AddReference(vControl, "Reference");
  category->AddData(std::to_string(static_cast<std::int32_t>(vType)), "Type");
}

void MessageControlClass::SetControlPropertyOfLog(const std::string& vName, bool vSw,
                                                  const std::string& vStatus) {
  Category(vName, vStatus)->AddData(vSw ? "True" : "False", "LogOut");
}

void MessageControlClass::SetControlPropertyOfListSequence(const std::string& vName,
                                                           bool vSequence,
                                                           const std::string& vStatus) {
  Category(vName, vStatus)->AddData(vSequence ? "True" : "False", "Sequence");
}

void MessageControlClass::SetControlPropertyOfLogFileName(const std::string& vName,
                                                          const std::string& vFileName,
                                                          const std::string& vStatus) {
  Category(vName, vStatus)->AddData(vFileName, "LogFileName");
}

void MessageControlClass::MessageOut(const std::string& vMessage, const std::string& vName,
                                     const std::string& vStatus) {
  std::string defaultName;
  const std::string& name = vName.empty() ? (defaultName = outputContorol_) : vName;
  // Every message of a run passes here: the registry is read again only when it changed. What
  // the delivery needs is taken out of the kept route, as an observer may send messages too.
  const Route& route = RouteOf(name, vStatus, false);
  if (!route.category) return;
  const StructuredDataPtr category = route.category->shared_from_this();
  Deliver(vMessage, name, category, route.type, route.logOut, route.ownLogFile, vStatus);
}

const MessageControlClass::Route& MessageControlClass::RouteOf(const std::string& vName,
                                                               const std::string& vStatus,
                                                               bool vAllOnly) {
  for (auto& route : routes_) {
    if (route.allOnly != vAllOnly || route.name != vName || route.status != vStatus) continue;
    if (!StillHolds(route)) route = NewRoute(vName, vStatus, vAllOnly);
    return route;
  }
  Route route = NewRoute(vName, vStatus, vAllOnly);
  if (routes_.size() == kRoutesKept) routes_.erase(routes_.begin());
  routes_.push_back(std::move(route));
  return routes_.back();
}

bool MessageControlClass::StillHolds(const Route& vRoute) const {
  if (registry_->Stamp() != vRoute.registryStamp) return false;
  if (!vRoute.target) return true;
  if (vRoute.target->Stamp() != vRoute.targetStamp) return false;
  return !vRoute.category || vRoute.category->Stamp() == vRoute.categoryStamp;
}

MessageControlClass::Route MessageControlClass::NewRoute(const std::string& vName,
                                                         const std::string& vStatus,
                                                         bool vAllOnly) const {
  Route route;
  route.name = vName;
  route.status = vStatus;
  route.allOnly = vAllOnly;
  route.registryStamp = registry_->Stamp();
  const auto target = registry_->FindThread(vName);
  if (!target) return route;
  route.target = target.get();
  route.targetStamp = target->Stamp();
  StructuredDataPtr category;
  if (vAllOnly) {
    category = target->FindThread(kAll);
    if (!category) return route;
  } else {
    // The status's own registration, else the one for "ALL"; one that is no node is error 91.
    bool present = false;
    category = target->FindThread(vStatus, present);
    if (!present) category = target->FindThread(kAll, present);
    if (!present) return route;
    if (!category) RaiseRuntime(kErrObjectNotSet, kSource);
  }
  route.category = category.get();
  route.categoryStamp = category->Stamp();
  route.type = TypeCode(category->DataValue("Type"));
  route.logOut = category->DataValue("LogOut") == "True";
  route.ownLogFile = category->Exists("LogFileName");
  return route;
}

void MessageControlClass::MessageOutSub(const std::string& vMessage, const std::string& vName,
                                        const std::string& vCategory, const std::string& vStatus) {
  const auto target = registry_->Thread(vName);
  if (!target) RaiseRuntime(kErrObjectNotSet, kSource);
  const auto category = target->Thread(vCategory);
  if (!category) RaiseRuntime(kErrObjectNotSet, kSource);
  Deliver(vMessage, vName, category, TypeCode(category->DataValue("Type")),
          category->DataValue("LogOut") == "True", category->Exists("LogFileName"), vStatus);
}

void MessageControlClass::Deliver(const std::string& vMessage, const std::string& vName,
                                  const StructuredDataPtr& vCategory, int vType, bool vLogOut,
                                  bool vOwnLogFile, const std::string& vStatus) {
  const auto newestFirst = [&] { return vCategory->DataValue("Sequence") == "False"; };
  // Most messages of a run go to a target that shows no time and logs nothing. The moment is
  // read once, before any control: what a control does meanwhile does not move it.
  std::chrono::system_clock::time_point now{};
  if (vType == 7 || vType == 8 || vLogOut) now = Now();
  if (vType == 1) {
    auto label = ControlOf<MessageLabel>(*vCategory);
    label->SetCaption(vMessage);
    label->Refresh();
  } else if (vType == 2) {
    if (vStatus == "ERR") {
      Ui().MessageBox(vMessage, "エラーメッセージ", msgbox::kOkOnly | msgbox::kCritical);
    } else {
      Ui().MessageBox(vMessage, "メッセージ", msgbox::kOkOnly);
    }
  } else if (vType == 3) {
    ControlOf<MessageStatusBar>(*vCategory)->SetSimpleText(vMessage);
  } else if (vType == 4) {
    ControlOf<MessageStatusBarPanel>(*vCategory)->SetText(vMessage);
  } else if (vType == 5) {
    ControlOf<MessageListBox>(*vCategory)
        ->AddItem(vMessage, newestFirst() ? std::optional<int>(0) : std::nullopt);
  } else if (vType == 7) {
    const bool first = newestFirst();
    auto list = ControlOf<MessageListView>(*vCategory);
    MessageListItem row;
    row.text = RowText(vStatus);
    row.iconNo = vStatus == "ERR" ? errorIconNo_ : vStatus == "WAR" ? warningIconNo_ : normalIconNo_;
    const DeliverySecond& second = SecondOf(now);
    row.subItems = {second.date, second.time, vMessage};
    list->AddListItem(first ? 1 : 0, std::move(row));
    // One row out per row in: lowering the limit shrinks the list gradually, never at once.
    const long rows = list->ListItemCount();
    if (rows > outputMaxLine_) list->RemoveListItem(first ? rows : 1);
  } else if (vType == 8) {
    auto tree = DataTreeOf(*vCategory);
    std::string before;
    if (newestFirst() && tree->Count() > 0) before = tree->DataKeyOfNumber(1);
    auto entry = tree->CreateThread("", before);
    entry->AddData(vMessage, "Message");
    entry->AddData(vStatus, "Status");
    std::string stamp;
    AppendStamp(now, stamp);
    entry->AddData(stamp, "DateTime");
  }

  if (vLogOut && refLogOutClass_) {
    const std::string* file = IsErrorOrWarning(vStatus) ? &errLogFileName_ : &logFileName_;
    std::string ownFile;
    if (vOwnLogFile) file = &(ownFile = vCategory->DataValue("LogFileName"));
    refLogOutClass_->SetLogFileName(*file);
    // Two lines a filed file: the buffer of the last line is used again (the writer calls
    // nothing back here while it writes).
    std::string& line = logLine_;
    line.clear();
    AppendStamp(now, line);
    line.append(" : ").append(vMessage);
    refLogOutClass_->LogOut(line);
  }

  ForEachSink([&](MessageControlEvents& sink) { sink.eMessageOut(vName, vMessage, vStatus); });
}

void MessageControlClass::ProgressStart(const std::string& vName, std::int32_t vMaxCount) {
  const Route& route = RouteOf(vName, kAll, true);
  if (!route.category) return;
  if (route.type == 6) {
    auto bar = ControlOf<MessageProgressBar>(*route.category);
    bar->SetValue(0);
    bar->SetMax(vMaxCount == 0 ? 1 : vMaxCount);
  }
  ForEachSink([&](MessageControlEvents& sink) { sink.eProgressStart(vName, vMaxCount); });
}

void MessageControlClass::ProgressNext(const std::string& vName) {
  // Every file passes here: the registration is found as messages find theirs.
  const Route& route = RouteOf(vName, kAll, true);
  if (!route.category) return;
  if (route.type == 6) {
    auto bar = ControlOf<MessageProgressBar>(*route.category);
    if (bar->Value() + 1 <= bar->Max()) bar->SetValue(bar->Value() + 1);
  }
  ForEachSink([&](MessageControlEvents& sink) { sink.eProgressNext(vName); });
}

void MessageControlClass::ClearControl(const std::string& vName) {
  if (!registry_->Exists(vName)) return;
  if (auto target = registry_->Thread(vName)) target->Clear();
  registry_->DeleteData(vName);
}

void MessageControlClass::AddEventSink(const std::shared_ptr<MessageControlEvents>& sink) {
  if (!sink) return;
  auto sinks = std::make_shared<Sinks>(*sinks_);
  sinks->push_back(sink);
  sinks_ = std::move(sinks);
}

void MessageControlClass::RemoveEventSink(const std::shared_ptr<MessageControlEvents>& sink) {
  auto sinks = std::make_shared<Sinks>(*sinks_);
  std::erase_if(*sinks, [&](const auto& held) {
    auto live = held.lock();
    return !live || live == sink;
  });
  sinks_ = std::move(sinks);
}

StructuredDataPtr MessageControlClass::Category(const std::string& vName,
                                                const std::string& vStatus) {
  return registry_->CreateThread(vName)->CreateThread(vStatus);
}

// Date and time change once a second, while a busy run sends hundreds of messages in it.
const MessageControlClass::DeliverySecond& MessageControlClass::SecondOf(
    std::chrono::system_clock::time_point vNow) {
  const std::int64_t second =
      std::chrono::floor<std::chrono::seconds>(vNow).time_since_epoch().count();
  DeliverySecond& known = deliverySecond_;
  if (second != known.second) {
    struct timespec at {};
    at.tv_sec = static_cast<time_t>(second);
    const VbDate local = LocalFileTime(at);
    known.date = Format(local, "yyyy/mm/dd");
    known.time = Format(local, "hh:nn:ss");
    known.stampHead.assign(known.date).append(1, ' ').append(known.time).append(1, ':');
    known.second = second;
  }
  return known;
}

void MessageControlClass::AppendStamp(std::chrono::system_clock::time_point vNow,
                                      std::string& vOut) {
  vOut.append(SecondOf(vNow).stampHead);
  AppendMilliseconds(vNow, vOut);
}

template <class Call>
void MessageControlClass::ForEachSink(const Call& call) {
  // The list as it was when the event began: an observer may add or remove observers while it
  // is called, which puts a new list in place and leaves this one as it is.
  const std::shared_ptr<const Sinks> sinks = sinks_;
  for (const auto& sink : *sinks) {
    if (const auto live = sink.lock()) call(*live);
  }
}

}  // namespace veskolm::common
