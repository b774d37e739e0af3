// The OpenGL block: version flags of QGLFormat and the strings of an offscreen context.
#include "scanOpenGLInfo.h"

#include "OpenGLContext.h"
#include "ReportText.h"

#include <QGLFormat>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace quorvel::SystemInfo {

COpenGLVersionInfo CScanOpenGLInfo::versionInfoCache;

CScanOpenGLInfo::CScanOpenGLInfo(QObject *parent)
    : QObject(parent)
{
}

CScanOpenGLInfo::~CScanOpenGLInfo() = default;

COpenGLVersionInfo CScanOpenGLInfo::classify(qint32 versionFlags)
{
    static const struct
    {
        qint32 flag;
        const char *name;
        int major;
        int minor;
    } table[] = {
        {0x80000, "OpenGL 4.3", 4, 3}, {0x40000, "OpenGL 4.2", 4, 2}, {0x20000, "OpenGL 4.1", 4, 1},
        {0x10000, "OpenGL 4.0", 4, 0}, {0x8000, "OpenGL 3.3", 3, 3},  {0x4000, "OpenGL 3.2", 3, 2},
        {0x2000, "OpenGL 3.1", 3, 1},  {0x1000, "OpenGL 3.0", 3, 0},  {0x40, "OpenGL 2.1", 2, 1},
        {0x20, "OpenGL 2.0", 2, 0},    {0x10, "OpenGL 1.5", 1, 5},    {0x8, "OpenGL 1.4", 1, 4},
        {0x4, "OpenGL 1.3", 1, 3},     {0x2, "OpenGL 1.2", 1, 2},     {0x1, "OpenGL 1.1", 1, 1},
        {0x800, "OpenGL ES 2.0", -1, -1},
        {0x200, "OpenGL ES Common 1.1", -1, -1},
        {0x80, "OpenGL ES Common 1.0", -1, -1},
        {0x400, "OpenGL ES Common Lite 1.1", -1, -1},
        {0x100, "OpenGL ES Common Lite 1.0", -1, -1},
    };
    COpenGLVersionInfo info;
    info.m_invalid = false;
    info.m_versionFlags = versionFlags;
    info.m_versionName = QStringLiteral("not recognized");
    for (const auto &row : table) {
        if (versionFlags & row.flag) {
            info.m_versionName = QLatin1String(row.name);
            info.m_majorVersion = row.major;
            info.m_minorVersion = row.minor;
            break;
        }
    }
    return info;
}

namespace {

// A context and an offscreen surface made for the purpose; where the platform has no OpenGL
// either stays unmade, and OpenGLContext then makes no GL call.
struct OwnContext
{
    OwnContext()
    {
        if (!QGuiApplication::instance() || !context.create())
            return;
        surface.setFormat(context.format());
        surface.create();
    }
    QOpenGLContext context;
    QOffscreenSurface surface;
};

} // namespace

COpenGLVersionInfo CScanOpenGLInfo::GetOpenGLVersion()
{
    // The flags are read while a context of ours is current: without one Qt makes a temporary
    // context of its own, which fails hard where the platform has no OpenGL.
    OwnContext gl;
    if (!OpenGLContext::makeCurrent(gl.context, gl.surface))
        return classify(0);
    const COpenGLVersionInfo info = classify(qint32(QGLFormat::openGLVersionFlags()));
    gl.context.doneCurrent();
    return info;
}

COpenGLVersionInfo CScanOpenGLInfo::GetOpenGLVersionCached()
{
    if (versionInfoCache.m_invalid)
        versionInfoCache = GetOpenGLVersion();
    return versionInfoCache;
}

void CScanOpenGLInfo::getInfo(QString &info)
{
    const bool hasOpenGL = QGLFormat::hasOpenGL();
    const bool hasOverlays = QGLFormat::hasOpenGLOverlays();
    const COpenGLVersionInfo version = GetOpenGLVersionCached();
    QStringList strings;
    if (hasOpenGL) {
        OwnContext gl;
        strings = OpenGLContext::strings(gl.context, gl.surface);
    }
    info = ReportText::openGLBlock(hasOpenGL, hasOverlays, version, strings);
}

} // namespace quorvel::SystemInfo
