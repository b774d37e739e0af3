#pragma once

// The plain-text system report: its assembly, the library version and the Qt-derived blocks.
// Every text function returns a fresh text whose lines end with "\n" alone.

#include "syvet_global.h"

#include <QString>

namespace quorvel::SystemInfo {

SYVET_EXPORT extern const QString sNewLine;

// The whole report; with withoutOpenGL true the OpenGL block and its separator are left out.
// Needs a running QApplication and runs on its thread.
SYVET_EXPORT QString allInfos(bool withoutOpenGL);
// 72 hyphen-minus characters and a line end.
SYVET_EXPORT QString separator();
// Writes the bugfix, minor and major number, in this order (12, 2, 1).
SYVET_EXPORT void libVersion(int &bugfix, int &minor, int &major);
// "1.2.12".
SYVET_EXPORT QString libVersionString();
// The operating-system text, e.g. "Linux 12.5.0", without line end. Any thread.
SYVET_EXPORT QString platformName();

// Qt-derived blocks.
SYVET_EXPORT QString qtDateTime();
SYVET_EXPORT QString qtGlobal();
SYVET_EXPORT QString qtCoreApplication();
SYVET_EXPORT QString qtLocale();
SYVET_EXPORT QString qtScreens();
SYVET_EXPORT QString qtDesktop();
SYVET_EXPORT QString qtDesktopServices();
SYVET_EXPORT QString qtPrinterInfo();
SYVET_EXPORT QString qtHostInfo();
SYVET_EXPORT QString qtSystemEnvironment();

} // namespace quorvel::SystemInfo
