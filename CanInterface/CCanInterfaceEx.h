#pragma once

#include "CCanInterface.h"
#include "CCanInterfaceParams.h"
#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CCanTxQueueCanId.h"
#include "CClockTime.h"
#include "CarnitTypes.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace quorvel::Carnit {

class ATimer;
class CCanInterfaceExUserData;

// Wraps one interface (a copy() of the one given, which the caller keeps) with a channel,
// an open count shared by several users, read-only and master-polling flags, one transmit
// queue per destination CAN id served in turn, pacing in time windows (fixed or adjusted
// every second), counters and signals. No lock: the user serialises every call.
class CARNIT_EXPORT CCanInterfaceEx : public QObject
{
    Q_OBJECT
public:
    // Throws CInvalidArgException for a null interface.
    CCanInterfaceEx(CCanInterface *interface, QObject *parent = nullptr);
    // Same parent, channel, open count and flags; default parameters, empty queues and
    // counters; a copy() of the other's interface.
    CCanInterfaceEx(const CCanInterfaceEx &other);
    ~CCanInterfaceEx() override;

    // 0, or the interface's open failure (count unchanged, no opened signal).
    int open();
    // False when not open. Forced closes whatever the count; the last close stops
    // automatic pacing, drops every queued frame and closes the interface.
    bool close(CloseMode mode);
    bool reset();
    bool busload(int &percent) const;

    int txCount() const;
    int txCount(CCanId canId) const;
    // Number of transmit queues (one per destination CAN id that has one).
    int queueCount() const { return int(m_queues.size()); }

    IfcChannel channel() const { return m_channel; }
    // Refuses 255 and refuses while open (the range is the list's business).
    bool setChannel(IfcChannel channel);
    QString name() const;
    bool setName(const QString &name);
    const CCanInterfaceParams &params() const { return m_params; }
    bool setParams(const CCanInterfaceParams &params);
    void startTxAutoTimer();
    void stopTxAutoTimer();

    quint32 openCount() const { return m_openCount; }
    bool isOpen() const { return m_openCount > 0; }
    bool isClosing() const { return m_closing; }
    void setClosing(bool closing) { m_closing = closing; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool masterPollingActive() const { return m_masterPollingActive; }
    void setMasterPollingActive(bool active) { m_masterPollingActive = active; }
    quint64 framesSent() const { return m_framesSent; }
    quint64 framesReceived() const { return m_framesReceived; }
    void resetMessageCount(bool sent, bool received);

    // Called, on the thread that stored them, whenever the open interface has stored received
    // frames for readCan; only interfaces that announce them (announcesFrames) call it. Set it
    // while closed: the call reads it without a lock.
    void setFramesHandler(std::function<void()> handler);
    // The interface declares framesReceived(): a reader may sleep until it comes instead of
    // looking for frames over and over.
    bool announcesFrames() const { return m_announcesFrames; }

    CCanInterface *interface() const { return m_interface.get(); }
    CCanInterfaceExUserData *userData() const { return m_userData.get(); }
    // Takes ownership; deletes the previous object when it is a different one.
    void setUserData(CCanInterfaceExUserData *userData);

    virtual int configDialog(QWidget *parent, Qt::WindowFlags flags);

    static int m_IfcChannelMetaId;

public slots:
    // Queues a copy under the frame's CAN id. State 1 when openOnly and not open or
    // closing, 4 when read-only, else 0.
    void txPush(CCanTxMessage msg, TxState &state, bool openOnly = false);
    // Sends at most one frame; destinations are served in turn.
    void txSend(TxState &state);
    // Empties the queue of one CAN id, or every queue for null; queues stay.
    void txClear(CCanId *id = nullptr);
    void writeCan(CCanMessage msg, TxState &state, bool immediately = false);
    void readCan(CCanRxMessage *msg, RxState &state);
    // Removes empty queues idle for 600000 ms since their last push and last send.
    void freeUnusedQueues();
    void onInterfaceError(int error);

signals:
    void opening(uint instance);
    void opened(uint instance);
    void closing(uint instance);
    void closed(uint instance);
    void interfaceError(IfcChannel ifcChannel, int error, QString errorString);
    void messageSent(CCanTxMessage msg, IfcChannel ifc);
    void messageSent(qulonglong messageKey, ushort canId, IfcChannel ifcChannel, uchar adminByte);
    void messageSent(uint id, IfcChannel channel);
    void nameChanged(QString oldName, QString newName);
    void channelChanged(IfcChannel oldChannel, IfcChannel newChannel);

protected slots:
    void onTxAuto();

private slots:
    void onFramesReceived();

private:
    void init();
    // Opens a new window when the current one has passed; false at the frame limit.
    bool paceAllows(bool immediately);
    void restartAutoPacing();

    IfcChannel m_channel = IfcChannelNone;
    quint32 m_openCount = 0;
    bool m_readOnly = false;
    CCanInterfaceParams m_params;
    bool m_masterPollingActive = false;
    bool m_closing = false;
    quint64 m_framesSent = 0;
    quint64 m_framesReceived = 0;
    qint32 m_windowCount = 0;
    CClockTime m_windowStart;
    std::map<quint16, std::unique_ptr<CCanTxQueueCanId>> m_queues;
    quint16 m_nextQueue = 0;
    std::unique_ptr<CCanInterfaceExUserData> m_userData;
    std::unique_ptr<CCanInterface> m_interface;
    ATimer *m_autoTimer = nullptr;
    quint32 m_receivedSinceAdjust = 0;
    quint32 m_sentSinceAdjust = 0;
    CClockTime m_adjustStart;
    std::function<void()> m_framesHandler;
    bool m_announcesFrames = false;
};

} // namespace quorvel::Carnit
