#pragma once

// Worker processes that must not outlive the process that started them (a "korvane batch" or
// "korvane serve" killed with SIGKILL cannot stop its workers itself, and they went on writing
// into its output folder).

#include <sys/types.h>

namespace korvane_tool {

// Asks the kernel to kill the calling process with SIGKILL when its parent ends, then ends it at
// once if that parent, parent, has ended already (it may have died before the request was
// made). Only async-signal-safe calls: fit for a child between fork and exec. Note that the
// kernel sends the signal when the parent's thread that forked ends.
void EndWithParent(pid_t parent) noexcept;

}  // namespace korvane_tool
