#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace serialsim {

// One thing that happened on a simulated line.
struct SimEvent
{
    enum Kind {
        HostToDevice, // bytes the host wrote, as written
        DeviceToHost, // bytes the device queued; timeUs is when they are due at the host
        Lines, // host line change: rtsAsserted/dtrAsserted after it
        Note, // a model's remark: mode changes, garbled input, faults applied
    };
    Kind kind = Note;
    qint64 timeUs = 0;
    QByteArray bytes;
    bool rtsAsserted = false;
    bool dtrAsserted = false;
    QString note;
};

// The record of one simulated device, in order. Not locked: the owning device locks.
class SimTranscript
{
public:
    void append(const SimEvent &event) { m_events.append(event); }
    void clear() { m_events.clear(); }
    const QList<SimEvent> &events() const { return m_events; }
    // All bytes of one direction, concatenated.
    QByteArray bytes(SimEvent::Kind kind) const;
    bool hasNote(const QString &text) const;
    // One line per event ("12.345 ms  host  4a fe 20"), for failure messages and dumps.
    QString toText() const;

private:
    QList<SimEvent> m_events;
};

} // namespace serialsim
