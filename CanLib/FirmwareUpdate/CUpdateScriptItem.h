#pragma once

#include "UpdateTypes.h"

#include <QXmlStreamAttributes>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

// One script line: a start or end tag of the update script.
class KESSEN_EXPORT CUpdateScriptItem
{
public:
    UpdateAction action = NoAction;
    qint64 xmlLine = -1;
    QString tagName;
    QXmlStreamAttributes attributes;
    // 4 start tag, 5 end tag (the XML stream reader's token numbers).
    qint32 tokenType = 0;
    // Microseconds the line's step took; stored by the runner.
    quint64 duration = 0;
};

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
