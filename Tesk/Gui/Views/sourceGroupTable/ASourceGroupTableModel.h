#pragma once

// ASourceGroupTableModel: the source group tables (TableId 40): one row per source group id
// as decimal text, the columns in the order the host sets (kinds of SourceGroupColumn); the
// names are read from the data model on every request. The base of the paired and the
// system-check source group models.

#include "Gui/Views/AKindRecordModel.h"

#include "dataTypes/CDeviceChannelKey.h"

namespace P7742::GUI::Views::SourceGroupTable {

enum SourceGroupColumn : int {
    SGCOL_None = 0,
    SGCOL_Name = 1,          // the record's column 1
    SGCOL_StatusSummary = 2, // the system-check model's
};

class ASourceGroupTableModel : public AKindRecordModel
{
    Q_OBJECT

public:
    explicit ASourceGroupTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~ASourceGroupTableModel() override;

    SourceGroupColumn findSGCOLByColumn(int column) const { return SourceGroupColumn(kindAt(column)); }
    int findColumnBySGCOL(SourceGroupColumn kind) const { return positionOf(kind); }
    void setColumnOrder(const QVector<int> &order) { setKinds(order); }

    // Selectable and enabled for a valid cell; nothing is editable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
    QString kindCaption(int kind) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override = 0;

    // The row's group id (the identifier as an unsigned 64-bit number; 0 when it does not
    // parse).
    quint64 groupId(int row) const;
    // The source group of the channel's first loudspeaker; 0 when it has none or the
    // loudspeaker cannot be read.
    static quint64 loudspeakerGroup(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key);

protected:
    bool recordKind(int kind) const override;
};

} // namespace P7742::GUI::Views::SourceGroupTable
