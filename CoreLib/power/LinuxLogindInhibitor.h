#pragma once

// The idle inhibitor of systemd-logind on the system bus (DBUS_SYSTEM_BUS_ADDRESS when set).

#include <QString>

namespace quorvel::CoreLib::PowerMgmt {

class LinuxLogindInhibitor
{
public:
    // Takes an inhibitor for "idle" in mode "block". Returns its descriptor (close-on-exec,
    // owned by the caller) or -1 with the reason in *error.
    static int takeIdle(const QString &who, const QString &why, QString *error);
    // Closing the descriptor ends the inhibitor.
    static bool release(int fd);
};

} // namespace quorvel::CoreLib::PowerMgmt
