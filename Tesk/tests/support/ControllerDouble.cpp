#include "ControllerDouble.h"

#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/record.h"

using P7742::DataModel::ARecord;

ControllerDouble::ControllerDouble(Setup setup, QStringList *log)
    : RecordingController(std::move(setup), log)
    , m_log(log)
{
}

void ControllerDouble::failReads(ARecord::RecordType type, const QString &uniqueId)
{
    m_failingReads.insert(uniqueId.isEmpty() ? QString::number(type) : QStringLiteral("%1:%2").arg(type).arg(uniqueId));
}

bool ControllerDouble::getRecord(ARecord *record, void *context) const
{
    ++reads;
    if (record && onRead)
        onRead(*record);
    if (record && !m_failingReads.isEmpty()) {
        const QString type = QString::number(record->type());
        if (m_failingReads.contains(type) ||
            m_failingReads.contains(type + QLatin1Char(':') + record->uniqueId().toString()))
            return false;
    }
    if (record && answerRead) {
        if (const std::optional<bool> answer = answerRead(*record))
            return *answer;
    }
    return RecordingController::getRecord(record, context);
}

bool ControllerDouble::deviceGuid(quint16 deviceId, quorvel::CoreLib::DataTypes::CDeviceGuid *guid) const
{
    P7742::DataModel::CDeviceRecord record(P7742::DataModel::CDeviceRecord::M_Guid);
    record.setUniqueId(deviceId);
    if (!getRecord(&record))
        return false;
    if (guid)
        *guid = record.guid();
    return true;
}

bool ControllerDouble::deviceEnabled(quint16 deviceId) const
{
    P7742::DataModel::CDeviceRecord record(P7742::DataModel::CDeviceRecord::M_Flags);
    record.setUniqueId(deviceId);
    return getRecord(&record) && record.isEnabled();
}

ControllerDouble::ChannelSpeaker ControllerDouble::channelSpeaker(quint16 deviceId, int channel) const
{
    P7742::DataModel::CDeviceChannelRecord record(P7742::DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(deviceId, channel));
    ChannelSpeaker speaker;
    speaker.read = getRecord(&record);
    if (speaker.read) {
        speaker.held = record.checkValidMembers(P7742::DataModel::CDeviceChannelRecord::M_SpeakerSetup);
        speaker.id = record.speakerSetupId();
    }
    return speaker;
}

quint64 ControllerDouble::setRecord(const QVariant &id, const ARecord *record, bool *modified, void *context,
                                    bool notify)
{
    if (record && onWrite)
        onWrite(*record);
    if (record)
        writes << QStringLiteral("setRecord %1 %2 0x%3")
                      .arg(record->type())
                      .arg(id.toString())
                      .arg(record->validMembers(), 0, 16);
    return RecordingController::setRecord(id, record, modified, context, notify);
}

bool ControllerDouble::isPasswordProtectionActive(bool ask, const QVariant &viewId)
{
    return passwordProtection ? passwordProtection(ask, viewId)
                              : RecordingController::isPasswordProtectionActive(ask, viewId);
}

bool ControllerDouble::isViewBlockedByApplicationOperationMode(quint64 viewId) const
{
    return blockedViews ? blockedViews->contains(viewId)
                        : RecordingController::isViewBlockedByApplicationOperationMode(viewId);
}

int ControllerDouble::checkForValidInterface()
{
    return validInterface ? *validInterface : RecordingController::checkForValidInterface();
}

void ControllerDouble::serviceFunctionRequest(P7742::Controller::DataGroup group, const QStringList &ids)
{
    if (onRequest)
        onRequest(QStringLiteral("serviceFunctionRequest %1 %2").arg(int(group)).arg(ids.join(QLatin1Char(','))));
    RecordingController::serviceFunctionRequest(group, ids);
}

bool ControllerDouble::firmwareUpdatePossible(P7742::Controller::DataGroup group, const QStringList &deviceIds,
                                              const QStringList &firmwareIds)
{
    if (onRequest)
        onRequest(QStringLiteral("firmwareUpdatePossible %1 %2|%3")
                      .arg(int(group))
                      .arg(deviceIds.join(QLatin1Char(',')), firmwareIds.join(QLatin1Char(','))));
    return updatePossible ? *updatePossible
                          : RecordingController::firmwareUpdatePossible(group, deviceIds, firmwareIds);
}

bool ControllerDouble::deviceFirmwareUpdate(P7742::Controller::DataGroup group, const QStringList &deviceIds,
                                            const QStringList &firmwareIds)
{
    if (onRequest)
        onRequest(QStringLiteral("deviceFirmwareUpdate %1 %2|%3")
                      .arg(int(group))
                      .arg(deviceIds.join(QLatin1Char(',')), firmwareIds.join(QLatin1Char(','))));
    return updateStarts ? *updateStarts : RecordingController::deviceFirmwareUpdate(group, deviceIds, firmwareIds);
}

void ControllerDouble::onRequestAppOpModeChange(P7742::ApplicationOperationMode newMode)
{
    if (refuseModeChanges) {
        m_log->append(QStringLiteral("refused %1").arg(int(newMode)));
        return;
    }
    RecordingController::onRequestAppOpModeChange(newMode);
}
