// Transcript queries.
#include "SimTranscript.h"

namespace serialsim {

QByteArray SimTranscript::bytes(SimEvent::Kind kind) const
{
    QByteArray all;
    for (const SimEvent &e : m_events) {
        if (e.kind == kind)
            all += e.bytes;
    }
    return all;
}

bool SimTranscript::hasNote(const QString &text) const
{
    for (const SimEvent &e : m_events) {
        if (e.kind == SimEvent::Note && e.note.contains(text))
            return true;
    }
    return false;
}

QString SimTranscript::toText() const
{
    static const char *const kinds[] = {"host", "device", "lines", "note"};
    QString text;
    for (const SimEvent &e : m_events) {
        text += QStringLiteral("%1 ms  %2  ").arg(e.timeUs / 1000.0, 10, 'f', 3).arg(QLatin1String(kinds[e.kind]), -6);
        if (e.kind == SimEvent::Lines)
            text += QStringLiteral("RTS %1 DTR %2").arg(e.rtsAsserted ? "on" : "off", e.dtrAsserted ? "on" : "off");
        else
            text += QString::fromLatin1(e.bytes.toHex(' ')) + QLatin1Char(' ') + e.note;
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace serialsim
