#include "Gui/StandIns/CRemoteManager.h"

#include "Controller/CController.h"
#include "Controller/CRemLib.h"
#include "DataModel/group.h"
#include "dataTypes/CKey.h"

namespace P7742::Controller {

using quorvel::CoreLib::DataTypes::KeyType;

CRemoteManager::CRemoteManager(AController *controller)
    : m_controller(controller)
{
}

bool CRemoteManager::isPropertySupported(quorvel::CoreLib::DataTypes::CKey *key, bool) const
{
    if (key == nullptr || m_controller == nullptr)
        return false;
    if (key->type() == KeyType::DeviceProperty) {
        const CRemLib *remLib = m_controller->remLib();
        return remLib && remLib->isDevicePropertySupportedOnChannel(key->deviceId(), key->channelNumber(),
                                                                   key->propertyName());
    }
    if (key->type() == KeyType::GroupProperty) {
        DataModel::CGroupRecord group(DataModel::VM_Name);
        group.setUniqueId(QVariant::fromValue<quint64>(key->groupId()));
        return m_controller->getRecord(&group);
    }
    return false;
}

void CRemoteManager::remoteTryAction(quorvel::Gui::CRemoteActionData &)
{
    calls << QStringLiteral("remoteTryAction");
}

void CRemoteManager::remoteAction(quorvel::Gui::CRemoteActionData &)
{
    calls << QStringLiteral("remoteAction");
}

} // namespace P7742::Controller
