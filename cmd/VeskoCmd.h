// VeskoCmd: VeskolmCmd's hold on the engine. It creates the engine as the caller "Veskolm
// Command", hands it the files of the command line, finds the setting by its display name in
// the settings the engine loaded, runs it and writes every message the engine sends to "Msg1"
// to standard output as the status, ":", the message and a line end.
#pragma once

#include <memory>
#include <string>

#include "cmd/InterruptCancel.h"
#include "cmd/StdStreamsClass.h"
#include "common/messages/MessageControlEvents.h"

namespace veskolm::engine {
class VeskoltClass;
}  // namespace veskolm::engine

namespace veskolm::cmd {

class VeskoCmd {
 public:
  // Creates the engine (its errors reach the caller). Remembers the current folder first: the
  // engine makes its own library's folder the current one, and the files of the command line
  // are meant relative to where the program was started.
  VeskoCmd();
  ~VeskoCmd();
  VeskoCmd(const VeskoCmd&) = delete;
  VeskoCmd& operator=(const VeskoCmd&) = delete;

  // Enters a file of the command line into the engine's file list, as a full path; a name of
  // three characters or fewer is ignored.
  void AddFile(const std::string& vFileName);
  // The key of the setting whose display name is vName, empty when none: the engine loads the
  // settings file (one read, for the run as well) and the program's own rule (FindSetKey.h)
  // searches it. Errors of the file (a malformed line, the wrong encoding, a setting without
  // its node) reach the caller.
  std::string FindSetKey(const std::string& vName);
  // Runs the setting of the key over the files. True when the run went to its end (per-file
  // errors are messages of a completed run); false when it could not start or ended on an
  // unexpected error, which is written out.
  bool ExecuteProc(const std::string& vSetKey);
  // Writes one engine message.
  void mMsgEvents_eMessageOut(const std::string& vName, const std::string& vMessage,
                              const std::string& vStatus);

 private:
  class MessageEvents;

  // The class's own names (gcEngine, mStdOut, mMsgEvents) as given; the others with the m prefix.
  std::string mStartFolder_;
  std::unique_ptr<StdStreamsClass> mStdOut_;
  // The line of the message being written out.
  std::string mLine_;
  std::unique_ptr<engine::VeskoltClass> gcEngine_;
  std::shared_ptr<MessageEvents> mMsgEvents_;
  std::unique_ptr<InterruptCancel> mInterrupt_;
};

}  // namespace veskolm::cmd
