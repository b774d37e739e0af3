#pragma once

// A model object (a copy of the real model's rules) whose value checks and input fix-ups
// answer from a table: per property key text (device/channel/name/record) the code of the
// check (0 accepted, 1 to 5 adjusted to the row's value, 6 refused) and the answer of the
// fix-ups (-14, -7, -1 or 1). Keys without a row are accepted as they are and fix to 0.
// Filter names per filter number ("---" for a filter without a name); a number without a row
// is named as the real model names it. Property support per key text (device/channel/name/
// record); keys without a row are answered by the real model. With readsTarvexData the array
// data pass through the length-aware reader as an older firmware's model reads them: bytes
// that do not parse give an invalid value.

#include "Controller/ADevice.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct FakeDeviceAnswer
{
    int code = 0;
    QVariant adjusted; // the value an adjusting check leaves
};

struct FakeDeviceTable
{
    QHash<QString, FakeDeviceAnswer> adjust;
    QHash<QString, int> fixUps;
    QHash<int, QString> filterNames;
    QHash<QString, bool> supported;
    bool readsTarvexData = false;
    // Devices added while it is set get the real model object, which answers none of the rows.
    bool modelObjects = false;
};

class FakeDevice : public P7742::Controller::ADevice
{
public:
    FakeDevice(const ADevice &model, const FakeDeviceTable *table);

    int channelCount() const override { return rowChannelCount(); }
    int inputCount() const override { return rowInputCount(); }
    QString inputName(int input) const override { return rowInputName(input); }
    QString filterName(int filterNumber, quint16 speakerId) const override;
    int adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const override;
    int fixDeviceFallbackActive(P7742::DataModel::CDevicePropertyRecord &record) const override;
    int fixDeviceInputEnable(P7742::DataModel::CDevicePropertyRecord &record, P7742::DataModel::DeviceInputMode mode) const override;
    int fixDeviceOverrideActive(P7742::DataModel::CDevicePropertyRecord &record, bool active) const override;
    bool isDevicePropertySupportedOn(const CDevicePropertyKey &key, quint16 channelSpeakerId) const override;
    // Counted, then answered as the model answers.
    bool isDevicePropertySupported(quint16 speakerId, const QString &name) const override;
    using ADevice::isDevicePropertySupported;
    QVariant tarvexDataLimiting(const QVariant &data) const override;
    // Counts the channel records this object reads for itself.
    bool getRecord(P7742::DataModel::ARecord *record, void *context) const override;
    // The channel records read through getRecord since the object was made (shared by its copies).
    int channelReads() const { return *m_channelReads; }
    // The speaker-and-name support questions asked since the object was made (shared by its
    // copies).
    int speakerSupportAsks() const { return *m_speakerSupportAsks; }

private:
    int fixUp(P7742::DataModel::CDevicePropertyRecord &record) const;
    const FakeDeviceTable *m_table;
    std::shared_ptr<int> m_channelReads = std::make_shared<int>(0);
    std::shared_ptr<int> m_speakerSupportAsks = std::make_shared<int>(0);
};
