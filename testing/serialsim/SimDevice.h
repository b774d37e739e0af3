#pragma once

#include "SimTranscript.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <mutex>
#include <QString>

namespace serialsim {

// A scripted fault, applied to one answer of a model. Answers carry a tag ("probe",
// "block", "echo", "handshake", "status", "data", "read", "version", "startup",
// "terminal"); `occurrence` counts the answers of that tag from 1 (0: every one).
struct SimFault
{
    enum Kind {
        Silence, // the answer is not sent
        WrongFirstByte, // its first byte is inverted
        WrongEcho, // its last byte is inverted (the second of a double echo)
        MissingEcho, // its last byte is dropped
        ErrorStatus, // its last byte becomes `value` (a loader status)
        StopAfter, // the device sends `value` more bytes from this answer on, then nothing
        Unplug, // the adapter is pulled instead of sending it
    };
    QString tag;
    int occurrence = 1;
    Kind kind = Silence;
    int value = 0;
};

// Device side of a simulated serial line. The host's bytes arrive with the speed they
// were sent at; the device understands them only at its own speed (else it sees them
// garbled). Answers are queued with a due time (line pacing at the device's speed) and
// handed to the host when due; a host reading at another speed gets them garbled.
// Thread-safe: every public call takes the device's lock.
class SimDevice
{
public:
    virtual ~SimDevice();

    // From the transport.
    void hostWrite(const QByteArray &bytes, int hostBaud);
    void hostLines(bool rtsAsserted, bool dtrAsserted);
    // CTS/DSR/RI/DCD as an ASerialPortBackend::ModemLine mask.
    int statusLines() const;
    void setStatusLines(int mask);
    // Answer bytes due at nowUs, up to maxCount, as a host at hostBaud receives them.
    QByteArray takeDue(qint64 nowUs, int hostBaud, int maxCount);
    // When the next queued answer is due, -1 when none is queued.
    qint64 nextDueUs() const;
    // Drops answer bytes due by nowUs (an input flush).
    void discardDue(qint64 nowUs);
    // True once after a fault asked to pull the adapter.
    bool takeUnplugRequest();

    void addFault(const SimFault &fault);
    // Answers of a tag so far (what a fault's occurrence counts).
    int answerCount(const QString &tag) const;
    SimTranscript transcript() const;
    void clearTranscript();
    // Host line levels as last set (true: asserted).
    bool hostRts() const;
    bool hostDtr() const;
    // Speed the device currently listens and talks at.
    int lineSpeed() const;

    // Speeds within 2 % count as equal (a PLL gives 28795 for 28800); 0 matches any.
    static bool speedsMatch(int a, int b);
    // What a byte sent at one speed looks like at another.
    static unsigned char garble(unsigned char byte);

protected:
    // Called with the lock held.
    virtual void onByte(unsigned char byte) = 0;
    virtual void onLines(bool rtsAsserted, bool dtrAsserted);
    virtual int currentSpeed() const = 0;

    // Queues an answer `delayUs` after now (or after the previous answer), paced at the
    // current speed, through the fault script. Lock held.
    void send(const QByteArray &bytes, const QString &tag, qint64 delayUs = 0);
    void note(const QString &text);
    // Drops queued answers (reset). Lock held.
    void dropQueued();
    qint64 now() const;
    bool rtsAsserted() const { return m_rts; }
    bool dtrAsserted() const { return m_dtr; }

    mutable std::mutex m_mutex;

private:
    struct Output
    {
        QByteArray bytes;
        qint64 dueUs;
        int baud;
    };
    bool applyFault(QByteArray &bytes, const QString &tag);

    QList<Output> m_queue;
    SimTranscript m_transcript;
    QList<SimFault> m_faults;
    QHash<QString, int> m_tagCounts;
    int m_statusLines = 0;
    int m_stopBudget = -1; // bytes left to send after a StopAfter fault, -1 unlimited
    bool m_unplugRequest = false;
    bool m_linesKnown = false;
    bool m_rts = false;
    bool m_dtr = false;
    qint64 m_lastDueUs = 0;
};

} // namespace serialsim
