#pragma once

#include "TestNetNamespace.h"

#include <QStringList>

namespace BoxTestNetns {

// Enters a network namespace of the test's own with a veth pair ostra0 198.51.100.1/24 and
// ostra1 198.51.100.2/24: two local addresses whose broadcasts stay inside. False with the
// reason (for QSKIP) or the failing command in *why.
inline bool enter(QString *why)
{
    if (!TestNetNamespace::enter(why))
        return false;
    for (const QStringList &args :
         {QStringList{"link", "add", "ostra0", "type", "veth", "peer", "name", "ostra1"},
          QStringList{"addr", "add", "198.51.100.1/24", "dev", "ostra0"},
          QStringList{"addr", "add", "198.51.100.2/24", "dev", "ostra1"},
          QStringList{"link", "set", "ostra0", "up"}, QStringList{"link", "set", "ostra1", "up"}}) {
        if (!TestNetNamespace::ip(args, why))
            return false;
    }
    return true;
}

} // namespace BoxTestNetns
