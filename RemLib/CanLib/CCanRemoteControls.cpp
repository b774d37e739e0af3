// The CAN module's control lists for remote-control items.
#include "CanLib/CCanRemote.h"

#include "CCanLib.h"
#include "ControlLists.h"

namespace quorvel::RemLib::CanLib {

using CoreLib::DataTypes::CDeviceGuid;

bool CCanRemote::controlFunctionInfo(RemoteControlType type, const QString &function,
                                     CControlFunctionInfo &info) const
{
    return ControlLists::controlFunctionInfo(m_driver, type, function, info);
}

bool CCanRemote::listControlTypesForFunction(const QString &function,
                                             QList<RemoteControlType> &types) const
{
    return ControlLists::listControlTypesForFunction(m_driver, function, types);
}

void CCanRemote::listPropertiesForControls(RemoteControlType type, QStringList &list,
                                           const CDeviceGuid &guid, SpeakerId speaker,
                                           int channel) const
{
    ControlLists::listPropertiesForControls(m_driver, type, list, guid, speaker, channel,
                                            [this](const std::function<void()> &step) {
                                                CCanLib::CLocker lock(m_canLib);
                                                step();
                                            });
}

} // namespace quorvel::RemLib::CanLib
