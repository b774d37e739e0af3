#include "proxyWidgetData.h"

#include "CQuorvelStyle.h"
#include "graphicsControlLabel.h"
#include "graphicsSelectionTracker.h"
#include "graphicsSignalImage.h"
#include "itemRules.h"
#include "remoteControl/CRemoteActionData.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>

namespace quorvel::Gui::Graphics::Items {

CProxyWidgetData::CProxyWidgetData()
{
    setData(1, 3);
    setFlag(ItemUsesExtendedStyleOption, false);
}

CProxyWidgetData::CProxyWidgetData(RemoteControlType type, quint64 uniqueId,
                                   QGraphicsItem *parent, Qt::WindowFlags flags)
    : QGraphicsProxyWidget(parent, flags)
    , CControlData(type, uniqueId)
{
    setData(1, 3);
    setFlag(ItemUsesExtendedStyleOption, false);
}

CProxyWidgetData &CProxyWidgetData::operator=(const CProxyWidgetData &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    setGeometry(other.geometry());
    setData(1, other.data(1));
    setLabel(other.label(), other.labelAlignment());
    return *this;
}

CProxyWidgetData::~CProxyWidgetData() = default;

void CProxyWidgetData::setGeometry(const QRectF &rect)
{
    setRect(rect);
}

QString CProxyWidgetData::label() const
{
    return ItemRules::labelText(this);
}

Qt::AlignmentFlag CProxyWidgetData::labelAlignment() const
{
    return ItemRules::labelAlignment(this);
}

void CProxyWidgetData::setLabel(const QString &text, Qt::AlignmentFlag alignment)
{
    if (!ItemRules::applyLabel(this, text, alignment))
        return;
    if (const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style()))
        labelItem()->setFont(style->font(colorIndex(CT_LabelFont)));
}

void CProxyWidgetData::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, geometry().size()));
}

void CProxyWidgetData::setRect(const QRectF &rect)
{
    ItemRules::applyRect(this, rect, geometry(), ItemRules::roundedRect(rect), false,
                         [this](const QRectF &r) { QGraphicsProxyWidget::setGeometry(r); });
}

QRectF CProxyWidgetData::subItemRect(SubItemRect which) const
{
    return ItemRules::subItemRect(this, which);
}

AGraphicsSelectionTracker *CProxyWidgetData::createSelectionTracker()
{
    return ItemRules::wireTracker(new CGraphicsSelectionTrackerRect(this, trackerHandles(),
                                                                    trackerMovingDirections(TH_All),
                                                                    Qt::NoPen, 0),
                                  this);
}

void CProxyWidgetData::onColorIndexChanged(ColorType type, int)
{
    if (labelItem() && (type == CT_LabelColor || type == CT_LabelFont) && colorIndex(type) != -1)
        updateStyleSettings();
}

void CProxyWidgetData::beginHostedWorkMode(WorkMode mode, bool hostTakesFocus)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    setData(4, int(mode));
    ItemRules::applyWorkModeFlags(this, this, mode);
    if (hostTakesFocus)
        setFlag(ItemIsFocusable, true);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemSendsScenePositionChanges, true);
}

void CProxyWidgetData::endHostedWorkMode(WorkMode mode)
{
    if (mode == WM_Edit && isItemSelected()) {
        setSelectionVisible(true);
        setSelected(true);
    }
    setInternalFlag(IF_InWorkMode, false);
}

void CProxyWidgetData::onRectChanged()
{
    if (labelItem())
        labelItem()->repositionLabel();
    CControlData::onRectChanged();
}

void CProxyWidgetData::onSizeMinMaxChanged()
{
    QGraphicsLayoutItem::setMinimumSize(CControlData::minimumSize());
    QGraphicsLayoutItem::setMaximumSize(CControlData::maximumSize());
}

void CProxyWidgetData::setMaximumSize(const QSizeF &size)
{
    CControlData::setMaximumSize(size);
}

void CProxyWidgetData::setMinimumSize(const QSizeF &size)
{
    CControlData::setMinimumSize(size);
}

void CProxyWidgetData::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    ItemRules::applyLabelStyle(this);
}

QVariant CProxyWidgetData::itemChange(GraphicsItemChange change, const QVariant &value)
{
    CControlData::itemChange(change, value);
    return QGraphicsProxyWidget::itemChange(change, value);
}

bool CProxyWidgetData::sceneEvent(QEvent *event)
{
    if (ItemRules::swallowedInEditMode(event, workMode()))
        return true;
    return QGraphicsProxyWidget::sceneEvent(event);
}

void CProxyWidgetData::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (workMode() == WM_Operate) {
        QGraphicsProxyWidget::mousePressEvent(event);
    } else {
        if (event->buttons() & Qt::LeftButton)
            setPressPos(event->scenePos());
        QGraphicsItem::mousePressEvent(event);
    }
    event->accept();
}

void CProxyWidgetData::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const bool reached = ItemRules::handleDragStart(
        this, event->scenePos(), event->buttons() & Qt::LeftButton,
        [this](const QPointF &pos, Qt::DropAction *result) { emit dragRequest(pos, result); });
    if (reached)
        QGraphicsItem::mouseMoveEvent(event);
    else
        QGraphicsProxyWidget::mouseMoveEvent(event);
}

void CProxyWidgetData::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (data(4).toInt() != 0)
        QGraphicsProxyWidget::mouseReleaseEvent(event);
    else
        QGraphicsItem::mouseReleaseEvent(event);
}

void CProxyWidgetData::onCursorChanged(int shape)
{
    setCursor(QCursor(Qt::CursorShape(shape)));
}

void CProxyWidgetData::onTrackedRect(QRectF &rect)
{
    emit rectChanged(uniqueId(), rect);
}

void CProxyWidgetData::onTrackingFinished(TrackerHandle handle, QPointF pos)
{
    emit trackingFinished(uniqueId(), handle, pos);
}

void CProxyWidgetData::onTrackingHandle(TrackerHandle handle, TrackerMoveReason reason,
                                        QRectF &rect)
{
    emit trackingHandle(uniqueId(), handle, reason, rect);
}

} // namespace quorvel::Gui::Graphics::Items
