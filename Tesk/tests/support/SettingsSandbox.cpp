#include "SettingsSandbox.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

// The folder Qt uses for user settings until a sandbox sets another one.
QString &currentFolder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return folder;
}

void useFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    currentFolder() = folder;
}

} // namespace

SettingsSandbox::SettingsSandbox()
    : m_previous(currentFolder())
{
    useFolder(m_dir.path());
}

SettingsSandbox::~SettingsSandbox()
{
    useFolder(m_previous);
}
