#pragma once

// CTarvexSlotTableModel: the Tarvex slot table (TableId 41): one row per slot record id, the
// columns in the order the host sets (kinds of TarvexSlotColumn). The slots' values are read
// from the data model on every request; the model keeps only each slot's status, which its
// host works out from the devices and stores with the user role.

#include "Controller/P7742Globals.h"
#include "Gui/Views/AKindRecordModel.h"

#include <QHash>

namespace P7742::GUI::Views::TarvexSlotTable {

// Kinds 1 to 4 equal the slot record's column numbers.
enum TarvexSlotColumn : int {
    TVSCOL_None = 0,
    TVSCOL_Comment = 1,
    TVSCOL_Created = 2,
    TVSCOL_Slot = 3,
    TVSCOL_Name = 4,
    TVSCOL_Status = 5,
};

class CTarvexSlotTableModel : public AKindRecordModel
{
    Q_OBJECT

public:
    explicit CTarvexSlotTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~CTarvexSlotTableModel() override;

    TarvexSlotColumn findTVSCOLByColumn(int column) const { return TarvexSlotColumn(kindAt(column)); }
    int findColumnByTVSCOL(TarvexSlotColumn kind) const { return positionOf(kind); }
    void setColumnOrder(const QVector<int> &order) { setKinds(order); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The user role stores the slot's status (dataChanged); other roles go to the table kit.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Selectable and enabled for a valid cell; nothing is editable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Created: the UTC creation time in ISO 8601; Status: the text of the stored code (0
    // without one); the others the record's.
    QString sortingString(int row, int kind) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
    QString kindCaption(int kind) const override;

    // The short (cell) or long (tool tip) text of a status.
    static QString tarvexStatusToText(ReturnValue status, bool longText);
    // The resource path of a status's icon in the current colour mode.
    static QString statusIconPath(ReturnValue status);
    // The slot number in a yellow circle: the mark of a slot whose target profile does not
    // match the venue.
    static QPixmap mismatchPixmap(int slotNumber);

protected:
    bool recordKind(int kind) const override;

private:
    // The slot's stored status; -1 (do not match) when none was stored.
    ReturnValue storedStatus(const QString &id) const;
    QVariant toolTip(int row, int kind) const;
    QVariant decoration(int row, int kind) const;
    QVariant display(int row, int kind) const;

    QHash<QString, ReturnValue> m_status;
};

} // namespace P7742::GUI::Views::TarvexSlotTable
