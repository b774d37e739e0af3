#include "controlDataWidget.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "graphicsControlLabel.h"
#include "graphicsSelectionTracker.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QStyleOption>

namespace quorvel::Gui::Graphics::Items {

const QString CControlDataWidget::m_typeId = QStringLiteral("CControlDataWidget");

CControlDataWidget::CControlDataWidget() = default;

CControlDataWidget::CControlDataWidget(RemoteControlType type, quint64 uniqueId,
                                       QGraphicsItem *parent, Qt::WindowFlags flags)
    : QGraphicsWidget(parent, flags)
    , CControlData(type, uniqueId)
{
}

CControlDataWidget::~CControlDataWidget()
{
    CGraphicsControlLabel *label = labelItem();
    setLabelItem(nullptr);
    delete label;
}

CControlDataWidget &CControlDataWidget::operator=(const CControlDataWidget &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    setLabel(other.label(), other.labelAlignment());
    return *this;
}

void CControlDataWidget::setGeometry(const QRectF &rect)
{
    setRect(rect);
}

QString CControlDataWidget::label() const
{
    return ItemRules::labelText(this);
}

Qt::AlignmentFlag CControlDataWidget::labelAlignment() const
{
    return ItemRules::labelAlignment(this);
}

void CControlDataWidget::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QString text = label();
    qint16 alignment = qint16(labelAlignment());
    section.field(text).field(alignment);
    if (load && section.ok())
        setLabel(text, ItemRules::storedAlignment(alignment));
}

void CControlDataWidget::setLabel(const QString &text, Qt::AlignmentFlag alignment)
{
    if (!labelItem() && text.isEmpty())
        return;
    if (ItemRules::applyLabel(this, text, alignment))
        updateStyleSettings();
}

QRectF CControlDataWidget::subItemRect(SubItemRect which) const
{
    return ItemRules::subItemRect(this, which);
}

AGraphicsSelectionTracker *CControlDataWidget::createSelectionTracker()
{
    return ItemRules::wireTracker(new CGraphicsSelectionTrackerRect(this, trackerHandles(),
                                                                    trackerMovingDirections(TH_All),
                                                                    Qt::NoPen, 0),
                                  this);
}

void CControlDataWidget::InitStyleOptionFromWidget(QStyleOption *option,
                                                   const QGraphicsWidget *widget)
{
    if (!option || !widget)
        return;
    option->state = QStyle::State_None;
    if (widget->isEnabled())
        option->state |= QStyle::State_Enabled;
    if (widget->hasFocus())
        option->state |= QStyle::State_HasFocus;
    if (widget->testAttribute(Qt::WA_KeyboardFocusChange))
        option->state |= QStyle::State_KeyboardFocusChange;
    if (widget->isUnderMouse())
        option->state |= QStyle::State_MouseOver;
    if (widget->isActiveWindow())
        option->state |= QStyle::State_Active;
    if (widget->isWindow())
        option->state |= QStyle::State_Window;
    option->direction = widget->layoutDirection();
    option->rect = QRect(QPoint(), widget->size().toSize());
    option->palette = widget->palette();
    option->fontMetrics = QFontMetrics(widget->font());
    option->styleObject = const_cast<QGraphicsWidget *>(widget);
}

CQuorvelStyle *CControlDataWidget::quorvelStyle()
{
    return qobject_cast<CQuorvelStyle *>(QApplication::style());
}

void CControlDataWidget::onColorIndexChanged(ColorType type, int previousIndex)
{
    Q_UNUSED(previousIndex)
    if (type == CT_LabelColor)
        applyLabelColor();
}

void CControlDataWidget::applyLabelColor()
{
    CQuorvelStyle *style = quorvelStyle();
    if (!labelItem() || !style || colorIndex(CT_LabelColor) == -1)
        return;
    labelItem()->setColor(style->colorPalette()->colorPair(colorIndex(CT_LabelColor)).fillColor());
}

void CControlDataWidget::onRectChanged()
{
    CControlData::onRectChanged();
    if (labelItem())
        labelItem()->repositionLabel();
}

void CControlDataWidget::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    ItemRules::applyLabelStyle(this);
    // The label in the colour of the item's label-colour index, whether the label came before
    // or after the index (a new item's label comes after it, a loaded item's before).
    applyLabelColor();
}

void CControlDataWidget::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    ItemRules::handleDragStart(
        this, event->scenePos(), event->buttons() & Qt::LeftButton,
        [this](const QPointF &pos, Qt::DropAction *result) { emit dragRequest(pos, result); });
    QGraphicsItem::mouseMoveEvent(event);
}

void CControlDataWidget::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (workMode() == WM_Edit && (event->buttons() & Qt::LeftButton))
        setPressPos(event->scenePos());
    QGraphicsItem::mousePressEvent(event);
    event->accept();
}

void CControlDataWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

QVariant CControlDataWidget::itemChange(GraphicsItemChange change, const QVariant &value)
{
    CControlData::itemChange(change, value);
    return QGraphicsWidget::itemChange(change, value);
}

bool CControlDataWidget::sceneEvent(QEvent *event)
{
    if (ItemRules::swallowedInEditMode(event, workMode()))
        return true;
    return QGraphicsWidget::sceneEvent(event);
}

void CControlDataWidget::applyGeometry(const QRectF &request, const QRectF &applied, bool force)
{
    ItemRules::applyRect(this, request, geometry(), applied, force,
                         [this](const QRectF &r) { QGraphicsWidget::setGeometry(r); });
}

void CControlDataWidget::applyWidgetWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    setData(4, int(mode));
    ItemRules::applyWorkModeFlags(this, this, mode);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemSendsScenePositionChanges, true);
    if (mode == WM_Edit && isItemSelected() && topLevelControl(this) == this) {
        setSelectionVisible(true);
        setSelected(true);
    }
    setInternalFlag(IF_InWorkMode, false);
}

void CControlDataWidget::onTrackedRect(QRectF &rect)
{
    emit rectChanged(uniqueId(), rect);
}

void CControlDataWidget::onTrackingHandle(TrackerHandle handle, TrackerMoveReason reason,
                                          QRectF &rect)
{
    emit trackingHandle(uniqueId(), handle, reason, rect);
}

void CControlDataWidget::onTrackingFinished(TrackerHandle handle, QPointF pos)
{
    emit trackingFinished(uniqueId(), handle, pos);
}

} // namespace quorvel::Gui::Graphics::Items
