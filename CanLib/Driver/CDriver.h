#pragma once

#include "CCanMessageKey.h"
#include "CCreateCommandMessageOption.h"
#include "MsgType.h"

#include "CanDevice/CCanDeviceAddress.h"
#include "CanStream/CStreamMsgOption.h"
#include "Speaker/CSpeakerAddress.h"

#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CObjectDef.h"

#include <QObject>
#include <QVariant>
#include <QVector>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace quorvel::RemLib::CanLib::CanDevice {
class CCanDevice;
}

namespace quorvel::RemLib::CanLib::Driver {

// Builds and parses the frames of the device protocol: device commands, object requests,
// writes and replies, and stream frames. Keeps no protocol state; fillSetValue reuses one
// value buffer and must not run in two threads at once.
class KESSEN_EXPORT CDriver : public QObject
{
    Q_OBJECT
public:
    // The remote driver is not owned; it may be null (no value conversion, no lookups).
    explicit CDriver(RemoteDriver::CRemoteDriver *remoteDriver, QObject *parent = nullptr);
    ~CDriver() override;

    RemoteDriver::CRemoteDriver *remoteDriver() const { return m_remoteDriver; }

    // Sets identifier, data and length (and the hold-off of the preset frames); false for a
    // null option or an unknown type (16 and 17 included).
    static bool createCommandMessage(const CanDevice::CCanDeviceAddress &address,
                                     const CCreateCommandMessageOption *option,
                                     Carnit::CCanTxMessage &message);

    // One read-request frame, queue settings from the template. 0, -32802 (definition
    // incomplete) or -32808 (object not transferred).
    int createRequestMessage(const Speaker::CSpeakerAddress &address,
                             const RemoteDriver::CObjectDef &def,
                             QVector<Carnit::CCanTxMessage> &out, quint16 record,
                             const Carnit::CCanTxMessage &templ) const;
    // The write frames of a value; frame k of a multi-frame write at element k. 0 or -32802;
    // the output is untouched on failure.
    int fillSetValue(const Speaker::CSpeakerAddress &address, const RemoteDriver::CObjectDef &def,
                     const QVariant &value, QVector<Carnit::CCanTxMessage> &out, quint16 record,
                     const Carnit::CCanTxMessage &templ);
    // Not implemented: -32800.
    int fillSetValue(const QString &name, const CanDevice::CCanDevice &device,
                     const QVariant &value, QVector<Carnit::CCanTxMessage> &out,
                     const Carnit::CCanTxMessage &templ);
    // Decodes the frames of one reply into a device value.
    int parseCanRxMessage(const QVector<Carnit::CCanRxMessage> &frames, QVariant &value,
                          unsigned short &record, const RemoteDriver::CObjectDef &def) const;
    // False when the record count or value size is missing from the definition.
    static bool determineMessageType(const RemoteDriver::CObjectDef &def, Carnit::MsgType &type);
    // The remote driver's definition for the device's driver GUID.
    int object(const QString &name, const CanDevice::CCanDevice &device, quint16 speakerId,
               RemoteDriver::CObjectDef &def) const;

    // Appends the frames of a stream option; false (nothing appended) when it cannot be built.
    static bool createStreamingMessage(const CanDevice::CCanDeviceAddress &address,
                                       const CanStream::CStreamMsgOption *option,
                                       QVector<Carnit::CCanTxMessage> &out);

    // Checksum window, no-fill flag and region size of a hardware type.
    static quint32 sRecordRegionSize(quint8 hardwareType, unsigned int &windowStart,
                                     unsigned int &windowEnd, bool &noFill);

    static constexpr int MaxValueSize = 1023;

private:
    RemoteDriver::CRemoteDriver *m_remoteDriver = nullptr;
    // Value bytes of the write being built, reused from call to call.
    unsigned char m_valueBuffer[MaxValueSize + 1] = {};
};

} // namespace quorvel::RemLib::CanLib::Driver
