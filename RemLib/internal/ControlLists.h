#pragma once

#include "CControlFunctionInfo.h"
#include "RemLibTypes.h"
#include "dataTypes/CDeviceGuid.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

// The control lists for remote-control items that both modules answer from the driver.
namespace quorvel::RemLib::ControlLists {

// Runs a step with the module's layer lock held.
using UnderLock = std::function<void(const std::function<void()> &step)>;

bool controlFunctionInfo(const RemoteDriver::CRemoteDriver *driver, RemoteControlType type,
                         const QString &function, RemoteDriver::CControlFunctionInfo &info);
bool listControlTypesForFunction(const RemoteDriver::CRemoteDriver *driver,
                                 const QString &function, QList<RemoteControlType> &types);
// The names items of type can show on the model and speaker setup, in the reverse order of
// the driver's list; separators, other-label duplicates and unfit "Config_Filter2" dropped.
void listPropertiesForControls(const RemoteDriver::CRemoteDriver *driver, RemoteControlType type,
                               QStringList &list, const CoreLib::DataTypes::CDeviceGuid &guid,
                               SpeakerId speaker, int channel, const UnderLock &underLock);

} // namespace quorvel::RemLib::ControlLists
