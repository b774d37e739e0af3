// The system-information request: the inputs of the report gathered from the libraries, the
// driver database, the system-information library and the web-update hub.
#include "Controller/AController.h"
#include "Controller/AWebUpdateSettings.h"
#include "Controller/CRemLib.h"
#include "Controller/CSystemInfoReport.h"

#include "CCanLib.h"
#include "CInterfaceModule.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "DriverFunctions.h"
#include "PenvikVersion.h"
#include "RemLibVersion.h"
#include "dataTypes/CoreLibFunctions.h"
#include "driverCache/CDriverCache.h"
#include "qvSystemInfo.h"

#include <QCoreApplication>

namespace P7742::Controller {

void AController::onSystemInfoRequest(QString &sysInfoString)
{
    CSystemInfoReport::Inputs in;
    in.applicationName = QCoreApplication::applicationName();
    in.applicationVersion = QCoreApplication::applicationVersion();
    in.core = CSystemInfoReport::read(quorvel::CoreLib::libVersion);
    in.remoteDriver = CSystemInfoReport::read(quorvel::RemLib::RemoteDriver::libVersion);
    in.remLib = CSystemInfoReport::read(quorvel::RemLib::libVersion);
    in.ocaLib = CSystemInfoReport::read(quorvel::RemLib::OcaLib::libVersion);
    in.canLib = CSystemInfoReport::read(quorvel::RemLib::CanLib::libVersion);
    in.carnitVersion = quorvel::Carnit::CInterfaceModule::versionString();
    in.gui = CSystemInfoReport::read(quorvel::Gui::libVersion);
    in.systemInfo = CSystemInfoReport::read(quorvel::SystemInfo::libVersion);
    if (const auto *driver = m_remLib ? m_remLib->remoteDriver() : nullptr) {
        if (auto *cache = driver->driverCache())
            cache->databaseVersion(in.databaseMajor, in.databaseMinor, in.databaseInfo);
        in.driverFile = driver->databasePath();
    }
    in.computerReport = quorvel::SystemInfo::allInfos(false);
    if (m_webUpdateSettings) {
        in.updateFileUrl = m_webUpdateSettings->updateFileUrl();
        in.webUpdateMode = m_webUpdateSettings->webUpdateMode();
        in.daysBetweenSearch = m_webUpdateSettings->daysBetweenWebSearch();
    }
    sysInfoString = CSystemInfoReport::build(in);
}

} // namespace P7742::Controller
