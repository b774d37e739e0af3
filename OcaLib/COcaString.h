#pragma once

#include "tolvar_global.h"

#include "OcaString.h"

#include <QString>

namespace quorvel::RemLib::OcaLib {

// A QString with its conversions to and from the OCA string type (UTF-8 on the wire).
class TOLVAR_EXPORT COcaString
{
public:
    COcaString() = default;
    COcaString(const QString &text) // NOLINT: implicit on purpose
        : m_text(text)
    { }

    QString text() const { return m_text; }

    static OcaString toOcaString(const COcaString &text);
    static QString fromOcaString(const OcaString &text);

private:
    QString m_text;
};

} // namespace quorvel::RemLib::OcaLib
