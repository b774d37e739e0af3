// The remote view's canvas: construction, design resolution, background, zoom requests by
// wheel and pinch, data-model changes, geometry written back and target checks.
#include "CRemoteViewContentWidget.h"
#include "CRemoteControlsScene.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/view.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>

namespace P7742::GUI::Views::RemoteView {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::Graphics::Items::CControlData;
namespace Gui = quorvel::Gui;
using DataModel::CRemoteControlRecord;

namespace {

constexpr quint64 kDisplayNameMember = 0x1000;
constexpr quint64 kChannelRemId = 0x40000000;
constexpr quint64 kChannelSpeakerSetup = 0x2000000;

} // namespace

CRemoteViewContentWidget::CRemoteViewContentWidget(quint64 viewId, QWidget *parent)
    : CRemoteItemView(parent, true)
{
    setViewId(viewId);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    grabGesture(Qt::PinchGesture);
}

CRemoteViewContentWidget::~CRemoteViewContentWidget() = default;

void CRemoteViewContentWidget::setResolution(const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_resolution = size;
    remoteScene()->setSceneRect(0, 0, size.width(), size.height());
    viewport()->update();
}

void CRemoteViewContentWidget::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsView::drawBackground(painter, rect);
    if (workMode() != Gui::Graphics::WM_Edit)
        return;
    const QRectF r = sceneRect();
    QPainterPath outline(r.topLeft());
    outline.lineTo(r.bottomLeft());
    outline.lineTo(r.bottomRight());
    outline.lineTo(r.topRight());
    outline.lineTo(r.topLeft());
    painter->save();
    painter->setPen(QPen(palette().brush(QPalette::Current, QPalette::Mid), 1, Qt::DashLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline);
    painter->restore();
}

// ---- Zoom requests ---------------------------------------------------------------------------

void CRemoteViewContentWidget::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() != Qt::ControlModifier) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta > 0)
        emit requestViewZoomChange(QKeySequence::ZoomIn);
    else if (delta < 0)
        emit requestViewZoomChange(QKeySequence::ZoomOut);
}

bool CRemoteViewContentWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent *>(event));
    return CRemoteItemView::event(event);
}

bool CRemoteViewContentWidget::gestureEvent(QGestureEvent *event)
{
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    if (pinch->state() == Qt::GestureStarted)
        m_pinch.begin();
    if (pinch->state() != Qt::GestureUpdated)
        return false;
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        const int step = m_pinch.update(pinch->totalScaleFactor());
        if (step > 0)
            emit requestViewZoomChange(QKeySequence::ZoomIn);
        else if (step < 0)
            emit requestViewZoomChange(QKeySequence::ZoomOut);
    }
    if (pinch->changeFlags() & QPinchGesture::CenterPointChanged) {
        const QPointF move = pinch->lastCenterPoint() - pinch->centerPoint();
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(move.y()));
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(move.x()));
    }
    return true;
}

// ---- Data-model changes ------------------------------------------------------------------------

void CRemoteViewContentWidget::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changes, QVariant extra)
{
    if (type == P7742::DT_DeviceChannel)
        onDeviceChannelChanged(id, changes);
    else if (type == P7742::DT_RemoteItem)
        onRemoteItemChanged(id.toULongLong(), changes);
    else
        CRemoteItemView::onDataChanged(type, id, changes, extra);
}

void CRemoteViewContentWidget::onRemoteItemChanged(quint64 uniqueId, quint64 changes)
{
    CControlData *item = findItem(uniqueId);
    Controller::AController *controller = installedController();
    if (!changes || !item || !controller)
        return;
    const bool values = changes & kValuesMember;
    quint64 members = changes;
    // Changed values are read with the property keys they belong to, so that they can be
    // handed to the item below.
    if (values)
        members = (changes & ~quint64(0x80140000)) | 0x80040000 | kValuesMember | CRemoteControlRecord::VM_PropertyKeys;
    if (changes & kDisplayNameMember)
        members |= CRemoteControlRecord::VM_LabelAlignment;
    CRemoteControlRecord record(members);
    record.setUniqueId(QVariant::fromValue<qulonglong>(uniqueId));
    if (!controller->getRecord(&record))
        return;
    if (item->controlType() == Gui::RCT_Display && values && record.functionKey().isValid()) {
        const CDevicePropertyKey key(record.functionKey());
        DataModel::CDevicePropertyRecord property(DataModel::CDevicePropertyRecord::M_ValueStringIndex);
        property.setUniqueId(key.toString());
        if (controller->getRecord(&property) && property.valueStringIndex() > 0)
            record.setValue(record.functionKey(),
                            controller->valueToString(property.valueStringIndex(), record.value(record.functionKey())));
    }
    if (values)
        record.removeValidMembers(DataModel::VM_Key);
    fillItem(&item, &record);
    // Values the item's targets reported (an amplifier's level moved at the amplifier, a
    // recalled snapshot) move the control; as a remote update it sends nothing back.
    if (values && item) {
        for (const CKey &key : record.propertyKeys())
            item->setRemoteValue(record.value(key), QVariant(key.toString()), true);
    }
    if (changes & DataModel::VM_Geometry)
        remoteScene()->boundingRect(CRemoteControlsScene::Recalculate);
}

void CRemoteViewContentWidget::onDeviceChannelChanged(QVariant id, qulonglong changes)
{
    const bool remId = changes & kChannelRemId;
    const bool setup = changes & kChannelSpeakerSetup;
    if (!remId && !setup)
        return;
    const CDeviceChannelKey channel(CKey(KeyType::DeviceChannel, id.toString()));
    if (!channel.isValid())
        return;
    // The list may change while strips are converted: walk a copy.
    const QList<CControlData *> items = remoteScene()->itemList().items();
    for (CControlData *item : items) {
        if (item->controlType() == Gui::RCT_Channel) {
            const CDeviceChannelKey own(CKey(KeyType::DeviceChannel, item->functionKey()));
            if (!own.isValid() || own.deviceId() != channel.deviceId() || own.channelNumber() != channel.channelNumber())
                continue;
            if (remId)
                updateItemRemIdDisplay(item);
            if (setup) {
                updateItemSpeaker(item);
                updateItemMultiWay(item);
                checkForControlReplacement(own, &item);
            }
        } else if (setup && item->targetType() == Gui::TT_DirectAccess) {
            const CDevicePropertyKey key(CKey(KeyType::DeviceProperty, item->functionKey()));
            if (key.deviceId() == channel.deviceId() && key.channelNumber() == channel.channelNumber())
                updateItemMultiWay(item);
        }
    }
}

void CRemoteViewContentWidget::onItemRectChanged(qulonglong uniqueId, QRectF newRect)
{
    Controller::AController *controller = installedController();
    // While a drag of this canvas runs, its items follow the cursor on the canvas only: the
    // drop's undo step stores where they went, and a cancelled drag stores nothing.
    if (!controller || m_drag)
        return;
    const QVariant id = QVariant::fromValue<qulonglong>(uniqueId);
    CRemoteControlRecord record(DataModel::VM_ParentId);
    record.setUniqueId(id);
    if (controller->getRecord(&record)) {
        DataModel::CViewPropertiesRecord view(DataModel::VM_Type);
        view.setUniqueId(QVariant::fromValue<qulonglong>(record.viewId()));
        if (controller->getRecord(&view))
            record.setProcessModifyProject(view.viewType() != DataModel::VT_LargeEqView);
    }
    record.setValidMembers(0);
    record.setGeometry(newRect);
    controller->setRecord(id, &record, nullptr, nullptr, true);
}

void CRemoteViewContentWidget::connectItemSignals(QObject *item, bool connect)
{
    if (!item)
        return;
    CRemoteItemView::connectItemSignals(item, connect);
    struct CanvasSignal
    {
        const char *signal;
        const char *slot;
        Qt::ConnectionType type;
    };
    // A drag runs inside the request (the item reads the action), so it is a direct call.
    static const CanvasSignal canvasSignals[] = {
        { SIGNAL(rectChanged(qulonglong,QRectF)), SLOT(onItemRectChanged(qulonglong,QRectF)), Qt::AutoConnection },
        { SIGNAL(dragRequest(QPointF,Qt::DropAction*)), SLOT(onDragRequest(QPointF,Qt::DropAction*)),
          Qt::DirectConnection },
    };
    for (const CanvasSignal &row : canvasSignals) {
        if (item->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(row.signal + 1).constData()) < 0)
            continue;
        if (connect)
            QObject::connect(item, row.signal, this, row.slot, Qt::ConnectionType(row.type | Qt::UniqueConnection));
        else
            QObject::disconnect(item, row.signal, this, row.slot);
    }
}

// ---- Target checks -----------------------------------------------------------------------------

bool CRemoteViewContentWidget::keyExists(const CKey *key, RemoteControlType type) const
{
    Controller::AController *controller = installedController();
    if (!key || !key->isValid() || !controller)
        return false;
    switch (key->type()) {
    case KeyType::DeviceChannel:
    case KeyType::DeviceProperty:
        if (type == Gui::RCT_Channel) {
            DataModel::CDeviceChannelRecord channel;
            channel.setUniqueId(CDeviceChannelKey(key->deviceId(), key->channelNumber()).toString());
            return controller->getRecord(&channel);
        }
        [[fallthrough]];
    case KeyType::Group:
    case KeyType::GroupProperty: {
        Controller::CRemoteManager *remote = controller->remoteManager();
        CKey copy(*key);
        return remote && remote->isPropertySupported(&copy, true);
    }
    case KeyType::View: {
        DataModel::CViewPropertiesRecord view(DataModel::VM_Type);
        view.setUniqueId(QVariant::fromValue<qulonglong>(key->viewId()));
        return controller->getRecord(&view);
    }
    case KeyType::Snapshot: {
        DataModel::CSnapshotRecord snapshot(DataModel::VM_Flags);
        snapshot.setUniqueId(QVariant::fromValue<qulonglong>(key->snapshotId()));
        return controller->getRecord(&snapshot);
    }
    default:
        return false;
    }
}

} // namespace P7742::GUI::Views::RemoteView
