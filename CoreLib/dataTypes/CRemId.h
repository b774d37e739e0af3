#pragma once

#include "strund_global.h"

#include <QHash>
#include <QMetaType>
#include <QPair>
#include <QString>

namespace quorvel::CoreLib::DataTypes {

class CCanId;

// Remote id of a device: subnet in bits 6-13, device in bits 0-5 (0 = subnet broadcast).
// 0x3FFF (255.63) is the invalid id that stands for "no remote id".
class STRUND_EXPORT CRemId
{
public:
    enum class RemIdMode : qint32 {
        None = 0,
        RemId = 1, // subnets 0-99, devices 1-63
        Can = 2, // subnets 0-7, devices 1-63
    };
    using Range = QPair<quint16, quint16>;

    static constexpr quint16 InvalidId = 0x3FFF;

    CRemId() = default;
    CRemId(quint8 subnet, quint8 device);
    CRemId(quint16 id)
        : m_id(id & InvalidId)
    { }
    // Parses "subnet.device"; text that does not fit gives the invalid id.
    explicit CRemId(const QString &text);

    CRemId &operator=(quint16 id)
    {
        m_id = id & InvalidId;
        return *this;
    }
    // Takes the CAN device address (bits 0-8); the message class is dropped.
    CRemId &operator=(const CCanId &canId);

    quint16 id() const { return m_id; }
    quint8 subnet() const { return quint8(m_id >> 6); }
    quint8 device() const { return quint8(m_id & 0x3F); }
    void setId(quint16 id) { m_id = id & InvalidId; }
    void setSubnet(quint8 subnet) { m_id = quint16((m_id & 0x3F) | (subnet << 6)); }
    void setDevice(quint8 device) { m_id = quint16((m_id & ~0x3F) | (device & 0x3F)); }

    bool isValidId() const { return subnet() < 100; }
    bool isRemId() const { return isValidId() && device() != 0; }
    bool isBroadcastId() const { return isValidId() && device() == 0; }
    bool isCanId() const { return subnet() < 8 && device() != 0; }
    bool isRemIdMode(RemIdMode mode) const;

    static bool isValidId(const CRemId &id) { return id.isValidId(); }
    static bool isRemId(const CRemId &id) { return id.isRemId(); }
    static bool isBroadcastId(const CRemId &id) { return id.isBroadcastId(); }
    static bool isCanId(const CRemId &id) { return id.isCanId(); }
    static bool isRemIdMode(const CRemId &id, RemIdMode mode) { return id.isRemIdMode(mode); }

    // Subnet and device (minimum, maximum) of a mode; (0, 0) for both without a range.
    static void minMaxValues(RemIdMode mode, Range &subnetRange, Range &deviceRange);

    // Step to the next or previous id of the mode's range; false when there is none.
    bool increment(RemIdMode mode);
    bool decrement(RemIdMode mode);

    bool operator==(const CRemId &other) const { return m_id == other.m_id; }
    bool operator!=(const CRemId &other) const { return m_id != other.m_id; }
    bool operator<(const CRemId &other) const { return m_id < other.m_id; }
    bool operator>(const CRemId &other) const { return m_id > other.m_id; }
    bool operator<=(const CRemId &other) const { return m_id <= other.m_id; }
    bool operator>=(const CRemId &other) const { return m_id >= other.m_id; }

    // A query, not an assignment: true when this id is the broadcast address of the
    // subnet of other.
    bool operator%=(const CRemId &other) const
    {
        return device() == 0 && subnet() == other.subnet();
    }

    // "subnet.device" with the device padded to two digits: 3.05; invalid gives 255.63.
    QString toString() const;
    static QString formatAddress(int subnet, int device);

private:
    quint16 m_id = InvalidId;
};

inline uint qHash(const CRemId &id, uint seed = 0)
{
    return uint(id.id()) ^ seed;
}

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CRemId)
