// Takes a command line apart into the program, the switches ("-Pname", "/h") and the other
// items, and puts one together again. The command-line program reads its own line with it; the
// command and script steps and the command keyword learn the program file they are to start.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {

class CommandLineClass {
 public:
  CommandLineClass();
  // Empties the three trees.
  ~CommandLineClass();
  CommandLineClass(const CommandLineClass&) = delete;
  CommandLineClass& operator=(const CommandLineClass&) = delete;

  // The whole command line.
  const std::string& Command() const { return command_; }
  void SetCommand(const std::string& value) { command_ = value; }
  // The first item of the line, without quotation marks.
  const std::string& ExeName() const { return exeName_; }
  void SetExeName(const std::string& value) { exeName_ = value; }
  // The line after the first item, as written there, trimmed.
  const std::string& Argument() const { return argument_; }
  void SetArgument(const std::string& value) { argument_ = value; }
  // The file items under the keys "1", "2", ... in line order.
  const StructuredDataPtr& Files() const { return files_; }
  // Per switch letter in upper case: the whole item as written ("-Pname").
  const StructuredDataPtr& Switch() const { return switch_; }
  // Per switch letter in upper case: the text after the letter ("name"), when there is any.
  const StructuredDataPtr& SwitchArgument() const { return switchArgument_; }

  // Analyses vCommandLine, or Command when vCommandLine is empty, adding to the trees without
  // emptying them first. A line with unbalanced quotation marks gives no items at all.
  void AnalyzeComanndLine(const std::string& vCommandLine = "");
  // Rebuilds Command and Argument from ExeName, Files (quoted when they hold a blank) and
  // Switch; returns the new Command.
  std::string CreateCommandLine();

 private:
  std::string command_;
  std::string exeName_;
  std::string argument_;
  StructuredDataPtr files_;
  StructuredDataPtr switch_;
  StructuredDataPtr switchArgument_;
};

}  // namespace veskolm::common
