// The noise column of the channel tables: its caption and sort key.
#include "ANoiseGenChannelTableModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::GUI::Views::ChannelTable {

using DataModel::CDevicePropertyRecord;
using DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

ANoiseGenChannelTableModel::ANoiseGenChannelTableModel(const QStringList &ids, QObject *parent)
    : CChannelTableModel(ids, parent)
{
}

ANoiseGenChannelTableModel::~ANoiseGenChannelTableModel() = default;

QString ANoiseGenChannelTableModel::sortingString(int row, int kind) const
{
    if (kind != CCOL_Noise)
        return CChannelTableModel::sortingString(row, kind);
    const QString id = uniqueId(row);
    QVariant mode;
    if (amplifierReachable(id) && readChannelProperty(id, false, QStringLiteral("Config_FreqGenMode"), mode))
        return QString::number(mode.toInt() + 1);
    return QStringLiteral("0");
}

QString ANoiseGenChannelTableModel::kindCaption(int kind) const
{
    return kind == CCOL_Noise ? tr("Noise") : CChannelTableModel::kindCaption(kind);
}

bool ANoiseGenChannelTableModel::isRowMarked(int row) const
{
    Q_UNUSED(row)
    return false;
}

CDeviceChannelKey ANoiseGenChannelTableModel::channelKey(const QString &text)
{
    using quorvel::CoreLib::DataTypes::CKey;
    return CDeviceChannelKey(CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceChannel, text));
}

bool ANoiseGenChannelTableModel::readChannelProperty(const QString &text, bool deviceLevel, const QString &name,
                                                     QVariant &value)
{
    const CDeviceChannelKey key = channelKey(text);
    Controller::AController *controller = CApplication::controller();
    if (!controller || !key.isValid())
        return false;
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
    record.setKey(CDevicePropertyKey(key.deviceId(), deviceLevel ? 0 : key.channelNumber(), name, 0));
    if (!controller->getRecord(&record, nullptr))
        return false;
    value = record.value();
    return true;
}

bool ANoiseGenChannelTableModel::amplifierReachable(const QString &text)
{
    const CDeviceChannelKey key = channelKey(text);
    Controller::AController *controller = CApplication::controller();
    if (!controller || !key.isValid())
        return false;
    CDeviceRecord record(CDeviceRecord::M_Flags | CDeviceRecord::M_Status);
    record.setDeviceId(key.deviceId());
    return controller->getRecord(&record, nullptr) && record.isConnected() && !record.isTimeout();
}

} // namespace P7742::GUI::Views::ChannelTable
