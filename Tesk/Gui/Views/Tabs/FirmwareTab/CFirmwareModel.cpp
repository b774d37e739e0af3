// The firmware table's model.
#include "CFirmwareModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/firmwareRecord.h"
#include "dataTypes/DeviceType.h"

namespace P7742::GUI::Views::Tabs::FirmwareTab {

using DataModel::CFirmwareRecord;

static_assert(sizeof(CFirmwareRecord) <= ARecordModel::RecordBufferSize, "a firmware record fits a cell read");

CFirmwareModel::CFirmwareModel(TableId tableId, QObject *parent)
    : ARecordModel(tableId, parent)
{
}

CFirmwareModel::~CFirmwareModel() = default;

int CFirmwareModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return FCOL_Count;
}

QVariant CFirmwareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FCOL_Model:
        return tr("Model");
    case FCOL_Version:
        return tr("Version");
    case FCOL_Available:
        return tr("Available");
    case FCOL_Action:
        return tr("Action");
    case FCOL_ReleaseNotes:
        return tr("Rel. notes");
    case FCOL_Remark:
        return tr("Remark");
    default:
        return QVariant();
    }
}

QVariant CFirmwareModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = ARecordModel::data(index, role);
    if (index.column() != FCOL_Available || !value.isValid())
        return value;
    switch (value.toInt()) {
    case CFirmwareRecord::AV_Local:
        return tr("Local");
    case CFirmwareRecord::AV_Download:
        return tr("Online");
    default:
        qWarning("Unknown firmware availability: %d", value.toInt());
        return value;
    }
}

Qt::ItemFlags CFirmwareModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == FCOL_ReleaseNotes)
        return base | Qt::ItemIsEditable;
    if (index.column() != FCOL_Action || appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit)
        return base;
    CFirmwareRecord record(CFirmwareRecord::M_Availability);
    record.setUniqueId(QVariant(uniqueId(index.row())));
    Controller::AController *controller = CApplication::controller();
    const bool online = controller && controller->getRecord(&record, nullptr) &&
                        record.availability() == CFirmwareRecord::AV_Download;
    return online ? base | Qt::ItemIsEditable : base;
}

DataModel::ARecord *CFirmwareModel::constructRecord(void *memory, std::size_t size) const
{
    return constructRecordIn<CFirmwareRecord>(memory, size, __FILE__, __LINE__);
}

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
