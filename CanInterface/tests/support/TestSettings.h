#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace quorvel::Carnit::Test {

// Native-format user settings in a temporary folder for as long as the object lives.
class TestSettings
{
public:
    TestSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("QuorvelTest"));
        QCoreApplication::setApplicationName(QStringLiteral("CarnitTest"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.path());
    }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

} // namespace quorvel::Carnit::Test
