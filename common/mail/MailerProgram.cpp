// The mailer program's path.
#include "common/mail/MailerProgram.h"

#include "common/base/ProgramFolder.h"

namespace veskolm::common {

namespace {
// Resolves the mailer's path on each call, looking first at a per-thread override, so setting one
// leaves other threads unaffected.
thread_local std::string threadOverride;
}  // namespace

std::string MailerProgramPath() {
  if (!threadOverride.empty()) return threadOverride;
  return ProgramFolder() + "/" + kMailerProgramName;
}

void SetMailerProgramPathForThread(const std::string& path) { threadOverride = path; }

}  // namespace veskolm::common
