#pragma once

#include "kessen_global.h"

#include <QMetaType>
#include <QTime>

namespace quorvel::RemLib::CanLib::CanStream {

// What a device's loader reports in its stream ident.
class KESSEN_EXPORT CCanStreamIdent
{
public:
    enum LoaderType : qint32 { LoaderNone = 0, LoaderB = 66, LoaderC = 67, LoaderJ = 74 };

    CCanStreamIdent(LoaderType loaderType = LoaderNone, quint8 loaderVersion = 0,
                    quint8 hardwareType = 0, quint32 bufferSize = 0);
    CCanStreamIdent(const CCanStreamIdent &other) = default;
    CCanStreamIdent &operator=(const CCanStreamIdent &other) = default;

    // Compares all but the time.
    bool operator==(const CCanStreamIdent &other) const;
    bool operator!=(const CCanStreamIdent &other) const { return !(*this == other); }

    // Keeps 66, 67 and 74; anything else becomes LoaderNone.
    void setLoaderType(quint8 type);
    // 16 bytes per block, 0 blocks counting as 4; 4096 and more give 65535.
    void setBufferBlockCount(quint32 blocks);

    LoaderType m_loaderType = LoaderNone;
    quint8 m_loaderVersion = 0;
    quint8 m_hardwareType = 0;
    quint32 m_bufferSize = 0;
    // When the ident was received; null for one made here (a device added from a project):
    // a clock read per made ident would cost every device added.
    QTime m_time;
};

} // namespace quorvel::RemLib::CanLib::CanStream

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CanStream::CCanStreamIdent)
