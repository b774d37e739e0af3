#pragma once

// The rules the project channel lists share (the device manager's and the group manager's
// channel tabs): which channels are listed, which properties a listed channel keeps under
// monitoring, and the device id a device notice names.

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace P7742::Controller {
class AController;
}

namespace P7742::GUI::Views::ChannelTable {

// Listed: the channel's record reads, it is no multi-way channel other than the first of its
// group, it is in the project and its device is not the sensor system.
// customNameSupported (when given) gets whether a listed channel supports a custom name, from
// the same read.
bool isListedProjectChannel(Controller::AController *controller, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key,
                            bool *customNameSupported = nullptr);

// The properties of a listed channel's device and of the channel itself.
QStringList channelListDeviceProperties();
QStringList channelListChannelProperties();

// The keys one listed channel takes: its device's properties (channel 0) and its own at
// record 0, the channel name only where the channel supports a custom name (a channel whose
// flags cannot be read keeps it).
// With faults, also the channel's fault properties (channelFaultProperties).
QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>
channelListMonitoringKeys(Controller::AController *controller, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key,
                          bool withFaults = false);
// The same keys for a channel whose custom-name support is known already.
QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>
channelListMonitoringKeys(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key, bool customNameSupported,
                          bool withFaults);

// The channel's own fault LEDs that a channel list's status shows: "Channel error" and
// "Protection" (record 0).
QStringList channelFaultProperties();
// The key of a property notice's id when it names one of them; the text is parsed only
// when its name field is one of their names (most value notices are of other properties).
bool parseChannelFaultKey(const QString &text, quorvel::CoreLib::DataTypes::CDevicePropertyKey &key);
// Whether one of them reads lit (a value other than 0); false when none reads.
bool channelReportsFault(Controller::AController *controller, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key);

// The device id of a device notice's id; 0 unless it is a number from 1 to 65535 (a wider id
// names no device, not the one its low 16 bits give).
quint16 noticeDeviceId(const QVariant &id);

} // namespace P7742::GUI::Views::ChannelTable
