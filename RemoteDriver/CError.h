#pragma once

#include "drovna_global.h"

#include <QObject>

namespace quorvel::RemLib::RemoteDriver {

// Result codes of the driver; 0 is success.
enum RemError : int {
    RemNoError = 0,
    RemNotImplemented = -32800,
    RemGeneralError = -32801,
    RemInvalidParameter = -32802,
    RemOutOfMemory = -32803,
    RemInitFailed = -32804,
    RemNotFound = -32805,
    RemEmpty = -32806,
    RemTruncated = -32807,
    RemPathWhileOpen = -32990, // the path cannot change while the database is open
    RemNotOpen = -32991, // re-open requested while the database is not open
};

class DROVNA_EXPORT CError : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static QString errorText(RemError error);
};

} // namespace quorvel::RemLib::RemoteDriver
