#pragma once

#include "dataTypes/CRemId.h"

#include <QList>
#include <QString>

namespace quorvel::Testing {

// One driver object of a model as the database describes it: the description both
// simulated amplifiers (CAN and OCA) are built from.
struct AmpObject
{
    QString name;
    quint16 number = 0; // box << 8 | object, channel bits clear
    quint8 maxChannel = 0; // 0: device-wide
    quint16 maxRecord = 0; // 0: one record
    double min = 0;
    double max = 0;
    double step = 0;
    QString format;
    quint16 flags = 0;
    QString defaultValue;
    quint16 length = 0;
    quint16 objectClass = 0;
    QString ocaClassId; // of ObjectClasses, empty for class 0

    enum Flag : quint16 { Writable = 0x2, DeviceText = 0x400, NotOnCan = 0x2000 };

    bool writable() const { return flags & Writable; }
    bool isText() const;
    bool isSigned() const { return format.startsWith(QLatin1String("%+")); }
    // Values below zero: a "%+" format, or a range that goes below zero (the database's CAN
    // formats of such objects do not all carry "%+").
    bool hasNegativeValues() const { return isSigned() || min < 0; }
    // Digits after the point of the format ("%5.1d" has 1).
    int decimals() const;
    // Channels the object exists on: {0}, or 1 to maxChannel.
    QList<int> channels() const;
    // Records: {0}, or 1 to maxRecord.
    QList<int> records() const;
    // Read-only numeric objects whose values move on their own while live.
    bool isLive() const;
};

struct AmpModel
{
    QString model;
    quint32 guid = 0;
    int channels = 0; // the largest MaxChannel
    int hardwareType = -1; // of Hardwaretypes, -1 when the model has none
    QList<AmpObject> objects;

    const AmpObject *object(const QString &name) const;
};

// Driver objects 1792 to 1801: the values of one EQ band.
constexpr quint16 EqBandFirst = 1792;
constexpr quint16 EqBandLast = 1801;
bool isEqBandPart(const AmpObject &object);

// OCA object number of a driver object: 0x10000000 | record << 20 | channel << 15 | number
// (an EQ band's values share the band's number, 0x7FF).
quint32 ocaObjectNumber(const AmpObject &object, int channel, int record);

// One amplifier of a rig: index counts from 1.
struct AmpRigMember
{
    int index = 0;
    CoreLib::DataTypes::CRemId remId;
    QString serial;
    QString deviceName;
};

// Rig of count amplifiers of one model: the remote id stepped index - 1 times by
// CRemId::increment, serial number base + index (at most 15 characters), device name
// "<model> <index>". False with a reason when a member leaves the range.
bool makeRig(const QString &model, CoreLib::DataTypes::CRemId first, int count,
             CoreLib::DataTypes::CRemId::RemIdMode mode, quint64 serialBase,
             QList<AmpRigMember> &members, QString *error);

} // namespace quorvel::Testing
