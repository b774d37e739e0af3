#pragma once

#include "strund_global.h"

#include <QMetaType>
#include <QString>

namespace quorvel::CoreLib::DataTypes {

// Packed version number: major in bits 24-31, minor in 16-23, bugfix in 0-15.
// Comparing the packed values orders major before minor before bugfix.
class STRUND_EXPORT CVersionNumber
{
public:
    CVersionNumber() = default;
    CVersionNumber(quint8 major, quint8 minor, quint16 bugfix);
    CVersionNumber(quint32 value)
        : m_value(value)
    { }
    // "major.minor.bugfix"; missing parts and parts that are not numbers count as 0.
    explicit CVersionNumber(const QString &text);

    CVersionNumber &operator=(quint32 value)
    {
        m_value = value;
        return *this;
    }

    void fromInt(quint32 value) { m_value = value; }
    void fromString(const QString &text);
    quint32 toInt() const { return m_value; }
    // Minor and bugfix padded to two digits: 2.20.02.
    QString toString() const;

    quint8 major() const { return quint8(m_value >> 24); }
    quint8 minor() const { return quint8(m_value >> 16); }
    quint16 bugfix() const { return quint16(m_value); }
    void setMajor(quint8 major);
    void setMinor(quint8 minor);
    void setBugfix(quint16 bugfix);

    bool operator==(const CVersionNumber &other) const { return m_value == other.m_value; }
    bool operator!=(const CVersionNumber &other) const { return m_value != other.m_value; }
    bool operator<(const CVersionNumber &other) const { return m_value < other.m_value; }
    bool operator>(const CVersionNumber &other) const { return m_value > other.m_value; }
    bool operator<=(const CVersionNumber &other) const { return m_value <= other.m_value; }
    bool operator>=(const CVersionNumber &other) const { return m_value >= other.m_value; }

private:
    quint32 m_value = 0;
};

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CVersionNumber)
