#pragma once
// The remote view editor suite: the test class shared by its two sources (the editor's
// parts in tst_remoteview.cpp, the views over a working project in remoteview_editor.cpp).
#include "TeskGuiTest.h"

#include "Gui/Views/RemoteView/CPrivateSelectionBlocks.h"
#include "Gui/Views/RemoteView/CRubberBand.h"
#include "Gui/Views/RemoteView/CTrackingInfo.h"
#include "Gui/Views/RemoteView/RemoteViewSteps.h"

#include "Gui/GraphicsItems/CMultiSwitch.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/CViewHeader.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/view.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "Gui/Views/RemoteView/CSelectionBlocks.h"
#include "ProjectFixture.h"
#include "SettingsSandbox.h"
#include "Controller/AGuiInterface.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"

#include "CRemoteDriver.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/remoteControl.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSceneMouseEvent>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QMimeData>
#include <QSet>
#include <QPushButton>
#include <QWheelEvent>
#include <QSettings>
#include <QUndoCommand>

#include <QApplication>
#include <QCommonStyle>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <limits>
#include <memory>
#include <vector>

using namespace P7742::GUI::Views::RemoteView;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsSwitch;
using ItemList = CPrivateSelectionBlocks::ItemList;


class TestRemoteView : public QObject
{
    Q_OBJECT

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
    void zoomOnce();
    void valueRoad_data();
    void valueRoad();
    void relativeActionWithoutChange();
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
    void workModes_data();
    void workModes();
    void switchReplacements();
    void wheelRequests_data();
    void wheelRequests();
    void pasteCascades_data();
    void pasteCascades();
    void pasteRules();
    void cutAndDelete();
    void largeEqTargets_data();
    void largeEqTargets();
    void largeEqHeader();
    void trackingSteps_data();
    void trackingSteps();
    void trackingUndoStep();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

