#pragma once

// CFirmwareModel: the firmware table: one row per firmware record, columns Model, Version,
// Available ("Local"/"Online"), Action, Rel. notes and Remark.

#include "Gui/recordModel/ARecordModel.h"

namespace P7742::GUI::Views::Tabs::FirmwareTab {

enum FirmwareColumn : int {
    FCOL_Model = 0,
    FCOL_Version = 1,
    FCOL_Available = 2,
    FCOL_Action = 3,
    FCOL_ReleaseNotes = 4,
    FCOL_Remark = 5,
    FCOL_Count = 6,
};

class CFirmwareModel : public ARecordModel
{
    Q_OBJECT

public:
    explicit CFirmwareModel(TableId tableId, QObject *parent = nullptr);
    ~CFirmwareModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The record's column value; Available as "Local" or "Online" (another number logged and
    // kept).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Action: editable only outside monitoring off and Configuration, for an online firmware;
    // Rel. notes always editable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
};

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
