#pragma once

// Line-building helpers of the Qt blocks, apart from the Qt queries that feed them.

#include "scanOpenGLInfo.h"

#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace quorvel::SystemInfo::ReportText {

// "width: %1, height: %2", each right-aligned in 5 characters (a longer number whole).
QString geometry(const QRect &rect);
// The two physical-size lines of a screen: millimetres and inches, and the diagonal.
QString physicalSizeLines(const QSizeF &millimetres);
// "Library Paths:        " with the first path; every further one behind 22 blanks.
QString libraryPathLines(const QStringList &paths);
// One environment entry as the report shows it: the value of a variable whose name speaks of
// a secret becomes "********", and credentials in a URL become "****@".
QString maskedEnvironmentEntry(const QString &entry);
// The OpenGL block from Qt's answers; the four strings (version, vendor, renderer,
// extensions) are shown only with hasOpenGL.
QString openGLBlock(bool hasOpenGL, bool hasOverlays, const COpenGLVersionInfo &version,
                    const QStringList &glStrings);
// The DNS-SD daemon's version number from the mDNS daemon's "avahi X.Y[.Z]": X*10000 + Y*100
// + Z; false for any other text.
bool daemonVersionNumber(const QString &versionString, quint32 &number);
// The DNS-SD error code of the daemon's answer, with the version number on success: 0 when
// the client was made (clientError 0) and the version string has the daemon's form; -65563
// when no daemon or bus answered (clientError names that); -65537 for any other failure.
int daemonAnswer(int clientError, const QString &versionString, quint32 &number);
// "%1.%2.%3" of a version number (8798003 gives 879.80.3).
QString daemonVersionText(quint32 number);
// Minutes from local time to UTC (UTC minus local) for an instant.
qint64 activeBias(const QDateTime &local);

} // namespace quorvel::SystemInfo::ReportText
