#pragma once

// The dialogs' suite: one test class over several sources (tst_dialogs.cpp: base, progress,
// password, interfaces; dialogs_lists.cpp: remote ids, item conflicts, property table; dialogs_firmware.cpp: the
// firmware update; dialogs_service.cpp: the service functions and the dialog opener;
// dialogs_small.cpp: the small dialogs; dialogs_systeminfo.cpp: the system information;
// dialogs_project.cpp: the project settings; dialogs_preferences.cpp: the preferences).

#include "GuiFixture.h"
#include "ModalDriver.h"
#include "TeskGuiTest.h"

#include "CServiceFunctionsCapabilities.h"

#include <QObject>
#include <QUrl>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

// The shipping driver the working project's devices stand on, open between initTestCase and
// cleanupTestCase.
quorvel::RemLib::RemoteDriver::CRemoteDriver *sharedDialogsDriver();
// Capabilities with every group and button of the service functions.
P7742::GUI::CServiceFunctionsCapabilities everyServiceCapability();

class TestDialogs : public QObject
{
    Q_OBJECT

public:
    // Catches the URLs handed to the desktop (a QDesktopServices URL handler).
    Q_INVOKABLE void catchUrl(const QUrl &url) { caughtUrls << url; }
    QList<QUrl> caughtUrls;

private slots:
    void baseRoles_data();
    void baseRoles();
    void baseHelpHiddenAndGrid();
    void progressButtons_data();
    void progressButtons();
    void progressDialog();
    void progressInsideDeviceWork();
    void progressLetsTheLoopTurnEveryTurnOfWork();
    void progressInsideAShortSlice();
    void progressPassesAtAnAskedTurn();
    void passwordPrompt();
    void interfaceError_data();
    void interfaceError();
    void interfaceScan();

    void firmwareStates_data();
    void firmwareStates();
    void firmwareSignals();
    void firmwareGuardedClose();
    void firmwareSaveLog();

    void serviceCapabilities();
    void serviceRequests();
    void serviceAnswers();
    void serviceOpener();
    void serviceEscape();
    void servicePortInfo();

    void updateSchedule_data();
    void updateSchedule();
    void updateScheduleEdits();
    void updateScheduleNoticeFills();
    void noEmptyBandBelowContent();
    void applicationUpdate();
    void presetBackup();
    void presetSave();

    void systemInfoModel_data();
    void systemInfoModel();
    void systemInfoSave();
    void systemInfoEmail_data();
    void systemInfoEmail();
    void systemInfoAttachmentSafety();

    void preferencesPages();
    void preferencesFitASmallScreen();
    void preferencesEnd_data();
    void preferencesEnd();
    void preferencesIpV4_data();
    void preferencesIpV4();
    void preferencesAddressList();
    void preferencesAccessLevel_data();
    void preferencesAccessLevel();
    void preferencesAccessLevelRefusedUnderProtection();
    void preferencesUpdatesAndFolder();

    void projectUnchanged();
    void projectMarks_data();
    void projectMarks();
    void projectPassword_data();
    void projectPassword();
    void projectUnprotect();
    void projectTypedPasswordKept();
    void projectDefaultsAndHelp();

    void initTestCase();
    void cleanupTestCase();
    void remIdSelection();
    void remIdAtRangeEnd();
    void remIdAllBlocked();
    void itemConflicts();
    void propertyTable();
    void deviceConflicts();
    void unknownTypes_data();
    void unknownTypes();

    void screenshots_data();
    void screenshots();
};
