#include "COcaString.h"

namespace quorvel::RemLib::OcaLib {

OcaString COcaString::toOcaString(const COcaString &text)
{
    const QByteArray utf8 = text.m_text.toUtf8();
    return OcaString(utf8.constData());
}

QString COcaString::fromOcaString(const OcaString &text)
{
    const std::string &bytes = text.GetText();
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

} // namespace quorvel::RemLib::OcaLib
