#include "FakeDevice.h"

#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CTarvexData.h"

FakeDevice::FakeDevice(const ADevice &model, const FakeDeviceTable *table)
    : ADevice(model)
    , m_table(table)
{
}

QString FakeDevice::filterName(int filterNumber, quint16 speakerId) const
{
    const auto row = m_table->filterNames.constFind(filterNumber);
    return row == m_table->filterNames.constEnd() ? ADevice::filterName(filterNumber, speakerId) : *row;
}

int FakeDevice::adjustDeviceProperty(quint16, const CDevicePropertyKey &key, QVariant &value) const
{
    const auto row = m_table->adjust.constFind(key.toString());
    if (row == m_table->adjust.constEnd())
        return 0;
    if (row->code >= 1 && row->code <= 5)
        value = row->adjusted;
    return row->code;
}

int FakeDevice::fixUp(P7742::DataModel::CDevicePropertyRecord &record) const
{
    return m_table->fixUps.value(record.key().toString(), 0);
}

int FakeDevice::fixDeviceFallbackActive(P7742::DataModel::CDevicePropertyRecord &record) const
{
    return fixUp(record);
}

int FakeDevice::fixDeviceInputEnable(P7742::DataModel::CDevicePropertyRecord &record,
                                     P7742::DataModel::DeviceInputMode) const
{
    return fixUp(record);
}

int FakeDevice::fixDeviceOverrideActive(P7742::DataModel::CDevicePropertyRecord &record, bool) const
{
    return fixUp(record);
}

bool FakeDevice::isDevicePropertySupportedOn(const CDevicePropertyKey &key, quint16 channelSpeakerId) const
{
    const auto row = m_table->supported.constFind(key.toString());
    return row == m_table->supported.constEnd() ? ADevice::isDevicePropertySupportedOn(key, channelSpeakerId) : *row;
}

bool FakeDevice::isDevicePropertySupported(quint16 speakerId, const QString &name) const
{
    ++*m_speakerSupportAsks;
    return ADevice::isDevicePropertySupported(speakerId, name);
}

bool FakeDevice::getRecord(P7742::DataModel::ARecord *record, void *context) const
{
    if (dynamic_cast<const P7742::DataModel::CDeviceChannelRecord *>(record))
        ++*m_channelReads;
    return ADevice::getRecord(record, context);
}

QVariant FakeDevice::tarvexDataLimiting(const QVariant &data) const
{
    if (!m_table->readsTarvexData)
        return ADevice::tarvexDataLimiting(data);
    quorvel::CoreLib::DataTypes::CTarvexData parsed;
    return parsed.fromBlob(data.toByteArray()) ? data : QVariant();
}
