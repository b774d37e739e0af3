#pragma once

#include "carnit_global.h"

#include "dataTypes/CCanId.h"

#include <QMetaType>

#include <type_traits>

namespace quorvel::Carnit {

using quorvel::CoreLib::DataTypes::CCanId;

// One 11-bit CAN frame: identifier, 0..8 valid data bytes. Data byte 0 is the admin byte.
class CARNIT_EXPORT CCanMessage
{
public:
    CCanMessage();
    // Copies length bytes when length <= 8 and bytes is not null; otherwise an empty frame.
    CCanMessage(const CCanId &canId, unsigned char length, const unsigned char *bytes);
    // The data bytes follow as arguments, one byte each; the length is limited to 8.
    template<typename... Bytes,
             typename = std::enable_if_t<(sizeof...(Bytes) > 0)
                                         && (std::is_integral_v<Bytes> && ...)>>
    CCanMessage(const CCanId &canId, unsigned char length, Bytes... bytes)
        : CCanMessage()
    {
        this->canId = canId;
        const unsigned char given[] = {static_cast<unsigned char>(bytes)...};
        this->length = length > 8 ? 8 : length;
        for (unsigned int i = 0; i < this->length && i < sizeof...(Bytes); ++i)
            data[i] = given[i];
    }
    CCanMessage(const CCanMessage &other);
    CCanMessage &operator=(const CCanMessage &other);

    // False (frame unchanged) when position + count > 8 or bytes is null; else copies and
    // sets the length to position + count.
    bool setData(unsigned int position, unsigned int count, const unsigned char *bytes);
    bool setLength(unsigned int length);
    // Sets one byte; the length is not changed. False for positions above 7.
    bool setDataAt(unsigned int position, unsigned char value);

    bool operator==(const CCanMessage &other) const;
    bool operator!=(const CCanMessage &other) const { return !(*this == other); }

    // Bytes 1..2 as signed 16-bit when length >= 3 and bit 7 of byte 0 is set; else 0.
    int errorNumber() const;
    // Bytes 3..4 as signed 16-bit when length >= 5 and byte 0 is 0x90; else 0.
    int deviceCheckSum() const;

    CCanId canId;
    unsigned char length = 0;
    unsigned char data[8] = {};

    // Meta-type id of "CCanMessage"; libcarnit registers the type when it is loaded.
    static int m_metaId;

private:
    static void ensureMetaType();
};

} // namespace quorvel::Carnit

Q_DECLARE_METATYPE(quorvel::Carnit::CCanMessage)
