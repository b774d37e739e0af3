#pragma once

#include "CCanInterface.h"
#include "CCanInterfaceEx.h"
#include "CCanInterfaceListInfo.h"
#include "CCanInterfaceParams.h"
#include "CCommonInfo.h"
#include "CScanInterfacesInfo.h"
#include "CarnitTypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

namespace quorvel::Carnit {

class ATimer;
class CInterfaceModule;

// Owns every interface as a wrapper filed under its channel (1..252) and its unique name,
// opens and closes them with their signals, moves frames (send and receive passes that
// serve the interfaces in turn) and scans for interface boxes through the plug-in module.
// The channel table is walked in ascending channel order.
//
// No lock: the user (the CAN device layer) holds one mutex around every call that reaches
// wrappers or queues. The list, its wrappers, the module and the timers live in the thread
// that made the list; the receive pass and the queue clean-up may run in another thread.
//
// For the CAN device layer: subclass it (keeping txPush, txSend and txClear as the first
// virtual operations), add the plug-in folder with interfaceModule()->addSearchPath, load
// the listed files by path, drive txSend from the 1 ms dispatch and readCanOnce from the
// worker, and make timers with CClock::newTimer so tests can run them in virtual time
// (testing/canbus: VirtualClock, and VirtualCanBus with the loopback plug-in for a bus).
class CARNIT_EXPORT CCanInterfaceList : public QObject
{
    Q_OBJECT
public:
    // idleTimer starts the 100 ms check that runs automatic and requested scans.
    explicit CCanInterfaceList(bool idleTimer = true, QObject *parent = nullptr);
    ~CCanInterfaceList() override;

    // --- registry ---
    // 0 filed (a copy; the caller keeps its wrapper, which must be closed); 1 channel 0 or
    // empty name; 2 channel or name used; 3 out of memory.
    int add(const CCanInterfaceEx &wrapper);
    bool remove(IfcChannel channel);
    bool remove(const QString &name);
    int list(QList<CCanInterfaceListInfo> &out) const;
    int countOpen() const;
    // Given to every interface filed, now and later (CCanInterfaceEx::setFramesHandler):
    // called whenever an open interface that announces its frames has stored received frames,
    // on the thread that stored them. Set it before any interface opens.
    void setFramesHandler(const std::function<void()> &handler);
    // Every open interface announces its received frames (true when none is open): a reader
    // need not look for frames until one says so.
    bool openInterfacesAnnounceFrames() const;
    // Lowest free channel of 1..252; 0 when all are taken.
    IfcChannel nextUnusedIfcChannel() const;
    bool contains(const QString &name, IfcChannel *channel = nullptr) const;
    bool contains(IfcChannel channel, QString *name = nullptr) const;
    // The channel of a name; 253 for "IFC_Virtual" unless an interface has that name; else 0.
    IfcChannel channel(const QString &name) const;
    QString name(IfcChannel channel) const;
    CCanInterfaceEx *at(IfcChannel channel) const;
    CCanInterfaceEx *at(const QString &name) const;
    bool setChannel(IfcChannel oldChannel, IfcChannel newChannel);
    bool setName(IfcChannel channel, const QString &name);

    // --- opening and closing ---
    // 0, or the interface's failure code (text through errorText). 255 opens every
    // interface in table order; at the first failure those this call opened are closed
    // once and that failure's code is returned.
    int open(IfcChannel channel, QString *errorText = nullptr);
    // -1 for an empty name, 0 for an unknown one.
    int open(const QString &name, QString *errorText = nullptr);
    bool isOpen(IfcChannel channel) const;
    bool isOpen(const QString &name) const;
    quint32 openCount(IfcChannel channel) const;
    quint32 openCount(const QString &name) const;
    bool closeInterface(IfcChannel channel, CloseMode mode = CloseNormal);
    // Also drops the interface's queued frames, even when other users keep it open.
    bool close(IfcChannel channel, CloseMode mode = CloseNormal);
    bool close(const QString &name, CloseMode mode = CloseNormal);
    void setAboutToClose(IfcChannel channel);
    bool reset(IfcChannel channel);
    bool reset(const QString &name);

    // --- per-interface settings ---
    bool readOnly(IfcChannel channel) const;
    bool readOnly(const QString &name) const;
    bool setReadOnly(IfcChannel channel, bool readOnly);
    bool setReadOnly(const QString &name, bool readOnly);
    bool masterPollingActive(IfcChannel channel) const;
    bool masterPollingActive(const QString &name) const;
    bool setMasterPollingActive(IfcChannel channel, bool active);
    bool setMasterPollingActive(const QString &name, bool active);
    int masterPollingActiveCount() const;
    bool params(IfcChannel channel, CCanInterfaceParams &out) const;
    bool params(const QString &name, CCanInterfaceParams &out) const;
    bool setParams(IfcChannel channel, const CCanInterfaceParams &params) const;
    bool setParams(const QString &name, const CCanInterfaceParams &params) const;
    CCommonInfo hardwareInfo(IfcChannel channel) const;
    CCommonInfo hardwareInfo(const QString &name) const;
    bool setHardwareInfo(const CCommonInfo &info);
    bool setHardwareInfo(IfcChannel channel, const CCommonInfo &info);
    QString type(IfcChannel channel) const;
    QString type(const QString &name) const;
    bool supportsInterfaceType(const QString &type) const;
    int configDialog(IfcChannel channel, QWidget *parent, Qt::WindowFlags flags = {});
    int configDialog(const QString &name, QWidget *parent, Qt::WindowFlags flags = {});
    QString errorCodeToString(IfcChannel channel, int code) const;
    QString interfaceErrorToString(IfcChannel channel, int code) const;
    // Stored for the users; 0 is ignored.
    void setReadMessagesPerBlockCount(int count);
    void setSendMessagesPerBlockCount(int count);
    int readMessagesPerBlockCount() const { return m_readPerBlock; }
    int sendMessagesPerBlockCount() const { return m_sendPerBlock; }

    // --- traffic (see CCanInterfaceListTraffic.cpp) ---
    int txCount(IfcChannel channel) const;
    int txCount(IfcChannel channel, const CCanId &id) const;
    // Frames waiting on the open interfaces: what send passes have still to take.
    int txCountOpen() const;
    void freeUnusedQueues(IfcChannel channel = IfcChannelAll);
    // One receive pass: at most one frame, starting after the interface that delivered last.
    void readCanOnce(CCanRxMessage *msg, IfcChannel &channel, RxState &state);
    // 255: the average over the interfaces that report one, and false.
    bool busload(IfcChannel channel, int &percent) const;
    bool busload(const QString &name, int &percent) const;
    bool messageCount(IfcChannel channel, unsigned long long &sent,
                      unsigned long long &received) const;
    bool messageCount(const QString &name, unsigned long long &sent,
                      unsigned long long &received) const;
    bool resetMessageCount(IfcChannel channel, bool sent, bool received);
    bool resetMessageCount(const QString &name, bool sent, bool received);

    // --- scanning ---
    void setAutoScanning(bool on);
    bool autoScanning() const { return m_scan.autoScanning; }
    quint32 scanInterval() const { return m_scan.scanInterval; }
    void setScanInterval(quint32 ms) { m_scan.scanInterval = ms; }
    bool scanRunning() const { return m_scan.scanRunning; }
    void startScan(bool enable, bool immediately);
    CInterfaceModule *interfaceModule() const { return m_module.get(); }

public slots:
    // Queues on one interface, or on every (open, with openOnly) interface for 255.
    virtual void txPush(IfcChannel channel, const CCanTxMessage &msg, TxState &state,
                        bool openOnly = false);
    // One send pass: serves one open interface, handing its turn on when it is at its
    // pacing limit or fails; channel receives the interface that served.
    virtual void txSend(TxState &state, IfcChannel &channel);
    virtual void txClear(IfcChannel channel, CCanId *id = nullptr);
    void scanInterfaces();

signals:
    void interfaceAdded(IfcChannel ifcChannel);
    void interfaceRemoved(IfcChannel ifcChannel);
    void interfaceError(IfcChannel ifcChannel, int error, QString errorString);
    void opening(IfcChannel ifcChannel, uint instance);
    void opened(IfcChannel ifcChannel, uint instance);
    void closing(IfcChannel ifcChannel, uint instance);
    void closed(IfcChannel ifcChannel, uint instance);
    void canMessageSent(qulonglong messageKey, ushort canId, IfcChannel ifcChannel,
                        uchar adminByte);
    void messageSent(uint id, IfcChannel channel);
    void messageSent(CCanTxMessage msg, IfcChannel ifc);
    void scanningInterfaces(ScanState state,
                            QList<CCanInterface *> allScannedIfcs = QList<CCanInterface *>());
    void interfaceLost(CCommonInfo info);
    void interfaceFound(CCanInterface *ifc);

private slots:
    void onOpening(uint instance);
    void onOpened(uint instance);
    void onClosing(uint instance);
    void onClosed(uint instance);
    void onIdle();
    void onInterfaceIdentRequest();
    void onScanFinished();

private:
    struct Entry
    {
        std::unique_ptr<CCanInterfaceEx> wrapper;
        QList<QMetaObject::Connection> openLinks;
    };
    using ChannelTable = std::map<quint32, Entry>;

    Entry *entry(IfcChannel channel);
    const Entry *entry(IfcChannel channel) const;
    CCanInterfaceEx *byName(const QString &name) const;
    void connectAddLinks(CCanInterfaceEx *wrapper);
    void connectOpenLinks(Entry &entry);
    void disconnectOpenLinks(Entry &entry);
    void closeAndDelete(Entry &entry, bool announceClose);
    bool setFlag(IfcChannel channel, void (CCanInterfaceEx::*set)(bool), bool on);
    void reemit(void (CCanInterfaceList::*signal)(IfcChannel, uint), uint instance);
    // Tells the frames handler that an interface is open (it may announce no frames).
    void announceOpened();
    // The sum of count over one wrapper, or over every wrapper for 255.
    template<typename Count>
    int sumOver(IfcChannel channel, Count count) const;
    // Starting at the channel `start`, or the first entry when it is not in the table.
    ChannelTable::iterator passStart(IfcChannel start);

    ChannelTable m_channels;
    QHash<QString, CCanInterfaceEx *> m_names;
    std::unique_ptr<CInterfaceModule> m_module;
    ATimer *m_idleTimer = nullptr;
    CScanInterfacesInfo m_scan;
    bool m_armed = false;
    QVector<CCommonInfo> m_lastScan;
    IfcChannel m_rxStart = IfcChannelNone;
    IfcChannel m_txStart = IfcChannelNone;
    int m_readPerBlock = 50;
    int m_sendPerBlock = 10;
    std::function<void()> m_framesHandler;
};

} // namespace quorvel::Carnit
