#pragma once

// The OpenGL block of the report: Qt's OpenGL version flags, classified once per process,
// and the strings of a context made for the purpose.

#include "syvet_global.h"

#include <QObject>
#include <QString>

namespace quorvel::SystemInfo {

class SYVET_EXPORT COpenGLVersionInfo
{
public:
    bool m_invalid = true;
    qint32 m_versionFlags = 0;
    qint32 m_majorVersion = -1;
    qint32 m_minorVersion = -1;
    QString m_versionName;
};

class SYVET_EXPORT CScanOpenGLInfo : public QObject
{
    Q_OBJECT
public:
    explicit CScanOpenGLInfo(QObject *parent = nullptr);
    ~CScanOpenGLInfo() override;

    // Queries Qt now; never touches the cache.
    static COpenGLVersionInfo GetOpenGLVersion();
    // The cache, filled by the first call.
    static COpenGLVersionInfo GetOpenGLVersionCached();
    // Classifies version flags by the table (highest desktop version first).
    static COpenGLVersionInfo classify(qint32 versionFlags);
    // Replaces info with the OpenGL block. GUI thread.
    void getInfo(QString &info);

    static COpenGLVersionInfo versionInfoCache;
};

} // namespace quorvel::SystemInfo
