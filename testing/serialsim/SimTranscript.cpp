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

} // namespace serialsim
