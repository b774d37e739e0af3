#pragma once

// The details views' suite: what its sources share (the scripted library's answers for the
// items the cases build), the manager's cases (detailsviews_manager.cpp) and the device pages' cases
// (detailsviews_devicepages.cpp), run by the
// suite's slots of the same names.

#include "FakeRemoteModule.h"
#include "ProjectFixture.h"

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace DetailsViewsCases {

// The remote library offers the functions of the items the cases build: (main colour, sub
// colour, flags) for every item type; it reports reference counts.
inline void offerFunctions(ProjectFixture &p)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        module->answers.insert(QStringLiteral("controlFunctionInfo.Config_PotiLevel"), QVariantList({ 3, -1, 0 }));
        module->answers.insert(QStringLiteral("controlFunctionInfo.Config_Mute"), QVariantList({ 4, -1, 1 }) /* multi-way */);
        // Reference counts readable, so the probe sees what a page takes.
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    }
}

// The device bar's LEDs (Power OK when asked).
inline void offerDeviceBarFunctions(ProjectFixture &p, bool powerOk)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        module->answers.insert(QStringLiteral("controlFunctionInfo.Status_LockMode"), QVariantList({ 8, -1, 0 }));
        module->answers.insert(QStringLiteral("controlFunctionInfo.Error_GnrlErr"), QVariantList({ 8, -1, 0 }));
        if (powerOk)
            module->answers.insert(QStringLiteral("controlFunctionInfo.Status_PwrOk"), QVariantList({ 8, -1, 0 }));
    }
}

// The device pages' cases (detailsviews_devicepages.cpp).
void generalItems_data();
void generalItems(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void generalMainBar();
void generalClockSelection(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void generalRadioChoices(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void generalValueTexts(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void generalTemperatureUnit(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void generalLayout(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void generalVantor(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void infoPage(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void mclPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void inputGainPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void fallbackPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void autoStandbyPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void narviPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void gpioPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void inputMonitoringPages(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void placeholdersThroughRemoteManager(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);

void managerOpenAndReopen(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void managerNotices(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void managerRemovals(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);
void managerSaveAndRestore(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);

} // namespace DetailsViewsCases
