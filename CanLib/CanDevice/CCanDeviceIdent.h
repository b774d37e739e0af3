#pragma once

#include "kessen_global.h"

#include "dataTypes/CDeviceGuid.h"

#include <QMetaType>

namespace quorvel::RemLib::CanLib::CanDevice {

#pragma pack(push, 1)
// What a device reports in its ident reply: GUID, info byte and two random bytes that tell
// apart devices answering on one address.
class KESSEN_EXPORT CCanDeviceIdent
{
public:
    CCanDeviceIdent();
    CCanDeviceIdent(const CoreLib::DataTypes::CDeviceGuid &guid, quint8 info, quint8 random1,
                    quint8 random2);
    CCanDeviceIdent(const CCanDeviceIdent &other);
    CCanDeviceIdent &operator=(const CCanDeviceIdent &other) = default;
    bool operator==(const CCanDeviceIdent &other) const;
    bool operator!=(const CCanDeviceIdent &other) const { return !(*this == other); }

    // The GUID's value: a plain word, as members of a packed type are not to be bound by
    // reference.
    CoreLib::DataTypes::CDeviceGuid guid() const { return CoreLib::DataTypes::CDeviceGuid(m_guid); }

    quint32 m_guid = 0;
    quint8 m_info = 0;
    quint8 m_random1 = 0;
    quint8 m_random2 = 0;

    static int m_metaId;

private:
    static void ensureMetaType();
};
#pragma pack(pop)

} // namespace quorvel::RemLib::CanLib::CanDevice

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CanDevice::CCanDeviceIdent)
