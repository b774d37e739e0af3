#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {

// Where the links of a CFileProperty point.
enum FileLocation : qint32 { LocationNone = 0, LocationLocal = 1, LocationWeb = 2 };

// One downloadable item of the web update: name, version and links.
class STRUND_EXPORT CFileProperty
{
public:
    CFileProperty();
    CFileProperty(const QString &name, const QString &version, const QString &fileUrl,
                  const QString &infoUrl, FileLocation location, const QString &notice);

    void clearFilePropertie();
    // Equal when name and version are equal; links, location and notice do not count.
    bool operator==(const CFileProperty &other) const;
    bool operator!=(const CFileProperty &other) const { return !(*this == other); }

    QString m_name;
    QString m_version;
    FileLocation m_location = LocationNone;
    QString m_fileUrl; // URL for LocationWeb, local path for LocationLocal
    QString m_infoUrl; // the same for the information document
    QString m_notice;
};

} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel
