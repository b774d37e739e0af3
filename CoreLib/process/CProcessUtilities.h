#pragma once

// The running processes: the process table and the question whether a name runs.

#include "LinuxProcRecord.h"
#include "strund_global.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstddef>

namespace quorvel::CoreLib::ProcessUtils {

class STRUND_EXPORT CProcessUtilities
{
public:
    CProcessUtilities() = default;
    ~CProcessUtilities() = default;

    // Reads the whole process table into one block that the caller frees with free().
    // *list must be null, count must be given. Returns 0 or an errno value (*list stays
    // null then). Processes that end during the walk are left out.
    static int getMacBSDProcessList(LinuxProcRecord **list, size_t *count);
    // Clears the list and fills it with (process id, command name); false when the table
    // cannot be read.
    static bool getProcessList(QList<QPair<unsigned long, QString>> &list);
    // True when a process named exactly so runs (zombies left out with skipZombies).
    static bool isProcessExisting(const QString &name, bool skipZombies);
};

} // namespace quorvel::CoreLib::ProcessUtils
