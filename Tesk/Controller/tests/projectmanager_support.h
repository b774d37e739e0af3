#pragma once

// Helpers the project manager suite's sources share (defined in tst_projectmanager.cpp, the
// save child's in projectmanager_kills.cpp).
#include <QByteArray>
#include <QString>
#include <QStringList>

QByteArray projectManagerTestRead(const QString &path);
bool projectManagerTestWrite(const QString &path, const QByteArray &bytes);
// The files in a folder but the named one.
QStringList projectManagerTestOthers(const QString &folder, const QString &name);

// Whether this process is the save child of saveSurvivesKills; its run (the exit code).
bool projectManagerTestIsSaveChild();
int projectManagerTestRunSaveChild();
