#pragma once

#include <QString>
#include <QStringList>

// The driver database fixture built from data/ and copies of it for single tests.
namespace DriverFixture {

// The built fixture file.
QString sourcePath();
// Path at which the driver looks for its database: beside the test program.
QString installedPath();
// Copies the fixture beside the test program, after running statements on the copy.
bool install(const QStringList &statements = QStringList());
// Removes the database beside the test program.
void uninstall();
// Copies the fixture to path and runs statements on the copy; false on any error.
bool makeCopy(const QString &path, const QStringList &statements = QStringList());

} // namespace DriverFixture
