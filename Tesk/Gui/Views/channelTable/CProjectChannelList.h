#pragma once

// CProjectChannelList: the mechanics a list of the project's channels shares (the device
// manager's and the group manager's channel tabs): the ids it starts with, rows taken in and
// let go by the notices with the table's sort kept, the rows of a device repainted, and each
// listed channel's monitoring held in a ledger (one entry per channel, given back exactly).
// The tab owns it and its table view; the list only works on the view's channel model.

#include "Gui/Views/CBurstRemovals.h"
#include "Gui/Views/CBurstTask.h"
#include "Gui/Views/CMonitoringLedger.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

namespace P7742::GUI {
class CTableView;
}

namespace P7742::GUI::Views::ChannelTable {

class CChannelTableModel;

class CProjectChannelList : public QObject
{
    Q_OBJECT

public:
    // How an added row finds its place: sorted at once, or once on the next turn of the event
    // loop for all the rows added in this one (a burst sorts once).
    enum SortPolicy : int { SP_AtOnce, SP_NextTurn };
    // What a flags notice did to the list.
    enum FlagsOutcome : int { FO_Unchanged, FO_Added, FO_Removed };
    // About how many keys a pass of the waiting takes of an open makes at most, every list's
    // together (a device's channels are not split): a pass comes within the turn of the part
    // of the open or the slice of an add whose notices made it, so it stays a small share of a
    // slice's budget (a pass takes some microseconds a key): a slice whose notices end in a
    // large pass would outlast its budget by that pass.
    static constexpr int kPendingKeysPerPass = 64;

    CProjectChannelList(SortPolicy policy, QObject *parent = nullptr);
    // Gives back what is still held while the project that gave it is open.
    ~CProjectChannelList() override;

    // The channel ids of table 17 a list starts with: those that are no valid channel key,
    // and the valid ones the listing rule lets in.
    static QStringList initialIds();

    void setView(CTableView *view) { m_view = view; }
    // Whether monitoring also takes each channel's fault properties (for a list that shows them).
    void setMonitorFaults(bool on) { m_monitorFaults = on; }
    CChannelTableModel *model() const;

    // Appends the row (and sorts as the policy says); false without a model or when refused.
    // Rows added while the controller's progress runs (a project's open) join the table when it
    // is over, all in one insertion in the order they came (the model's appendIdLater).
    bool addRow(const QString &id);
    bool removeRow(const QString &id);
    // The channel's flags changed: repaints its row, and takes it in or lets it go by the
    // listing rule. row: the channel's row in the table when the caller has looked it up
    // already (-1: none), else kRowUnknown. With monitor, a channel taken in starts its
    // monitoring as startMonitoring does (its record read once for both).
    static constexpr int kRowUnknown = -2;
    FlagsOutcome flagsChanged(const QString &id, int row = kRowUnknown, bool monitor = false);
    // Repaints every row of the device; the cells of one column only when column >= 0. A view
    // not shown is painted whole when it shows, so nothing is kept for it; a shown one gets the
    // repaints asked for until the event loop turns together, as it turns, each device's rows
    // found once (a batch of notices would lay the table out again for each).
    void repaintDevice(quint16 deviceId, int column = -1);

    // Takes the channel's monitoring (nothing for one held already or no valid key); an empty
    // id: every row's, in one take. While the controller's progress runs (a project's open) a
    // channel's take waits: the waiting takes of every list are made together, in one pass
    // through the controller in the order they came, when the progress is over, before any
    // take outside it, or when the lists' waiting takes reach kPendingKeysPerPass keys at the
    // start of another device's channels.
    void startMonitoring(const QString &id);
    // Gives back what the channel took, whatever its flags say now; an empty id: everything.
    void stopMonitoring(const QString &id);
    // The device leaves with its channels: what each of them took goes back in one ledger call
    // (the channels' own notices then find nothing held), their waiting takes dropped.
    void stopDeviceMonitoring(quint16 deviceId);

    // While one lives (a batch of notices being heard), the single takes outside the
    // controller's progress wait, and go when the outermost ends, in one ledger call: the
    // channels of each device together, in the order of each device's first channel. A channel
    // given back meanwhile takes nothing.
    class CBatchedTakes
    {
    public:
        explicit CBatchedTakes(CProjectChannelList &list);
        ~CBatchedTakes();
        CBatchedTakes(const CBatchedTakes &) = delete;
        CBatchedTakes &operator=(const CBatchedTakes &) = delete;

    private:
        CProjectChannelList &m_list;
    };

    // While one lives (a batch of notices heard by every window), the takes each list's own
    // batch makes at its end wait, and go when the outermost ends: every list's together in
    // one pass through the controller, each device's channels together whatever their list
    // (its monitors and polls set up once, its properties read once for all lists), in the
    // order of each device's first take. A channel given back meanwhile takes nothing.
    class CSharedBatch
    {
    public:
        CSharedBatch();
        ~CSharedBatch();
        CSharedBatch(const CSharedBatch &) = delete;
        CSharedBatch &operator=(const CSharedBatch &) = delete;
    };

private:
    // Takes the channels' monitoring in one ledger call, those of each device together, in the
    // order of each device's first channel.
    void takeChannels(const QStringList &ids);
    // Makes the waiting takes of every list in one pass through the controller.
    static void takePendingChannels();
    // This list's waiting takes, given up to a pass (the blanks of those given back left out).
    QList<CMonitoringLedger::Take> pendingPart();
    void forgetPendingTake(const QString &id);
    // Makes the takes a batch of notices kept back (left waiting while a shared batch lives).
    void takeBatchedChannels();
    // startMonitoring of a channel with a valid key; customNames: whether it supports a custom
    // name, when its flags were just read (else they are read for its take).
    void startMonitoringOf(const QString &id, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key,
                           const bool *customNames);
    // The channel's take joins the waiting ones, its properties as its flags say now.
    void addPendingTake(const QString &id, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key,
                        const bool *customNames = nullptr);
    void applyPendingAppends();
    void sortNow();
    void repaintPending();

    const SortPolicy m_policy;
    bool m_monitorFaults = false;
    QPointer<CTableView> m_view;
    std::unique_ptr<CMonitoringLedger> m_ledger;
    CBurstTask m_burstSort;
    CBurstRemovals m_removals;
    CBurstTask m_burstAppends;
    // The takes that wait for the progress's end, in the order they came (one given back
    // meanwhile left as a blank), and each waiting channel's place among them.
    QList<QPair<QVariant, QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>>> m_pendingTakes;
    QHash<QString, int> m_pendingIds;
    // The device of the last waiting take.
    quint16 m_lastPendingDevice = 0;
    // The batches of notices being heard (they nest), and the channels whose takes they keep
    // back, in the order they came.
    int m_batchDepth = 0;
    QStringList m_batchedTakes;
    QSet<QString> m_batchedIds;
    // The devices whose rows wait for a repaint, with their columns (-1: the whole row).
    QHash<quint16, QSet<int>> m_repaints;
};

} // namespace P7742::GUI::Views::ChannelTable
