#pragma once

// CSourceGroupTableModelSysCheck: the source group table of the system-check source
// selection: the groups' names and one status summary per group (calibration, load check and
// array verification of its channels, condensed into a text and an icon). The model keeps
// only the status flags per group; the host refreshes them (updateStatus, clearStatus) and
// repaints the rows: no update emits a model signal. The row "0" stands for the amplifier
// channels of no group ("Unassigned").

#include "ASourceGroupTableModel.h"

#include "dataTypes/CKey.h"

#include <QHash>

namespace P7742::GUI::Views::SourceGroupTable {

enum SourceGroupStatusFlag : quint64 {
    StatusKnown = 0x001,
    StatusWorking = 0x002,
    StatusWaitingForData = 0x004,
    StatusNotRecentlyCalibrated = 0x008,
    StatusCalibrateError = 0x010,
    StatusNotRecentlyChecked = 0x020,
    StatusSystemCheckError = 0x040,
    StatusArrayNotRecentlyVerified = 0x100,
    StatusArrayVerificationError = 0x200,
};

class CSourceGroupTableModelSysCheck : public ASourceGroupTableModel
{
    Q_OBJECT

public:
    static constexpr int StatusFlagsRole = Qt::UserRole;

    // The summary's icon.
    enum class SummaryIcon { None, Critical, Waiting, Warning, Information, Activated };

    explicit CSourceGroupTableModelSysCheck(const QStringList &ids, QObject *parent = nullptr);
    ~CSourceGroupTableModelSysCheck() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A status-summary cell: nothing offline; the flags (StatusFlagsRole), the text, the icon,
    // an empty tool tip.
    virtual QVariant dataStatusSummary(const QModelIndex &index, int role) const;

    // A source group key: the group's flags again from its channels (and, when they allow
    // it, its array verification); a channel key: that channel's bits added to its group's
    // flags; the empty key: every row's group. Offline or another key: false, nothing done.
    bool updateStatus(const quorvel::CoreLib::DataTypes::CKey &key);
    // Adds the array-verification bits: a source group key walks the group's channels in
    // position order (nothing for group 0 or a group that cannot be verified), a channel key
    // checks that channel against the expected place, the empty key every row's group.
    bool updateArrayVerificationStatus(const quorvel::CoreLib::DataTypes::CKey &key, int expectedPlace);
    // A source group key resets its flags, the empty key every row's; false otherwise.
    bool clearStatus(const quorvel::CoreLib::DataTypes::CKey &key);
    QString sortingString(int row, int kind) const override;

    // The group's flags; 0 without an entry.
    quint64 statusFlags(quint64 groupId) const { return m_status.value(groupId, 0); }
    // The summary of the flags, by precedence.
    static QString summaryText(quint64 flags);
    static SummaryIcon summaryIcon(quint64 flags);
    // The resource path of the icon for the current colour mode; empty for None.
    static QString summaryIconPath(SummaryIcon icon);

private:
    bool updateGroup(quint64 group);
    bool channelStep(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key);
    bool verifyGroup(quint64 group);
    bool verifyChannel(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key, int expectedPlace);
    void add(quint64 group, quint64 bits) { m_status[group] |= bits; }
    QVariant nameCell(const QModelIndex &index, int role) const;

    QHash<quint64, quint64> m_status;
};

} // namespace P7742::GUI::Views::SourceGroupTable
