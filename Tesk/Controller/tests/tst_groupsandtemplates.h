#pragma once

// The suite of the group, template and source managers, one program in several sources:
// the test class.
#include "CRemoteDriver.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TestGroupsAndTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void groupQueriesWithoutProject();
    void groupQueries();

    void firstStartCreatesRoot();
    void firstStartWaitsForNoDisk();
    void removalDeepestFirst();
    void refusedRemovalAndWrites();
    void exportAndImportTwice();
    void exportRefusals_data();
    void exportRefusals();
    void importOfUnopenableFile();
    void importOfOddFiles();
    void quotedNamesRoundTrip();

    // The source manager (groupsandtemplates_sources.cpp).
    void sourceAddsAndRemovals();
    void sourceLinkRepair_data();
    void sourceLinkRepair();
    void sourceChainRepair();
    void sourceChannelLists();
    void sourceAssignmentUpkeep();

    // The Tarvex manager (groupsandtemplates_tarvex.cpp).
    void tarvexStatusTable_data();
    void tarvexStatusTable();
    void tarvexSlotFold();
    void tarvexSupportAndSend();
    void tarvexInitialisation();
    void tarvexRemovalCascades();

    // The group tree's upkeep (groupsandtemplates_tree.cpp).
    void treeAddsAndRefusals();
    void treeNestedRemoval();
    void treeChannelUpkeep();
    void treeGroupGainsChannel();

    // The snapshot manager (groupsandtemplates_snapshots.cpp).
    void snapshotStoring_data();
    void snapshotStoring();
    void snapshotReStoring();
    void snapshotRecall();
    void snapshotItemUpkeep_data();
    void snapshotItemUpkeep();
    void snapshotUpkeep();

    // The storing of system settings (groupsandtemplates_system.cpp).
    void systemSettingsTableAndRefusals();
    void systemSettingsCollecting_data();
    void systemSettingsCollecting();
    void systemSettingsTimeoutSteps();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
    QString userFile() const;
    QTemporaryDir m_dir;
};
