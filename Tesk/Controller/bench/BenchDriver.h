#pragma once

// The driver database of the benchmark programs: the shipping database, opened where it lies
// when the program sits beside it in bin/, otherwise copied beside the program first.

#include "CRemoteDriver.h"
#include "ControllerFixture.h"
#include "DeviceRig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <memory>

namespace BenchDriver {

// Null when the database cannot be placed or opened.
inline std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> shipping(const QString &database)
{
    if (QFileInfo(database).absolutePath() == QCoreApplication::applicationDirPath()) {
        ControllerFixture::usePrivateHome();
        return std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }
    return DeviceRig::driverBesideTheProgram(database);
}

} // namespace BenchDriver
