#pragma once

// The network-interface block of the report, from QNetworkInterface.

#include "syvet_global.h"

#include <QString>

class QNetworkInterface;

namespace quorvel::SystemInfo::NetworkInfo {

SYVET_EXPORT extern const QString sNewLine;

SYVET_EXPORT QString allInfos();
// 55 low-line characters and a line end.
SYVET_EXPORT QString separatorNetIf();
SYVET_EXPORT QString ifUserFriendlyName(const QNetworkInterface &netIf);

} // namespace quorvel::SystemInfo::NetworkInfo
