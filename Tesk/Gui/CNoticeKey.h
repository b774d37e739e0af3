#pragma once
// The property key of a data notice, parsed once for all the views that hear the notice: each
// view's handler asks for the key of the same id text, and only a new text is parsed.

#include "dataTypes/CDevicePropertyKey.h"

#include <QString>

class QVariant;

namespace P7742::GUI {

class CNoticeKey
{
public:
    // The key the notice's id text names (an invalid key for a text that is none). GUI thread
    // only; the reference holds until the next call.
    static const quorvel::CoreLib::DataTypes::CDevicePropertyKey &property(const QVariant &id);

private:
    QString m_text;
    quorvel::CoreLib::DataTypes::CDevicePropertyKey m_key;
    bool m_parsed = false;
};

} // namespace P7742::GUI
