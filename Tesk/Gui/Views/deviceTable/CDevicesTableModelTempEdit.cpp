// The device edit dialog's amplifier table: temporary device records beside the data model.
#include "CDevicesTableModelTempEdit.h"

#include "CWaitCursor.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/P7742Text.h"
#include "CRemoteDriver.h"
#include "DataModel/device.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/DeviceType.h"

#include <QPointer>

#include <limits>
#include <utility>

namespace P7742::GUI::Views::DeviceTable {

using DataModel::CDeviceRecord;
using quorvel::CoreLib::DeviceType;

namespace tempEditInternal {

// Everything the copy keeps of a data-model device.
constexpr unsigned long long kAllDeviceMembers = DataModel::VM_UniqueId | CDeviceRecord::M_Flags | CDeviceRecord::M_Name |
    CDeviceRecord::M_Status | CDeviceRecord::M_Model | CDeviceRecord::M_DriverGuid | CDeviceRecord::M_Guid |
    CDeviceRecord::M_InputMode | CDeviceRecord::M_OutputMode | CDeviceRecord::M_RemId;
static_assert(kAllDeviceMembers == 0x4F0A1041ULL, "the members of a device copy");
// What a device made only in the copy needs.
constexpr unsigned long long kNewDeviceMembers = CDeviceRecord::M_RemId | CDeviceRecord::M_OutputMode |
    CDeviceRecord::M_InputMode | CDeviceRecord::M_Model | CDeviceRecord::M_Name;
constexpr int kHighestInputMode = 4;

bool readFromDataModel(CDeviceRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

// The default modes of a model; false for models whose modes stay.
bool defaultModes(DeviceType model, DataModel::DeviceInputMode &input, DataModel::OutputMode &output)
{
    switch (model) {
    case DeviceType::Holma:
    case DeviceType::Mirra:
    case DeviceType::Kelo:
    case DeviceType::Ulvo:
    case DeviceType::Wendo:
    case DeviceType::Vantor:
        input = 0;
        output = quorvel::RemLib::RemoteDriver::OutputDualDual;
        return true;
    case DeviceType::Tovan:
    case DeviceType::Pessa:
        input = 1;
        output = quorvel::RemLib::RemoteDriver::OutputDualDual;
        return true;
    default:
        return false;
    }
}

// Copies the members named in mask (model, name, modes, GUIDs, remote id) with their setters,
// which add their bits to the target's mask.
void copyMembers(const CDeviceRecord &from, CDeviceRecord &to, unsigned long long mask)
{
    if (mask & CDeviceRecord::M_Model)
        to.setModel(from.model());
    if (mask & CDeviceRecord::M_Name)
        to.setName(from.name());
    if (mask & CDeviceRecord::M_InputMode)
        to.setInputMode2(from.inputMode2());
    if (mask & CDeviceRecord::M_OutputMode)
        to.setOutputMode(from.outputMode());
    if (mask & CDeviceRecord::M_Guid)
        to.setGuid(from.guid());
    if (mask & CDeviceRecord::M_DriverGuid)
        to.setDriverGuid(from.driverGuid());
    if (mask & CDeviceRecord::M_RemId)
        to.setRemId(from.remId());
}

} // namespace tempEditInternal

class CDevicesTableModelTempEdit::CBatch
{
public:
    explicit CBatch(CDevicesTableModelTempEdit &model)
        : m_model(&model)
        , m_outer(!model.m_batch)
    {
        model.m_batch = true;
    }
    // A sliced add's batch may outlive the model (the dialog gone meanwhile): nothing to end.
    ~CBatch()
    {
        if (!m_outer || !m_model)
            return;
        m_model->m_batch = false;
        emit m_model->tempBatchFinished();
    }
    CBatch(const CBatch &) = delete;
    CBatch &operator=(const CBatch &) = delete;

private:
    QPointer<CDevicesTableModelTempEdit> m_model;
    const bool m_outer;
};

CDevicesTableModelTempEdit::CDevicesTableModelTempEdit(TableId tableId, QObject *parent)
    : CDevicesTablePlainTextModel(tableId, parent)
{
}

CDevicesTableModelTempEdit::~CDevicesTableModelTempEdit() = default;

QVariant CDevicesTableModelTempEdit::data(const QModelIndex &index, int role) const
{
    if (!validCell(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return CDevicesTablePlainTextModel::data(index, role);
    const auto found = m_records.constFind(uniqueId(index.row()));
    if (found == m_records.constEnd())
        return CDevicesTablePlainTextModel::data(index, role);
    const CDeviceRecord &record = found.value();
    const AmplifierColumn kind = findACOLByColumn(index.column());
    switch (kind) {
    case ACOL_Model:
    case ACOL_Name:
    case ACOL_Id:
    case ACOL_Status:
        return record.columnValue(kind);
    case ACOL_InputMode:
        return inputModeString(driverGuidOf(record), record.inputMode2());
    case ACOL_OutputMode:
        return outputModeString(driverGuidOf(record), record.outputMode());
    default:
        return CDevicesTablePlainTextModel::data(index, role);
    }
}

Qt::ItemFlags CDevicesTableModelTempEdit::flags(const QModelIndex &index) const
{
    return rowFlags(index, validCell(index));
}

bool CDevicesTableModelTempEdit::removeRows(int row, int count, const QModelIndex &parent)
{
    if (row < 0 || count < 1 || row > rowCount() - count)
        return false;
    for (int r = row; r < row + count; ++r) {
        if (deviceInProject(QVariant(uniqueId(r))))
            return false;
    }
    return CDevicesTablePlainTextModel::removeRows(row, count, parent);
}

bool CDevicesTableModelTempEdit::dataRecord(const QVariant &id, CDeviceRecord *record) const
{
    if (!record)
        return false;
    CDeviceRecord temporary;
    if (!deviceRecord(id, temporary)) {
        record->setUniqueId(id);
        return tempEditInternal::readFromDataModel(*record);
    }
    // The asked members only; the caller's unique id stays as it was.
    tempEditInternal::copyMembers(temporary, *record, record->validMembers());
    return true;
}

bool CDevicesTableModelTempEdit::setDataRecord(const QVariant &id, const CDeviceRecord *record)
{
    if (!record)
        return false;
    CDeviceRecord current;
    if (!deviceRecord(id, current)) {
        current.setUniqueId(id);
        fillRecordFromDataModel(current);
    }
    const unsigned long long given = record->validMembers();
    if (given & CDeviceRecord::M_Model)
        initOnModelChange(record->model(), current);
    tempEditInternal::copyMembers(*record, current,
                                  given & (CDeviceRecord::M_Name | CDeviceRecord::M_InputMode |
                                           CDeviceRecord::M_OutputMode | CDeviceRecord::M_RemId));
    addRecord(id, current);
    announce(id, given);
    return true;
}

struct CDevicesTableModelTempEdit::CAddRun
{
    QList<QVariant> ids;
    int next = 0;
    MessageCode code = MC_None;
    QList<CRemId> changed;
    std::unique_ptr<CBatch> batch;
    // The busy cursor shows until the list's last device is added.
    quorvel::Gui::CWaitCursor busy;
};

void CDevicesTableModelTempEdit::finishPendingAdds()
{
    if (Controller::AController *controller = CApplication::controller())
        controller->finishDeviceWork();
}

void CDevicesTableModelTempEdit::addDeviceToProject(const QList<QVariant> &ids)
{
    auto run = std::make_shared<CAddRun>();
    run->ids = ids;
    Controller::AController *controller = CApplication::controller();
    if (!controller) {
        run->batch = std::make_unique<CBatch>(*this);
        addSlice(run);
        return;
    }
    // What waits (a list still being added) goes first; this list's batch begins after it.
    controller->finishDeviceWork();
    run->batch = std::make_unique<CBatch>(*this);
    QPointer<CDevicesTableModelTempEdit> self(this);
    const auto slice = [self, run] {
        if (self)
            self->addSlice(run);
    };
    // The turn that asked (a click, which has read the selection) ends first: the first slice
    // begins at the next turn of the event loop.
    if (Controller::CSlicedWorkQueue::loopRunning())
        controller->deviceWork().queue(slice);
    else
        controller->deviceWork().begin(slice);
}

void CDevicesTableModelTempEdit::addSlice(const std::shared_ptr<CAddRun> &run)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CSlicedWorkQueue *work = controller ? &controller->deviceWork() : nullptr;
    CDeviceRecord record;
    bool first = true;
    while (run->next < run->ids.size()) {
        if (!std::exchange(first, false) && work && work->turnSpent()) {
            QPointer<CDevicesTableModelTempEdit> self(this);
            work->queue([self, run] {
                if (self)
                    self->addSlice(run);
            });
            return;
        }
        record.setUniqueId(run->ids.at(run->next++));
        addDeviceToProject(record, run->code, run->changed);
    }
    if (work && !first && work->turnSpent(work->budgetMs() / 2)) {
        // The batch's end reaches every list at once (rows joining and leaving, the selection):
        // after most of the turn it gets a slice of its own.
        QPointer<CDevicesTableModelTempEdit> self(this);
        work->queueInOwnSlice([self, run] {
            if (self)
                self->addSlice(run);
        });
        return;
    }
    run->batch.reset();
    if (run->code != MC_InputModeChanged)
        return;
    QStringList texts;
    for (const CRemId &remId : qAsConst(run->changed))
        texts << remId.toString();
    const QString text = P7742Text::inputModeChangedNotification().arg(texts.join(QStringLiteral(", ")));
    Controller::AGuiInterface *gui = CApplication::instance() ? CApplication::instance()->guiInterface() : nullptr;
    if (text.isEmpty() || !gui)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, tr("Notification"), buttons, Controller::AGuiInterface::MT_Information);
}

bool CDevicesTableModelTempEdit::addDeviceToProject(const CDeviceRecord &record, MessageCode &code,
                                                    QList<CRemId> &changedIds)
{
    const unsigned long long given = record.validMembers();
    CDeviceRecord scratch;
    bool existing = false;
    if (given & DataModel::VM_UniqueId) {
        scratch.setUniqueId(record.uniqueId());
        existing = fillRecordFromDataModel(scratch);
    } else {
        existing = deviceRecord(record.uniqueId(), scratch);
    }
    bool modelChanged = false;
    if (existing) {
        modelChanged = record.model() != scratch.model();
    } else {
        scratch = CDeviceRecord();
        if ((given & tempEditInternal::kNewDeviceMembers) != tempEditInternal::kNewDeviceMembers)
            return false;
        initOnModelChange(record.model(), scratch);
    }
    unsigned long long copied = CDeviceRecord::M_RemId | CDeviceRecord::M_Name;
    if (!modelChanged)
        copied |= CDeviceRecord::M_Model | CDeviceRecord::M_InputMode | CDeviceRecord::M_OutputMode;
    tempEditInternal::copyMembers(record, scratch, given & copied);
    scratch.setInProject(true);

    QVariant key = nextInternalId();
    if (key.type() == QVariant::Int)
        return false;
    if (existing) {
        const QString uniqueText = scratch.uniqueId().toString();
        if (rowOfUniqueId(uniqueText) != -1)
            return false;
        key = scratch.uniqueId();
    }
    if (scratch.inputMode2() > tempEditInternal::kHighestInputMode) {
        scratch.setInputMode2(tempEditInternal::kHighestInputMode);
        code = MC_InputModeChanged;
        changedIds << scratch.remId();
    }
    addRecord(key, scratch);
    announce(key, scratch.validMembers());
    return true;
}

bool CDevicesTableModelTempEdit::deviceInProject(const QVariant &id) const
{
    CDeviceRecord temporary;
    if (deviceRecord(id, temporary))
        return temporary.isInProject();
    CDeviceRecord record(CDeviceRecord::M_Flags);
    record.setUniqueId(id);
    return tempEditInternal::readFromDataModel(record) && record.isInProject();
}

bool CDevicesTableModelTempEdit::discardDeviceChanges(const QVariant &id)
{
    CDeviceRecord copy;
    if (!deviceRecord(id, copy))
        return true;
    const bool removed = removeRecord(id);
    if (removed)
        announce(id, copy.validMembers());
    return removed;
}

bool CDevicesTableModelTempEdit::isDataModelDevice(const QVariant &id) const
{
    if (!id.isValid() || id.toString().isEmpty())
        return false;
    CDeviceRecord temporary;
    if (deviceRecord(id, temporary))
        return temporary.checkValidMembers(DataModel::VM_UniqueId);
    CDeviceRecord record(CDeviceRecord::M_Flags);
    record.setUniqueId(id);
    return tempEditInternal::readFromDataModel(record);
}

bool CDevicesTableModelTempEdit::nextFreeId(CRemId &id, CRemId::RemIdMode mode) const
{
    QList<CRemId> used;
    remIdsInProject(used);
    CRemId candidate = id;
    while (candidate.increment(mode)) {
        if (!used.contains(candidate)) {
            id = candidate;
            return true;
        }
    }
    return false;
}

void CDevicesTableModelTempEdit::remIdsInProject(QList<CRemId> &list) const
{
    // A fresh record per row: a row that cannot be read adds nothing (it never repeats the
    // row before it).
    for (int row = 0; row < rowCount(); ++row) {
        CDeviceRecord record(CDeviceRecord::M_RemId);
        record.setUniqueId(QVariant(uniqueId(row)));
        if (dataRecord(QVariant(uniqueId(row)), &record))
            list << record.remId();
    }
}

void CDevicesTableModelTempEdit::removeDeviceFromProject(const QList<QVariant> &ids)
{
    // A list still being added is done before this one leaves.
    finishPendingAdds();
    quorvel::Gui::CWaitCursor busy;
    const CBatch batch(*this);
    for (const QVariant &id : ids)
        removeDeviceFromProject(QVariant(id.toString()));
}

bool CDevicesTableModelTempEdit::removeDeviceFromProject(const QVariant &id)
{
    discardDeviceChanges(id);
    if (!isDataModelDevice(id))
        return true;
    CDeviceRecord record;
    record.setUniqueId(id);
    fillRecordFromDataModel(record);
    record.setInProject(false);
    addRecord(id, record);
    announce(id, CDeviceRecord::M_Flags);
    return true;
}

bool CDevicesTableModelTempEdit::userChangedDevice(const QVariant &id) const
{
    return m_records.contains(id.toString());
}

bool CDevicesTableModelTempEdit::userChanges(QList<CDeviceRecord> &list)
{
    list = m_records.values();
    return !m_records.isEmpty();
}

bool CDevicesTableModelTempEdit::addRecord(const QVariant &id, const CDeviceRecord &record)
{
    removeRecord(id);
    m_records.insert(id.toString(), record);
    return true;
}

bool CDevicesTableModelTempEdit::deviceRecord(const QVariant &id, CDeviceRecord &record) const
{
    const auto found = m_records.constFind(id.toString());
    if (found == m_records.constEnd())
        return false;
    record = found.value();
    return true;
}

bool CDevicesTableModelTempEdit::fillRecordFromDataModel(CDeviceRecord &record)
{
    record.setValidMembers(tempEditInternal::kAllDeviceMembers);
    const bool read = tempEditInternal::readFromDataModel(record);
    record.setValidMembers(DataModel::VM_UniqueId);
    return read;
}

void CDevicesTableModelTempEdit::initOnModelChange(DeviceType model, CDeviceRecord &record)
{
    record.setModel(model);
    Controller::AController *controller = CApplication::controller();
    const Controller::CRemLib::RemoteDriver *driver = controller && controller->remLib() ? controller->remLib()->remoteDriver() : nullptr;
    if (driver) {
        const quorvel::CoreLib::DataTypes::CDeviceGuid newest =
            driver->latestGuidOnDeviceType(quorvel::CoreLib::deviceEnumToString(model));
        record.setGuid(newest);
        record.setDriverGuid(newest);
        record.removeValidMembers(CDeviceRecord::M_Guid | CDeviceRecord::M_DriverGuid);
    }
    DataModel::DeviceInputMode input = 0;
    DataModel::OutputMode output = quorvel::RemLib::RemoteDriver::OutputDualDual;
    if (tempEditInternal::defaultModes(model, input, output)) {
        record.setInputMode2(input);
        record.setOutputMode(output);
    }
    const CRemId::RemIdMode mode = Controller::CDeviceManager::remIdMode(model);
    if (record.remId().isRemIdMode(mode))
        return;
    CRemId id(quint8(0), quint8(0));
    nextFreeId(id, mode);
    record.setRemId(id);
}

QVariant CDevicesTableModelTempEdit::nextInternalId()
{
    const quint64 last = std::numeric_limits<uint>::max() - 1;
    for (quint64 i = quint64(m_records.count()) + FirstInternalId; i <= last; ++i) {
        const QVariant candidate{uint(i)};
        if (!deviceInProject(candidate))
            return candidate;
    }
    return QVariant(int(-1));
}

bool CDevicesTableModelTempEdit::removeRecord(const QVariant &id)
{
    return m_records.remove(id.toString()) > 0;
}

void CDevicesTableModelTempEdit::announce(const QVariant &id, qulonglong mask)
{
    emit tempDataChanged(DT_Device, id, mask & ~qulonglong(CDeviceRecord::M_RemId), QVariant());
}

} // namespace P7742::GUI::Views::DeviceTable
