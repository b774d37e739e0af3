#pragma once

// CChannelTableModel: the channel table (TableId 17): one row per channel key text
// ("device/channel"), the columns in the order the host sets (kinds of ChannelColumn); every
// cell, flag and sort key reads the channel's record with only the member it needs. The
// base of the noise-generator, system-check and array-verification tables.

#include "Gui/Views/AKindRecordModel.h"

namespace P7742::GUI::Views::ChannelTable {

// The kinds of every channel table; 1 to 7 equal the channel record's column numbers.
enum ChannelColumn : int {
    CCOL_None = 0,
    CCOL_Model = 1,
    CCOL_AmpName = 2,
    CCOL_Status = 3,
    CCOL_ChNumber = 4,
    CCOL_Name = 5,
    CCOL_Id = 6,
    CCOL_Speaker = 7,
    // 8 to 11 the system check's:
    CCOL_SystemCheckStatus = 8,
    CCOL_ZHF = 9,       // record 2 impedances of the last way
    CCOL_ZLF = 10,      // record 1 impedances of the first way
    CCOL_ZMFLFRear = 11, // record 1 impedances of the second way
    // 12 to 14 the array verification's:
    CCOL_NominalPosition = 12,
    CCOL_ActualPosition = 13,
    CCOL_LastVerified = 14,
    CCOL_Noise = 15,
};

// Roles a channel table answers besides display and edit.
enum ChannelTableRole : int {
    // On a Status cell: whether the channel itself reports a fault (channelReportsFault).
    CTR_ChannelFault = Qt::UserRole + 1,
};

class CChannelTableModel : public AKindRecordModel
{
    Q_OBJECT

public:
    explicit CChannelTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~CChannelTableModel() override;

    // The kind shown at the position; CCOL_None outside the columns.
    ChannelColumn findCCOLByColumn(int column) const { return ChannelColumn(kindAt(column)); }
    // The first position of the kind; -1 when it is not shown.
    int findColumnByCCOL(ChannelColumn kind) const { return positionOf(kind); }
    void setColumnOrder(const QVector<int> &order) { setKinds(order); }

    // The record's cells; CTR_ChannelFault on a Status cell.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Selectable and enabled while the channel's device exists and is enabled.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The key of a kind: the ID column as "subnet.device/channel" in 3, 2 and 3 digits (empty
    // for an invalid remote id); the others the record's column value as text.
    QString sortingString(int row, int kind) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
    QString kindCaption(int kind) const override;

protected:
    bool recordKind(int kind) const override;
};

} // namespace P7742::GUI::Views::ChannelTable
