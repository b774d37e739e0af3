#pragma once

// RecordingProjectFiles: the main window's project-file operations recorded as
// "<operation> <path>" and answered with a scripted result per operation (0 by default).

#include "Gui/StandIns/CProjectFiles.h"

#include <QHash>
#include <QStringList>

class RecordingProjectFiles : public P7742::GUI::AProjectFiles
{
public:
    // Both stay the test's.
    RecordingProjectFiles(QStringList *calls, QHash<QString, int> *results) : m_calls(calls), m_results(results) {}

    int newFile() override { return call(QStringLiteral("newFile"), QString()); }
    int openProject(const QString &path) override { return call(QStringLiteral("openProject"), path); }
    int saveProject(const QString &path) override { return call(QStringLiteral("saveProject"), path); }
    int openDeviceProperties(const QString &path) override { return call(QStringLiteral("openDeviceProperties"), path); }
    int saveDeviceProperties(const QString &path) override { return call(QStringLiteral("saveDeviceProperties"), path); }

private:
    int call(const QString &operation, const QString &path);

    QStringList *m_calls;
    QHash<QString, int> *m_results;
};
