#pragma once

// CDevicesTableModelTempEdit: the amplifier table of the device edit dialog. Every change the
// user makes to the project's device list (added, removed or edited amplifiers) is kept as a
// temporary device record beside the data model; nothing reaches the data model or a device
// until the dialog hands userChanges to the controller.

#include "CDevicesTablePlainTextModel.h"

#include "Types/DataType.h"
#include "dataTypes/CRemId.h"

#include <QHash>
#include <QList>

#include <memory>

namespace P7742::GUI::Views::DeviceTable {

class CDevicesTableModelTempEdit : public CDevicesTablePlainTextModel
{
    Q_OBJECT

public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using DeviceType = quorvel::CoreLib::DeviceType;

    // Out-parameter of addDeviceToProject.
    enum MessageCode : int {
        MC_None = 0,
        MC_InputModeChanged = 1, // the input mode of at least one added device was lowered
    };

    // The first internal id of a device that exists only in this copy.
    static constexpr uint FirstInternalId = 1000000;

    explicit CDevicesTableModelTempEdit(TableId tableId, QObject *parent = nullptr);
    ~CDevicesTableModelTempEdit() override;

    // Model, name, modes, id and status of a changed device come from its temporary record.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Selectable and enabled for every valid index, whatever the device's enabled state.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Refuses (false, nothing removed) when any row of the range is in the project.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // The members the record's mask asks for, as the copy sees the device.
    virtual bool dataRecord(const QVariant &id, DataModel::CDeviceRecord *record) const;
    // Applies the members named in the record's mask to the device's temporary record.
    virtual bool setDataRecord(const QVariant &id, const DataModel::CDeviceRecord *record);
    // Adds existing devices to the project, in the list's order; one notification when input
    // modes were lowered. Inside a running event loop the devices are added in slices of the
    // controller's device work, the first at the next turn of the loop (the loop has its turns
    // between them, the wait cursor shows until the last); the batch begins at once and ends
    // with the last device. A list still being added (or any
    // other waiting device work) is finished first; so does every other change of a list.
    virtual void addDeviceToProject(const QList<QVariant> &ids);
    // Adds one device: an existing one (unique id set, or a temporary record under it) or a
    // new one made from the record's remote id, name, model and modes.
    virtual bool addDeviceToProject(const DataModel::CDeviceRecord &record, MessageCode &code,
                                    QList<CRemId> &changedIds);
    virtual bool deviceInProject(const QVariant &id) const;
    virtual bool discardDeviceChanges(const QVariant &id);
    virtual bool isDataModelDevice(const QVariant &id) const;
    // The next remote id after id (CRemId::increment) that no row uses; false at the range end.
    virtual bool nextFreeId(CRemId &id, CRemId::RemIdMode mode) const;
    // Appends the remote ids of the rows in row order; rows that cannot be read are skipped.
    virtual void remIdsInProject(QList<CRemId> &list) const;
    virtual void removeDeviceFromProject(const QList<QVariant> &ids);
    virtual bool removeDeviceFromProject(const QVariant &id);
    virtual bool userChangedDevice(const QVariant &id) const;
    // All temporary records; true when there is at least one.
    virtual bool userChanges(QList<DataModel::CDeviceRecord> &list);
    // While a list of devices is added or removed (also between the slices of an add): each
    // still announces its change at once, and tempBatchFinished follows the last.
    bool inBatch() const { return m_batch; }
    // Adds what lists given to addDeviceToProject still wait to add, now (nothing inside the
    // controller's device work, whose waiting jobs come after the running one).
    static void finishPendingAdds();

signals:
    // A temporary record changed: dataType DT_Device, id its key, changes the record's mask
    // without the remote-id bit (0x40 after a removal from the project), v invalid.
    void tempDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    // The list given to addDeviceToProject or removeDeviceFromProject is done.
    void tempBatchFinished();

protected:
    virtual bool addRecord(const QVariant &id, const DataModel::CDeviceRecord &record);
    virtual bool deviceRecord(const QVariant &id, DataModel::CDeviceRecord &record) const;
    // Reads every listed member of the record's device (its unique id set), then leaves only
    // the unique id in its mask.
    virtual bool fillRecordFromDataModel(DataModel::CDeviceRecord &record);
    // The new model with its newest driver, default modes and a remote id of its range.
    virtual void initOnModelChange(DeviceType model, DataModel::CDeviceRecord &record);
    // A free internal id (unsigned), or -1.
    virtual QVariant nextInternalId();
    virtual bool removeRecord(const QVariant &id);

private:
    void announce(const QVariant &id, qulonglong mask);

    // Marks a list's run for inBatch and announces its end.
    class CBatch;
    // A list being added: what is left of it and what its end reports.
    struct CAddRun;
    // Adds the list's devices until the device work's turn is spent (at least one), then
    // queues the rest; the last one ends the batch.
    void addSlice(const std::shared_ptr<CAddRun> &run);

    QHash<QString, DataModel::CDeviceRecord> m_records;
    bool m_batch = false;
};

} // namespace P7742::GUI::Views::DeviceTable
