// The service ports table's model: captions, flags and cells read from the port records.
#include "CServicePortsTableModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/serviceData.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

using DataModel::CServicePortsRecord;

static_assert(sizeof(CServicePortsRecord) <= ARecordModel::RecordBufferSize, "a port record fits a cell read");

CServicePortsTableModel::CServicePortsTableModel(QObject *parent)
    : ARecordModel(TID_ServicePorts, parent)
{
}

CServicePortsTableModel::~CServicePortsTableModel() = default;

int CServicePortsTableModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return SPCOL_Count;
}

QVariant CServicePortsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case SPCOL_Port:
        return tr("Port");
    case SPCOL_Info:
        return tr("Info");
    case SPCOL_Model:
        return tr("Model");
    case SPCOL_Status:
        return tr("Status");
    default:
        return QVariant();
    }
}

Qt::ItemFlags CServicePortsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == SPCOL_Info || index.column() == SPCOL_Model ? base | Qt::ItemIsEditable : base;
}

QVariant CServicePortsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return ARecordModel::data(index, role);
    CServicePortsRecord record(CServicePortsRecord::M_Model | CServicePortsRecord::M_ModelChoice |
                               CServicePortsRecord::M_Status);
    record.setUniqueId(QVariant(uniqueId(index.row())));
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record, nullptr))
        return QVariant();
    // The Info column shows the port name too (its delegate draws no text).
    return index.column() == SPCOL_Info ? record.uniqueId() : record.columnValue(index.column());
}

DataModel::ARecord *CServicePortsTableModel::constructRecord(void *memory, std::size_t size) const
{
    return constructRecordIn<CServicePortsRecord>(memory, size, __FILE__, __LINE__);
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
