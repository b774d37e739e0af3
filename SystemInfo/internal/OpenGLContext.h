#pragma once

// The OpenGL block's use of a context: made current only where the platform gave a context
// and a surface, and the four strings read only while it is. No GL call is made otherwise.

#include <QStringList>

class QOpenGLContext;
class QSurface;

namespace quorvel::SystemInfo::OpenGLContext {

// Makes context current on surface; false, with no GL call, when the context was not
// created or the surface has no platform surface.
bool makeCurrent(QOpenGLContext &context, QSurface &surface);
// Version, vendor, renderer and extensions of context on surface (done current afterwards);
// four empty texts when it cannot be made current.
QStringList strings(QOpenGLContext &context, QSurface &surface);

} // namespace quorvel::SystemInfo::OpenGLContext
