#pragma once

#include "tolvar_global.h"

#include <QString>

#include <array>

namespace quorvel::RemLib::OcaLib {

// An OCA class id as a value: up to 16 fields.
class TOLVAR_EXPORT COcaClassId
{
public:
    static constexpr int MaxFields = 16;

    COcaClassId() = default;
    // The caller passes at most 16 fields.
    COcaClassId(unsigned short count, const unsigned short *fields);
    // Split at "." keeping empty parts, at most 16; each part a signed 16-bit number stored as
    // its unsigned pattern, 0 when it is none.
    explicit COcaClassId(const QString &text);
    COcaClassId(const COcaClassId &other) = default;
    COcaClassId &operator=(const COcaClassId &other) = default;

    static COcaClassId fromString(const QString &text);
    QString toString() const;

    unsigned short fieldCount() const { return m_count; }
    unsigned short field(int index) const { return m_fields.at(std::size_t(index)); }

private:
    unsigned short m_count = 0;
    std::array<unsigned short, MaxFields> m_fields {};
};

} // namespace quorvel::RemLib::OcaLib
