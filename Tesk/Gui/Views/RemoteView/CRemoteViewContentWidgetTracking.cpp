// The canvas's tracking of a move or resize by an item's tracker handle: the proposed
// rectangle kept inside the design area, auto-scroll near the border, one undo step at the end.
#include "CRemoteControlsScene.h"
#include "CRemoteViewContentWidget.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/remoteControl.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsSelectionTracker.h"
#include "Graphics/Items/graphicsTrackingHandle.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QScrollBar>

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::TrackerHandle;
using quorvel::Gui::Graphics::Items::TrackerMoveReason;
using DataModel::CRemoteControlRecord;

void CRemoteViewContentWidget::endTracking()
{
    // Ending may come from within the auto-scroll timer's own timeout: the timer goes through
    // its deferred delete first, so that dropping the info does not delete a signalling timer.
    if (m_trackingInfo)
        m_trackingInfo->killTimer();
    m_trackingInfo.reset();
}

void CRemoteViewContentWidget::onTrackingHandle(qulonglong uniqueId, TrackerHandle h, TrackerMoveReason reason,
                                                QRectF &r)
{
    if (reason != quorvel::Gui::Graphics::Items::TMR_Tracking)
        return;
    if (!m_trackingInfo) {
        m_trackingInfo = std::make_unique<CTrackingInfo>(uniqueId, h, reason, r);
        Controller::AController *controller = installedController();
        CRemoteControlRecord record(DataModel::VM_Geometry);
        record.setUniqueId(QVariant::fromValue<qulonglong>(uniqueId));
        if (controller && controller->getRecord(&record) && record.isValid(DataModel::VM_Geometry))
            m_trackingInfo->setUndoItemRect(record.geometry());
    }
    if (!findItem(uniqueId))
        return;
    const QRectF kept = CTrackingInfo::keepInside(r, sceneRect(), itemFrameMargin(style()));
    if (kept != r)
        r = kept;
    const int regions = viewportRegions(mapFromGlobal(QCursor::pos()));
    if (regions != 0) {
        if (!m_trackingInfo->isTimerActive())
            m_trackingInfo->startTimer(CTrackingInfo::ShortInterval, this);
        else if (m_trackingInfo->timerInterval() == CTrackingInfo::ShortInterval)
            m_trackingInfo->setTimerInterval(CTrackingInfo::LongInterval);
    } else if (m_trackingInfo->isTimerActive()) {
        m_trackingInfo->killTimer();
    }
}

void CRemoteViewContentWidget::onTrackingAutoScrollTimeout()
{
    if (!m_trackingInfo || m_trackingInfo->uniqueId() == 0)
        return;
    CControlData *item = findItem(m_trackingInfo->uniqueId());
    auto *tracker = item ? item->selectionTracker() : nullptr;
    const TrackerHandle active = tracker ? tracker->activeHandle() : quorvel::Gui::Graphics::Items::TH_None;
    QGraphicsItem *handle = active != quorvel::Gui::Graphics::Items::TH_None ? tracker->handle(active) : nullptr;
    const bool pressed = handle && handle->scene() && handle->scene()->mouseGrabberItem() == handle;
    if (!pressed) {
        endTracking();
        return;
    }
    if (m_trackingInfo->trackReason() != quorvel::Gui::Graphics::Items::TMR_Tracking)
        return;
    const int regions = viewportRegions(mapFromGlobal(QCursor::pos()));
    if (regions & VR_NearLeft)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (regions & VR_NearRight)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (regions & VR_NearTop)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (regions & VR_NearBottom)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_trackingInfo->setTimerInterval(CTrackingInfo::ShortInterval);
}

void CRemoteViewContentWidget::onTrackingFinished(qulonglong, TrackerHandle h, QPointF)
{
    using Controller::UndoManager::CUndoManager;
    CUndoManager *undo = CUndoManager::getInstance();
    if (!m_trackingInfo || m_trackingInfo->trackerHandle() != h)
        return;
    if (!undo) {
        // Nothing to record the step in: the tracking ends here.
        endTracking();
        return;
    }
    Controller::AController *controller = installedController();
    CRemoteControlRecord now(DataModel::VM_Geometry | DataModel::VM_ParentId);
    now.setUniqueId(QVariant::fromValue<qulonglong>(m_trackingInfo->uniqueId()));
    if (controller && controller->getRecord(&now) && now.isValid(DataModel::VM_Geometry | DataModel::VM_ParentId)) {
        CRemoteControlRecord before(now);
        before.setGeometry(m_trackingInfo->undoItemRect());
        auto *command = new Controller::UndoManager::CChangeRemoteItemCommand(now, before);
        command->setText(tr("Changed one control"));
        undo->push(command, true);
    }
    endTracking();
}

} // namespace P7742::GUI::Views::RemoteView
