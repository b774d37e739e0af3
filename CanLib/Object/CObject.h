#pragma once

#include "CObjectAddress.h"

#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CClockTime.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <limits>
#include <memory>

namespace quorvel::RemLib::CanLib::Object {

class CObjectList;

// One device object: assembles its reply frames, keeps its last value and error, holds its
// write frames until they are sent and, while polled, its request and timing.
class KESSEN_EXPORT CObject : public QObject, public CoreLib::CDumpObject
{
    Q_OBJECT
public:
    enum PollingMode : qint32 { PollOff = 0, PollOnce = 1, PollCyclic = 2 };
    Q_ENUM(PollingMode)
    // Writes in flight kept at the most: past them the device answers no more (gone, or its
    // answers lost) and the oldest are forgotten.
    static constexpr int kWritesInFlightKept = 8;
    // A poll turn of the worker: what one step of a poll divider stands for.
    static constexpr qint64 kPollTurnMs = 3;
    // pollDueMs of an object that is not due for any poll.
    static constexpr qint64 kNeverDue = std::numeric_limits<qint64>::max();

    // Polling state of a polled object. Times on the installed CAN clock.
    class KESSEN_EXPORT CObjectPolling
    {
    public:
        CObjectPolling();

        PollingMode m_mode = PollOff;
        Carnit::CCanTxMessage m_request;
        Carnit::CClockTime m_lastSent;
        Carnit::CClockTime m_lastScheduled;
        Carnit::CClockTime m_lastRx;
        bool m_awaitingReply = false;
        int m_avgResponseMs = 0;
        quint16 m_missedPolls = 0;
        quint16 m_divider = 0;
        // Poll turns still to skip after the minimum interval, turns of kPollTurnMs.
        quint16 m_skipCountdown = 0;
        bool m_slow = false;
        quint8 m_ignoreReplies = 0;
        bool m_online = false;

        static int m_minMSBetweenPolls;
    };

    enum ProcessResult { NewValue = 1, NewError = 2, Incomplete = 3, NothingNew = 4 };

    CObject(quint16 objectNumber, quint16 record, quint32 deviceKey, QObject *parent = nullptr);
    CObject(quint32 recordPart, quint32 deviceKey, QObject *parent = nullptr);
    CObject(quint64 key, QObject *parent = nullptr);
    CObject(const CObjectAddress &address, QObject *parent = nullptr);
    ~CObject() override;

    // Copies all but the polling structure and the time of the last write sent.
    CObject &operator=(const CObject &other);
    bool operator==(const CObject &other) const;

    int processRx(const Carnit::CCanRxMessage &msg);
    virtual bool dataReceivedComplete(const Carnit::CCanRxMessage &msg);
    virtual bool dataReceivedError(int code, const Carnit::CCanRxMessage &msg);

    // 0 done, 1 already polled cyclically, 2 no request frame.
    int activatePolling(const Carnit::CCanTxMessage *request, PollingMode mode, ushort divider);
    // Due now for its poll (pollDueMs has come): counts a missed reply when one was awaited.
    bool checkPoll();
    // When the object is due for its poll on the CAN clock: its minimum interval after the last
    // poll, write and reply, then the turns its divider skips since the request went; kNeverDue
    // when not polled or while its write frames wait.
    qint64 pollDueMs() const;
    void polled();
    const Carnit::CCanTxMessage &readMessage() const;
    void setOnline(bool online);
    void setTimeout(bool state);
    // The device's connection ended: what it held then, and the writes it did not answer,
    // say nothing of what it holds once it is back.
    void forgetDeviceValue();
    void clearLastError() { m_lastError = 0; }
    bool isPolled() const { return m_polling && m_polling->m_mode != PollOff; }

    // Same count and, frame by frame, the same length and data bytes.
    static bool compareMessageValues(const QVector<Carnit::CCanRxMessage> &a,
                                     const QVector<Carnit::CCanRxMessage> &b);
    static bool compareMessageValues(const QVector<Carnit::CCanTxMessage> &a,
                                     const QVector<Carnit::CCanTxMessage> &b);
    static bool compareMessageValues(const QVector<Carnit::CCanRxMessage> &a,
                                     const QVector<Carnit::CCanTxMessage> &b);

    using CoreLib::CDumpObject::dump;

    std::unique_ptr<CObjectPolling> m_polling;
    CObjectAddress m_address;
    int m_lastError = 0;
    QVariant m_value;
    QVariant m_setValue;
    // The value the device last reported (m_value takes a write at once): what a refused write
    // goes back to.
    QVariant m_deviceValue;
    // The values of the writes sent whole and not answered yet, oldest first: the device answers
    // them in order, and one it takes becomes the device's value.
    QList<QVariant> m_writesInFlight;
    quint8 m_lastFrameIndex = 0;
    int m_rxCount = 0;
    QVector<Carnit::CCanRxMessage> m_rxFrames;
    QVector<Carnit::CCanRxMessage> m_lastFrames;
    QVector<Carnit::CCanTxMessage> m_pendingTx;
    Carnit::CClockTime m_lastWriteSent;
    bool m_valid = false;
    bool m_timeout = false;
    bool m_newValuePending = false;
    bool m_errorPending = false;
    bool m_forceReport = false;
    // The error code of a write the device refused, until it is reported; 0 for none.
    int m_writeRefused = 0;
    // Whether the last write went out in pieces, and whether its refusal has been reported: a
    // device answers each piece of a write it refuses with the error, and only the first of
    // those answers is the write's.
    bool m_writeInPieces = false;
    bool m_piecesRefused = false;

public slots:
    void onMessageSent(qulonglong messageKey, uchar adminByte);
    void resetRxCount() { m_rxCount = 0; }

signals:
    void timeout(qulonglong key, bool state);
    void activatingPolling(qulonglong key,
                           quorvel::RemLib::CanLib::Object::CObject::PollingMode mode);

private:
    friend class CObjectList;

    void endPolling(PollingMode announced);
    // The polling signal, and the list holding the object told of it.
    void announcePolling(PollingMode mode);

    // The list holding the object, told of its polling and timeout changes without a
    // connection per object; null while no list holds it.
    CObjectList *m_list = nullptr;
};

// Snapshot of one object for the developer view.
struct KESSEN_EXPORT CObjectInfo
{
    quint64 m_address = 0;
    int m_lastError = 0;
    QVariant m_value;
    QVariant m_setValue;
    quint8 m_lastFrameIndex = 0;
    int m_rxCount = 0;
    qint64 m_lastWriteSentMs = 0;
    bool m_valid = false;
    bool m_timeout = false;
    bool m_newValuePending = false;
    bool m_errorPending = false;
    bool m_forceReport = false;
};

} // namespace quorvel::RemLib::CanLib::Object
