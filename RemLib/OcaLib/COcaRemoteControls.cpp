// The OCA module's control lists for remote-control items.
#include "OcaLib/COcaRemote.h"

#include "COcaLib.h"
#include "ControlLists.h"

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;

bool COcaRemote::controlFunctionInfo(RemoteControlType type, const QString &function,
                                     CControlFunctionInfo &info) const
{
    return ControlLists::controlFunctionInfo(m_driver, type, function, info);
}

bool COcaRemote::listControlTypesForFunction(const QString &function,
                                             QList<RemoteControlType> &types) const
{
    return ControlLists::listControlTypesForFunction(m_driver, function, types);
}

void COcaRemote::listPropertiesForControls(RemoteControlType type, QStringList &list,
                                           const CDeviceGuid &guid, SpeakerId speaker,
                                           int channel) const
{
    ControlLists::listPropertiesForControls(m_driver, type, list, guid, speaker, channel,
                                            [](const std::function<void()> &step) {
                                                COcaLibLock lock;
                                                step();
                                            });
}

} // namespace quorvel::RemLib::OcaLib
