// The interfaces table's cells, captions and flags.
#include "CInterfacesTableModel.h"

#include "InterfaceRecords.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

namespace InterfacesTableModelParts {

// Members read for a cell of each column.
const quint64 kColumnMembers[ICOL_Count] = {
    CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex,
    DataModel::VM_Name,
    DataModel::VM_Status,
    DataModel::VM_Status,
    CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex,
    CInterfaceRecord::VM_Busload,
};
constexpr quint64 kFlagMembers = DataModel::VM_Status | DataModel::VM_Name | DataModel::VM_Data;

} // namespace InterfacesTableModelParts

CInterfacesTableModel::CInterfacesTableModel(QObject *parent)
    : ARecordModel(TID_Interfaces, parent)
{
}

CInterfacesTableModel::~CInterfacesTableModel() = default;

int CInterfacesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ICOL_Count;
}

QVariant CInterfacesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return ARecordModel::headerData(section, orientation, role);
    switch (section) {
    case ICOL_Model:
        return tr("Model");
    case ICOL_Name:
        return tr("Name");
    case ICOL_Active:
        return tr("Active");
    case ICOL_Status:
        return tr("Status");
    case ICOL_Port:
        return tr("Port");
    case ICOL_Busload:
        return tr("Bus load");
    default:
        return QVariant();
    }
}

QVariant CInterfacesTableModel::data(const QModelIndex &index, int role) const
{
    using namespace InterfacesTableModelParts;
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const int column = index.column();
    if (column >= ICOL_Count) {
        if (column > ICOL_Count)
            qWarning("Invalid column index in CInterfacesTableModel::data(): %d", column);
        return QVariant();
    }
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, uniqueId(index.row()), kColumnMembers[column]))
        return QVariant();
    switch (column) {
    case ICOL_Model:
        return record.model();
    case ICOL_Name:
        return record.displayName();
    case ICOL_Active:
        return record.isOpen();
    case ICOL_Status:
        return int(record.flags());
    case ICOL_Port:
        return record.port();
    default:
        return QStringLiteral("%1%").arg(record.busload());
    }
}

Qt::ItemFlags CInterfacesTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, uniqueId(index.row()), InterfacesTableModelParts::kFlagMembers))
        return plain;
    if (index.column() == ICOL_Active)
        return plain | Qt::ItemIsEditable;
    if (index.column() == ICOL_Name && record.namesCount() > 1 && !record.isOpen())
        return plain | Qt::ItemIsEditable;
    return plain;
}

DataModel::ARecord *CInterfacesTableModel::constructRecord(void *memory, std::size_t size) const
{
    DataModel::ARecord *record = constructRecordIn<CInterfaceRecord>(memory, size, __FILE__, __LINE__);
    if (record)
        record->setValidMembers(~0ULL);
    return record;
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
