#include "webUpdate/CFileProperty.h"

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {

CFileProperty::CFileProperty() = default;

CFileProperty::CFileProperty(const QString &name, const QString &version, const QString &fileUrl,
                             const QString &infoUrl, FileLocation location, const QString &notice)
    : m_name(name)
    , m_version(version)
    , m_location(location)
    , m_fileUrl(fileUrl)
    , m_infoUrl(infoUrl)
    , m_notice(notice)
{
}

void CFileProperty::clearFilePropertie()
{
    *this = CFileProperty();
}

bool CFileProperty::operator==(const CFileProperty &other) const
{
    return m_name == other.m_name && m_version == other.m_version;
}

} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel
