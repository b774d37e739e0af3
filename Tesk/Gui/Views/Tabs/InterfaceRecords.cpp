// The interface tabs' read of an interface record.
#include "InterfaceRecords.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

namespace P7742::GUI::Views::Tabs {

bool readInterfaceRecord(DataModel::CInterfaceRecord &record, const QString &id, quint64 members)
{
    if (id.isEmpty())
        return false;
    record.setValidMembers(members);
    record.setUniqueId(QVariant(id));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

QString interfaceModel(const QString &id)
{
    using DataModel::CInterfaceRecord;
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, id,
                             DataModel::VM_Type | CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex) ||
        !(record.validMembers() & DataModel::VM_Type))
        return QString();
    return record.model();
}

} // namespace P7742::GUI::Views::Tabs
