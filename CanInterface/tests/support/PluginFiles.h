#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace quorvel::Carnit::Test {

// Canonical paths of the test plug-ins built into the test plug-in folder.
inline QString testPlugin(const char *baseName)
{
    return QFileInfo(QStringLiteral(CARNIT_TEST_PLUGIN_DIR "/lib%1.so")
                         .arg(QLatin1String(baseName)))
        .canonicalFilePath();
}

inline QString testPluginDir()
{
    return QDir(QStringLiteral(CARNIT_TEST_PLUGIN_DIR)).canonicalPath();
}

} // namespace quorvel::Carnit::Test
