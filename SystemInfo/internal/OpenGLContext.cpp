// Making an OpenGL context current and reading its strings, only where it exists.
#include "OpenGLContext.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurface>

namespace quorvel::SystemInfo::OpenGLContext {

bool makeCurrent(QOpenGLContext &context, QSurface &surface)
{
    return context.isValid() && surface.surfaceHandle() != nullptr && context.makeCurrent(&surface);
}

QStringList strings(QOpenGLContext &context, QSurface &surface)
{
    if (!makeCurrent(context, surface))
        return {QString(), QString(), QString(), QString()};
    QOpenGLFunctions *f = context.functions();
    const auto text = [f](GLenum name) {
        const GLubyte *value = f->glGetString(name);
        return value ? QString::fromLatin1(reinterpret_cast<const char *>(value)) : QString();
    };
    const QStringList values = {text(GL_VERSION), text(GL_VENDOR), text(GL_RENDERER),
                                text(GL_EXTENSIONS)};
    context.doneCurrent();
    return values;
}

} // namespace quorvel::SystemInfo::OpenGLContext
