// The system-check source selection's status flags: the walk over a group's channels and
// their calibration, load-check and array-verification states.
#include "CSourceGroupTableModelSysCheck.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CNeighborDetectionManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableModel.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

namespace P7742::GUI::Views::SourceGroupTable {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace sourceGroupStatusInternal {

// Requirement codes that rule a verification out: too few channels or positions, an amplifier
// without the verification mode, a point source, a link of more than two cabinets.
constexpr int kNotVerifiable = 0xD900;

// The channel's state as the device reported it: false when it cannot be read or is not
// loaded yet.
bool loadedState(const CDeviceChannelKey &key, int channel, const char *name, int &code)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value |
                                            DataModel::CDevicePropertyRecord::M_Flags);
    record.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(key.deviceId(), channel, QString::fromLatin1(name), 0));
    if (!controller || !controller->getRecord(&record, nullptr) || !record.isLoaded())
        return false;
    code = record.value().toInt();
    return true;
}

bool multiWay(const CDeviceChannelKey &key)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags);
    record.setUniqueId(QVariant(key.toString()));
    return controller && controller->getRecord(&record, nullptr) && record.isMultiWay();
}

QList<CDeviceChannelKey> groupChannels(quint64 group, bool sorted)
{
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    return sources ? sources->listChannels(quorvel::CoreLib::DataTypes::CSourceGroupKey(group), sorted)
                   : QList<CDeviceChannelKey>();
}

} // namespace sourceGroupStatusInternal

namespace sgs = sourceGroupStatusInternal;

bool CSourceGroupTableModelSysCheck::updateStatus(const CKey &key)
{
    if (appOnlineMode != AOOM_Online)
        return false;
    switch (key.type()) {
    case KeyType::SourceGroup:
        return updateGroup(quorvel::CoreLib::DataTypes::CSourceGroupKey(key).sourceGroupId());
    case KeyType::DeviceChannel:
        return channelStep(CDeviceChannelKey(key));
    case KeyType::None:
        for (int row = 0; row < rowCount(); ++row)
            updateGroup(groupId(row));
        return true;
    default:
        return false;
    }
}

bool CSourceGroupTableModelSysCheck::updateGroup(quint64 group)
{
    m_status[group] = 0;
    const QList<CDeviceChannelKey> channels = sgs::groupChannels(group, false);
    if (channels.isEmpty())
        return true;
    m_status[group] = StatusKnown;
    bool allThrough = true;
    for (const CDeviceChannelKey &channel : channels) {
        if (!channelStep(channel)) {
            allThrough = false;
            break;
        }
    }
    const quint64 bothErrors = StatusCalibrateError | StatusSystemCheckError;
    if (allThrough && group != 0 && (m_status.value(group) & bothErrors) != bothErrors)
        verifyGroup(group);
    return true;
}

// One channel's calibration and load check, way by way: false while the walk must stop (a
// state missing or running), true when it may go on.
bool CSourceGroupTableModelSysCheck::channelStep(const CDeviceChannelKey &key)
{
    const quint64 group = loudspeakerGroup(key);
    if (!ChannelTable::ANoiseGenChannelTableModel::amplifierReachable(key.toString())) {
        add(group, StatusWaitingForData);
        return false;
    }
    const int ways = sgs::multiWay(key) ? 1 : 0;
    for (int way = 0; way <= ways; ++way) {
        const int channel = key.channelNumber() + way;
        int code = 0;
        if (!sgs::loadedState(key, channel, "En_En_CalibrateState", code)) {
            add(group, StatusWaitingForData);
            return false;
        }
        if (code >= 1 && code <= 3) {
            add(group, StatusWorking);
            return false;
        }
        if (code >= 6 && code <= 11) {
            add(group, StatusCalibrateError);
            return true;
        }
        if (code != 4)
            add(group, StatusNotRecentlyCalibrated);
        if (!sgs::loadedState(key, channel, "En_En_LoadCheckState", code)) {
            add(group, StatusWaitingForData);
            return false;
        }
        if (code >= 1 && code <= 6) {
            add(group, StatusWorking);
            return false;
        }
        if (code >= 8 && code <= 13) {
            add(group, StatusSystemCheckError);
            return true;
        }
        if (code != 7)
            add(group, StatusNotRecentlyChecked);
    }
    return true;
}

bool CSourceGroupTableModelSysCheck::updateArrayVerificationStatus(const CKey &key, int expectedPlace)
{
    switch (key.type()) {
    case KeyType::SourceGroup:
        return verifyGroup(quorvel::CoreLib::DataTypes::CSourceGroupKey(key).sourceGroupId());
    case KeyType::DeviceChannel:
        return verifyChannel(CDeviceChannelKey(key), expectedPlace);
    case KeyType::None:
        for (int row = 0; row < rowCount(); ++row)
            verifyGroup(groupId(row));
        return true;
    default:
        return false;
    }
}

bool CSourceGroupTableModelSysCheck::verifyGroup(quint64 group)
{
    // Group 0 holds the channels of no group: nothing to verify.
    if (group == 0)
        return true;
    const quorvel::CoreLib::DataTypes::CSourceGroupKey key(group);
    if (Controller::CNeighborDetectionManager::checkArrayVerificationRequirements(key) & sgs::kNotVerifiable)
        return true;
    const QList<CDeviceChannelKey> channels = sgs::groupChannels(group, true);
    for (int place = 0; place < channels.count(); ++place) {
        if (!verifyChannel(channels.at(place), place))
            break;
    }
    return true;
}

bool CSourceGroupTableModelSysCheck::verifyChannel(const CDeviceChannelKey &key, int expectedPlace)
{
    const quint64 group = loudspeakerGroup(key);
    int mode = 0;
    if (!sgs::loadedState(key, key.channelNumber(), "En_En_ModeAV", mode)) {
        add(group, StatusWaitingForData);
        return false;
    }
    if (mode >= 1) {
        add(group, StatusWorking);
        return false;
    }
    int position = 0;
    if (!sgs::loadedState(key, key.channelNumber(), "En_En_PositionAV", position)) {
        add(group, StatusWaitingForData);
        return false;
    }
    if (position == -1) {
        add(group, StatusArrayNotRecentlyVerified);
        return true;
    }
    if (position == expectedPlace)
        return true;
    add(group, StatusArrayVerificationError);
    return false;
}

bool CSourceGroupTableModelSysCheck::clearStatus(const CKey &key)
{
    switch (key.type()) {
    case KeyType::SourceGroup:
        m_status[quorvel::CoreLib::DataTypes::CSourceGroupKey(key).sourceGroupId()] = 0;
        return true;
    case KeyType::None:
        for (int row = 0; row < rowCount(); ++row)
            m_status[groupId(row)] = 0;
        return true;
    default:
        return false;
    }
}

} // namespace P7742::GUI::Views::SourceGroupTable
