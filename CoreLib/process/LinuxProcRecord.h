#pragma once

// One entry of the process table as the Linux layer reads it from /proc.

#include <sys/types.h>

namespace quorvel::CoreLib::ProcessUtils {

struct LinuxProcRecord
{
    pid_t pid;
    // The command name as /proc/<pid>/comm keeps it: at most 15 bytes and a zero.
    char comm[16];
    // The state letter of /proc/<pid>/stat ('Z' for a zombie).
    char state;
};

} // namespace quorvel::CoreLib::ProcessUtils
