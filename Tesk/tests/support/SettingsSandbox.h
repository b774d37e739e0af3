#pragma once

// SettingsSandbox: the user's settings (native and INI format) in a fresh temporary folder
// while it lives; the folder before it comes back when it goes. Nothing of the real user's
// settings is read or written.

#include <QString>
#include <QTemporaryDir>

class SettingsSandbox
{
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox &) = delete;
    SettingsSandbox &operator=(const SettingsSandbox &) = delete;

    // The folder that holds the settings files.
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
