#include "CError.h"

#include <QCoreApplication>

namespace quorvel::RemLib::RemoteDriver {

QString CError::errorText(RemError error)
{
    const char *text;
    switch (error) {
    case RemNoError:
        text = QT_TRANSLATE_NOOP("QObject", "No error.");
        break;
    case RemNotImplemented:
        text = QT_TRANSLATE_NOOP("QObject", "Function is not implemented.");
        break;
    case RemGeneralError:
        text = QT_TRANSLATE_NOOP("QObject", "General error.");
        break;
    case RemInvalidParameter:
        text = QT_TRANSLATE_NOOP("QObject", "A parameter is invalid.");
        break;
    case RemOutOfMemory:
        text = QT_TRANSLATE_NOOP("QObject", "Out of memory.");
        break;
    case RemInitFailed:
        text = QT_TRANSLATE_NOOP("QObject", "Initialisation failed.");
        break;
    case RemNotFound:
        text = QT_TRANSLATE_NOOP("QObject", "Not found.");
        break;
    case RemEmpty:
        text = QT_TRANSLATE_NOOP("QObject", "Empty.");
        break;
    case RemTruncated:
        text = QT_TRANSLATE_NOOP("QObject", "Too long -> truncated.");
        break;
    default:
        text = QT_TRANSLATE_NOOP("QObject", "unknown errorcode");
        break;
    }
    return QCoreApplication::translate("QObject", text);
}

} // namespace quorvel::RemLib::RemoteDriver
