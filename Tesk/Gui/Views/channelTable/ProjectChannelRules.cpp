// The project channel lists' rules: inclusion, monitored keys, channel faults, notice device ids.
#include "Gui/Views/channelTable/ProjectChannelRules.h"

#include "Controller/AController.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/DeviceType.h"

#include <algorithm>

namespace P7742::GUI::Views::ChannelTable {

using DataModel::CDeviceChannelRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace ProjectChannelRulesParts {

bool readChannelRecord(Controller::AController *controller, const CDeviceChannelKey &key, unsigned long long members,
                       CDeviceChannelRecord &record)
{
    record.setValidMembers(members);
    // The key as it is, with no parse of its text back.
    record.setDeviceChannelId(key);
    return controller && controller->getRecord(&record, nullptr);
}

const QString kChannelName = QStringLiteral("Config_ChannelName");

} // namespace ProjectChannelRulesParts

bool isListedProjectChannel(Controller::AController *controller, const CDeviceChannelKey &key, bool *customNameSupported)
{
    CDeviceChannelRecord record;
    if (!ProjectChannelRulesParts::readChannelRecord(controller, key,
                                                     CDeviceChannelRecord::M_DeviceModel | CDeviceChannelRecord::M_Flags, record))
        return false;
    if (record.isMultiWay() && !record.isFirstChMultiWay())
        return false;
    if (customNameSupported)
        *customNameSupported = record.isCustomChannelNameSupported();
    return record.isInProject() && record.deviceModel() != quorvel::CoreLib::DeviceType::Vantor;
}

QStringList channelListDeviceProperties()
{
    return { QStringLiteral("Settings_DeviceName"), QStringLiteral("Settings_OutputMode") };
}

QStringList channelListChannelProperties()
{
    return { QStringLiteral("Config_SpeakerId"), ProjectChannelRulesParts::kChannelName };
}

QStringList channelFaultProperties()
{
    return { QStringLiteral("ChErr_ChannelErr"), QStringLiteral("ChErr_AmpProt") };
}

bool parseChannelFaultKey(const QString &text, CDevicePropertyKey &key)
{
    static const QStringList faults = channelFaultProperties();
    // A property key's text ends with its name and record ("<name>/<record>"): only a text
    // whose field before the last one is a fault's name is parsed (most value notices are of
    // other properties, and the name sits a few characters from the end).
    const int recordSlash = text.lastIndexOf(QLatin1Char('/'));
    if (recordSlash <= 0)
        return false;
    const int nameSlash = text.lastIndexOf(QLatin1Char('/'), recordSlash - 1);
    const QStringRef name = text.midRef(nameSlash + 1, recordSlash - nameSlash - 1);
    const auto named = [&name](const QString &fault) { return name == fault; };
    if (std::none_of(faults.cbegin(), faults.cend(), named))
        return false;
    key = CDevicePropertyKey(quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, text));
    return key.isValid() && faults.contains(key.propertyName());
}

bool channelReportsFault(Controller::AController *controller, const CDeviceChannelKey &key)
{
    if (!controller || !key.isValid())
        return false;
    for (const QString &name : channelFaultProperties()) {
        DataModel::CDevicePropertyRecord property(DataModel::CDevicePropertyRecord::M_Value);
        property.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber(), name));
        if (controller->getRecord(&property, nullptr) && property.isValid(DataModel::CDevicePropertyRecord::M_Value)
            && property.value().toInt() != 0)
            return true;
    }
    return false;
}

QList<CDevicePropertyKey> channelListMonitoringKeys(Controller::AController *controller, const CDeviceChannelKey &key,
                                                    bool withFaults)
{
    CDeviceChannelRecord record;
    const bool customNames =
        !ProjectChannelRulesParts::readChannelRecord(controller, key, CDeviceChannelRecord::M_Flags, record)
        || record.isCustomChannelNameSupported();
    return channelListMonitoringKeys(key, customNames, withFaults);
}

QList<CDevicePropertyKey> channelListMonitoringKeys(const CDeviceChannelKey &key, bool customNameSupported, bool withFaults)
{
    // The names made once (an open asks this for every channel of every list).
    static const QStringList deviceNames = channelListDeviceProperties();
    static const QStringList channelNames = channelListChannelProperties();
    static const QStringList faults = channelFaultProperties();
    QList<CDevicePropertyKey> keys;
    keys.reserve(deviceNames.size() + channelNames.size() + (withFaults ? faults.size() : 0));
    for (const QString &name : deviceNames)
        keys << CDevicePropertyKey(key.deviceId(), 0, name);
    for (const QString &name : channelNames) {
        if (customNameSupported || name != ProjectChannelRulesParts::kChannelName)
            keys << CDevicePropertyKey(key.deviceId(), key.channelNumber(), name);
    }
    if (withFaults) {
        for (const QString &name : faults)
            keys << CDevicePropertyKey(key.deviceId(), key.channelNumber(), name);
    }
    return keys;
}

quint16 noticeDeviceId(const QVariant &id)
{
    bool ok = false;
    const qulonglong value = id.toULongLong(&ok);
    return ok && value <= 0xffffu ? quint16(value) : quint16(0);
}

} // namespace P7742::GUI::Views::ChannelTable
