#pragma once

// The project manager's suite, one program in several sources: the test class. The sources of
// the cases are noted beside them; those without a note are in tst_projectmanager.cpp.
#include <QObject>

#include <memory>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

class TestProjectManager : public QObject
{
    Q_OBJECT

public:
    TestProjectManager();
    ~TestProjectManager() override;

private slots:
    void initTestCase();
    void saveFailuresKeepTheOldFile_data();
    void saveFailuresKeepTheOldFile();
    void saveReplacesAtomically();
    void saveAsksForANameAndLocksTheNewFile();
    void openByResult();
    void savedFileHoldsEveryView_data();
    void savedFileHoldsEveryView();
    void fileListsGoToTheReader();
    void plx2OpensWithoutAFileName();
    void startModeSetsTheOperationMode_data();
    void startModeSetsTheOperationMode();
    void noticesShowABoxEach();
    void cleanUpSparesRunningInstances();
    void recentFilesFollowOpenSaveAndDisk();
    void aNameGivenBeforeSavingIsSaved();
    void saveAsNamesAnUnnamedProject();
    void recentFilesLoadTheNewestFive();
    void recentFilesStoredOffTheMainThread();
    void watcherReportsAfterTheInvestigation();
    void watcherDestroyedMidInvestigation();
    void saveSurvivesKills(); // projectmanager_kills.cpp
    void cleanUpSparesASecondInstance();
    void varoFrameWritesAndReadsBack();
    void varoFrameReading_data();
    void varoFrameReading();
    void varoOpenMakesFileDevices();
    void varoOpenRefusals();
    void varoOpenRemIdClash();
    // projectmanager_operations.cpp
    void projectStateDuringOperations();
    void refusedSuffixKeepsTheProject();
    void showModeActivatesTheFirstViewLater();
    void firstOpenRestoresTheActiveSystemView();
    void emptyProjectShowsTheStartView_data();
    void emptyProjectShowsTheStartView();
    void activeViewMovedAfterAnOpenIsSaved();
    void saveSyncsWhileTheEventLoopRuns_data();
    void saveSyncsWhileTheEventLoopRuns();
    void layoutChecksSurviveOpenAndSave();
    void costlyLayoutIsNamedAtOnce_data();
    void costlyLayoutIsNamedAtOnce();
    void failedOpenKeepsTheEarlierProject_data();
    void failedOpenKeepsTheEarlierProject();
    void blockedStoredViewOpensQuietly();
    // projectmanager_varosave.cpp
    void varoSaveByCase_data();
    void varoSaveByCase();
    void varoSaveCancelWritesNothing_data();
    void varoSaveCancelWritesNothing();
    void varoSaveFailingWriteKeepsTheOldFile();
    void varoSaveIntoAClosedFolder();
    void varoOpenWritesTheFileValues();
    void varoSavedValuesReadBack();
    void varoFileDeviceGoes_data();
    void varoFileDeviceGoes();
    void varoUnreadableFoundReportShowsNothing();
    void cleanupTestCase();

private:
    // The driver the device-settings save's amplifiers read; made on first use.
    quorvel::RemLib::RemoteDriver::CRemoteDriver *driver();
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};
