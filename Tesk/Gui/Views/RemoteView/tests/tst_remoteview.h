#pragma once
// The remote view editor suite: the test class shared by its sources (the editor's parts in
// tst_remoteview.cpp, the views over a working project in remoteview_editor.cpp and
// remoteview_canvas.cpp, drag and drop and screenshots in theirs).
#include <QObject>

#include <memory>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

class TestRemoteView : public QObject
{
    Q_OBJECT

public:
    TestRemoteView();
    ~TestRemoteView() override;

private slots:
    void joining_data();
    void joining();
    void splittingAndRemoving();
    void fillingRestoresBlocks();
    void joinAfterClearIsSafe();
    void queries();
    void bandGeometry_data();
    void bandGeometry();
    void bandAutoScroll();
    void listValues_data();
    void listValues();
    void pasteCascade();
    void pinchSteps_data();
    void pinchSteps();
    void trackingKeepsInside_data();
    void trackingKeepsInside();
    void trackingTimer();
    void regions_data();
    void regions();
    void regionMargin();

    // The item view, its scene and the value road over a working project.
    void initTestCase();
    void cleanupTestCase();
    void itemFactory();
    void addItemFromRecord();
    void pastedTargets_data();
    void pastedTargets();
    void currentItemOnSetSelected();
    void sceneClicks();
    void sceneBoundingRect();
    void sceneRefusedReplacement();
    void sceneBandSelects();
    void zoomOnce();
    void valueRoad_data();
    void valueRoad();
    void relativeActionWithoutChange();
    void reportedValueMovesFader();
    void thresholdStored();
    void alignWithUndo();
    void alignWithoutUndo_data();
    void alignWithoutUndo();
    void spaceEvenlyHorizontally_data();
    void spaceEvenlyHorizontally();
    void itemsPosNotices();
    void autoPositionAndFreePlace();
    void arrowKeys_data();
    void arrowKeys();
    void zoomActions_data();
    void zoomActions();
    void storedZoomNotice_data();
    void storedZoomNotice();
    void workModes_data();
    void workModes();
    void viewActions_data();
    void viewActions();
    void undoAndClipboardActions();
    void helpUnderPointer();
    void switchReplacements();
    void eqControlRows_data();
    void eqControlRows();
    void channelStripRule_data();
    void channelStripRule();
    void channelStripLevelRange();
    void wheelRequests_data();
    void wheelRequests();
    void pasteCascades_data();
    void pasteCascades();
    void pasteRules();
    void keyExistsPerType_data();
    void keyExistsPerType();
    void cutAndDelete();
    void deleteUndoKeepsBinding();
    void largeEqTargets_data();
    void largeEqTargets();
    void largeEqHeader();
    void trackingSteps_data();
    void trackingSteps();
    void trackingUndoStep();
    void trackingEndsInTimeout();
    void trackingTimerAtBorder();
    void trackingAutoScrolls();

    // Drag and drop.
    void dropCopies_data();
    void dropCopies();
    void dropBindings_data();
    void dropBindings();
    void dragToAnotherCanvas();
    void dragInsideCanvas_data();
    void dragInsideCanvas();
    void dragAutoScroll();
    void dragRefusals();
    void dropWithoutProject();
    void geometryWritesModify_data();
    void geometryWritesModify();

    // Golden screenshots.
    void screenshots_data();
    void screenshots();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

