// MessageControlClass: the one channel through which progress and result messages leave the
// engine. Front ends register controls under target names ("Msg1", "ProgressBar1" ...), for one
// status or for "ALL"; a message sent to a name goes to the control registered for its status
// (else for "ALL"), to a log file when logging is on for that registration, and to the
// observers' eMessageOut. Messages for names nobody registered are dropped without a trace.
// Members in the order of the class's public interface.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlEvents.h"
#include "common/messages/MessageTargets.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {

class MessageControlClass {
 public:
  // Target types: which interface of the registered control a message uses.
  enum enumMessageControlClassControlName : std::int32_t {
    TYPE_LABEL = 1,
    TYPE_MSGBOX = 2,  // no control: a modal box through the thread's UI services
    TYPE_STATUSBAR_SIMPLE = 3,
    TYPE_STATUSBAR_PANELS = 4,
    TYPE_LISTBOX = 5,
    TYPE_PROGRESSBAR = 6,  // messages do nothing; ProgressStart and ProgressNext move it
    TYPE_LISTVIEW = 7,
    TYPE_DATA_CLASS = 8,  // a StructuredDataClass tree collecting the messages
    TYPE_NULL = 9,        // no control: only the log line and the event (so is any other number)
  };

  MessageControlClass();
  // Empties the registry (a caller may still hold it through ControlReference).
  ~MessageControlClass();
  MessageControlClass(const MessageControlClass&) = delete;
  MessageControlClass& operator=(const MessageControlClass&) = delete;

  // The most rows a list-view target keeps.
  std::int16_t OutputMaxLine() const { return outputMaxLine_; }
  void SetOutputMaxLine(std::int16_t value) { outputMaxLine_ = value; }
  // The log writer; none switches logging off.
  const std::shared_ptr<LogOutClass>& RefLogOutClass() const { return refLogOutClass_; }
  void SetRefLogOutClass(std::shared_ptr<LogOutClass> value) { refLogOutClass_ = std::move(value); }
  // Log file of messages whose status is neither "ERR" nor "WAR"; "Log.txt" in the program folder.
  const std::string& LogFileName() const { return logFileName_; }
  void SetLogFileName(const std::string& value) { logFileName_ = value; }
  // Log file of "ERR" and "WAR" messages; "ErrLog.txt" in the program folder.
  const std::string& ErrLogFileName() const { return errLogFileName_; }
  void SetErrLogFileName(const std::string& value) { errLogFileName_ = value; }
  // The registry itself: name > category > "Reference", "Type", "LogOut", "Sequence",
  // "LogFileName". Controls are held as MessageTarget, data trees as StructuredDataClass.
  StructuredDataPtr ControlReference() const { return registry_; }
  // The target name MessageOut uses when given none.
  const std::string& OutputContorol() const { return outputContorol_; }
  void SetOutputContorol(const std::string& value) { outputContorol_ = value; }
  // Image numbers of list-view rows by status; 0 means no icon.
  std::int16_t NormalIconNo() const { return normalIconNo_; }
  void SetNormalIconNo(std::int16_t value) { normalIconNo_ = value; }
  std::int16_t ErrorIconNo() const { return errorIconNo_; }
  void SetErrorIconNo(std::int16_t value) { errorIconNo_ = value; }
  std::int16_t WarningIconNo() const { return warningIconNo_; }
  void SetWarningIconNo(std::int16_t value) { warningIconNo_ = value; }

  // Registers (or replaces) the control and type of a name for a category, "ALL" or one status;
  // the registration's other settings stay.
  void RegisterControl(const std::string& vName, const std::shared_ptr<MessageTarget>& vControl,
                       enumMessageControlClassControlName vType, const std::string& vStatus = "ALL");
  void RegisterControl(const std::string& vName, const StructuredDataPtr& vControl,
                       enumMessageControlClassControlName vType, const std::string& vStatus = "ALL");
  // For the types that need no control (TYPE_MSGBOX, TYPE_NULL).
  void RegisterControl(const std::string& vName, std::nullptr_t,
                       enumMessageControlClassControlName vType, const std::string& vStatus = "ALL");
  // These three create the registration when missing.
  void SetControlPropertyOfLog(const std::string& vName, bool vSw,
                               const std::string& vStatus = "ALL");
  // False puts the newest row or item first.
  void SetControlPropertyOfListSequence(const std::string& vName, bool vSequence,
                                        const std::string& vStatus = "ALL");
  // A log file of the registration's own, for messages of every status.
  void SetControlPropertyOfLogFileName(const std::string& vName, const std::string& vFileName,
                                       const std::string& vStatus = "ALL");
  // Routes one message: to vName (OutputContorol when empty), through the registration for
  // vStatus, else for "ALL"; dropped when there is neither. Errors of a control reach the caller.
  void MessageOut(const std::string& vMessage, const std::string& vName = "",
                  const std::string& vStatus = "OK");
  // Delivers to the given name and category: control, log line, event. Error 6000 when either
  // is not registered.
  void MessageOutSub(const std::string& vMessage, const std::string& vName,
                     const std::string& vCategory, const std::string& vStatus);
  // Progress uses the "ALL" registration only; without one nothing happens.
  void ProgressStart(const std::string& vName, std::int32_t vMaxCount);
  void ProgressNext(const std::string& vName);
  // Removes the name with all its categories; nothing for an unknown name.
  void ClearControl(const std::string& vName);

  // Observers of the events. Each is held weakly: one that has gone is skipped.
  void AddEventSink(const std::shared_ptr<MessageControlEvents>& sink);
  void RemoveEventSink(const std::shared_ptr<MessageControlEvents>& sink);

 private:
  StructuredDataPtr Category(const std::string& vName, const std::string& vStatus);
  // Where a name and a status lead in the registry: the registration used and what Deliver
  // reads of it. Kept while the registry nodes it was read from are as they were (their
  // stamps): the messages of a run ask the same few names and statuses. The nodes are the
  // registry's: while the registry is unchanged it holds the name's node, and while that is
  // unchanged it holds the registration.
  struct Route {
    std::string name;
    std::string status;
    std::uint64_t registryStamp = 0;
    const StructuredDataClass* target = nullptr;  // none: the name is not registered
    std::uint64_t targetStamp = 0;
    StructuredDataClass* category = nullptr;  // none: neither the status nor "ALL" is
    std::uint64_t categoryStamp = 0;
    int type = 0;  // TypeCode of its "Type"
    bool logOut = false;
    bool ownLogFile = false;  // it has a "LogFileName"
    bool allOnly = false;  // the "ALL" registration alone, as progress uses it
  };
  // The route of a name and status (error 91 for a registration that is no node); with
  // vAllOnly the "ALL" registration alone (none when it is no node).
  const Route& RouteOf(const std::string& vName, const std::string& vStatus, bool vAllOnly);
  bool StillHolds(const Route& vRoute) const;
  Route NewRoute(const std::string& vName, const std::string& vStatus, bool vAllOnly) const;
  // Control, log line and event of one message through a category found by the caller, whose
  // "Type" (as TypeCode), "LogOut" and whether it has a "LogFileName" the caller read.
  void Deliver(const std::string& vMessage, const std::string& vName,
               const StructuredDataPtr& vCategory, int vType, bool vLogOut, bool vOwnLogFile,
               const std::string& vStatus);
  // The date and time of a delivery's second, formatted once in each second of the clock.
  struct DeliverySecond {
    std::int64_t second = INT64_MIN;
    std::string date;       // yyyy/mm/dd
    std::string time;       // hh:nn:ss
    std::string stampHead;  // "yyyy/mm/dd hh:nn:ss:", the stamp before its milliseconds
  };
  const DeliverySecond& SecondOf(std::chrono::system_clock::time_point vNow);
  // The stamp of a list entry and a log line: "yyyy/mm/dd hh:nn:ss:mmm".
  void AppendStamp(std::chrono::system_clock::time_point vNow, std::string& vOut);
  void Register(const std::string& vName, const ObjectReference& vControl,
                enumMessageControlClassControlName vType, const std::string& vStatus);
  // Calls each observer that is still there.
  template <class Call>
  void ForEachSink(const Call& call);

  std::int16_t outputMaxLine_ = 0;
  std::shared_ptr<LogOutClass> refLogOutClass_;
  std::string logFileName_;
  std::string errLogFileName_;
  StructuredDataPtr registry_;
  std::string outputContorol_;
  std::int16_t normalIconNo_ = 0;
  std::int16_t errorIconNo_ = 0;
  std::int16_t warningIconNo_ = 0;
  using Sinks = std::vector<std::weak_ptr<MessageControlEvents>>;
  // Replaced whole on every change, never changed in place: an event walks the list it began
  // with without a copy of its own.
  std::shared_ptr<const Sinks> sinks_ = std::make_shared<const Sinks>();
  std::vector<Route> routes_;
  DeliverySecond deliverySecond_;
  // The log line being written.
  std::string logLine_;
};

}  // namespace veskolm::common
