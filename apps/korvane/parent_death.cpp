#include "apps/korvane/parent_death.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace korvane_tool {

void EndWithParent(pid_t parent) noexcept {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(128 + SIGKILL);
}

}  // namespace korvane_tool
