// The plain CAN frame.
#include "CCanMessage.h"

#include <cstring>

namespace quorvel::Carnit {

int CCanMessage::m_metaId = 0;

void CCanMessage::ensureMetaType()
{
    // Once per library copy. libcarnit registers the type; a plug-in's copy only looks the
    // name up, so no registered function lives in a library that may be unloaded.
    static const bool done = [] {
#if defined(CARNIT_PLUGIN_COPY)
        m_metaId = QMetaType::type("CCanMessage");
#else
        m_metaId = qRegisterMetaType<CCanMessage>("CCanMessage");
#endif
        return true;
    }();
    Q_UNUSED(done);
}

CCanMessage::CCanMessage()
    : canId(quint8(0), quint8(0), quint8(0))
{
    ensureMetaType();
}

CCanMessage::CCanMessage(const CCanId &id, unsigned char len, const unsigned char *bytes)
    : CCanMessage()
{
    canId = id;
    if (len <= 8 && bytes) {
        std::memcpy(data, bytes, len);
        length = len;
    }
}

CCanMessage::CCanMessage(const CCanMessage &other)
    : canId(other.canId)
    , length(other.length)
{
    ensureMetaType();
    std::memcpy(data, other.data, sizeof data);
}

CCanMessage &CCanMessage::operator=(const CCanMessage &other)
{
    canId = other.canId;
    length = other.length;
    std::memcpy(data, other.data, sizeof data);
    return *this;
}

bool CCanMessage::setData(unsigned int position, unsigned int count, const unsigned char *bytes)
{
    if (!bytes || position > 8 || count > 8 - position)
        return false;
    std::memcpy(data + position, bytes, count);
    length = static_cast<unsigned char>(position + count);
    return true;
}

bool CCanMessage::setLength(unsigned int len)
{
    if (len > 8)
        return false;
    length = static_cast<unsigned char>(len);
    return true;
}

bool CCanMessage::setDataAt(unsigned int position, unsigned char value)
{
    if (position > 7)
        return false;
    data[position] = value;
    return true;
}

bool CCanMessage::operator==(const CCanMessage &other) const
{
    return canId.id() == other.canId.id() && length == other.length
        && std::memcmp(data, other.data, length) == 0;
}

int CCanMessage::errorNumber() const
{
    if (length < 3 || !(data[0] & 0x80))
        return 0;
    return static_cast<qint16>((data[1] << 8) | data[2]);
}

int CCanMessage::deviceCheckSum() const
{
    if (length < 5 || data[0] != 0x90)
        return 0;
    return static_cast<qint16>((data[3] << 8) | data[4]);
}

} // namespace quorvel::Carnit
