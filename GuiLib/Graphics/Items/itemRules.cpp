#include "itemRules.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "controlData.h"
#include "graphicsControlLabel.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsItem>

#include <cmath>

namespace quorvel::Gui::Graphics::Items::ItemRules {

bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= qMin(std::abs(a), std::abs(b));
}

bool fuzzyEqual(const QRectF &a, const QRectF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) &&
        fuzzyEqual(a.width(), b.width()) && fuzzyEqual(a.height(), b.height());
}

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

QRectF roundedRect(const QRectF &rect)
{
    return QRectF(roundHalfUp(rect.x()), roundHalfUp(rect.y()), roundHalfUp(rect.width()),
                  roundHalfUp(rect.height()));
}

void applyWorkModeFlags(QGraphicsItem *item, const CControlData *data, WorkMode mode)
{
    if (!item || !data)
        return;
    const bool editTopLevel = mode == WM_Edit && CControlData::topLevelControl(item) == data;
    item->setFlag(QGraphicsItem::ItemIsSelectable, editTopLevel);
    item->setFlag(QGraphicsItem::ItemIsFocusable, editTopLevel);
    item->setFlag(QGraphicsItem::ItemIsMovable, editTopLevel && !data->externalDragEnabled());
}

bool swallowedInEditMode(const QEvent *event, WorkMode mode)
{
    if (mode != WM_Edit || !event)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::GraphicsSceneMouseDoubleClick:
        return true;
    default:
        return false;
    }
}

bool dragStartReached(const CControlData *data, const QPointF &scenePos, bool leftButtonDown)
{
    if (!data || data->workMode() != WM_Edit || !leftButtonDown || data->pressPos().isNull())
        return false;
    const QPointF d = scenePos - data->pressPos();
    return std::abs(d.x()) + std::abs(d.y()) >= QApplication::startDragDistance();
}

QString labelText(const CControlData *data)
{
    return data->labelItem() ? data->labelItem()->text() : QString();
}

Qt::AlignmentFlag labelAlignment(const CControlData *data)
{
    return data->labelItem() ? Qt::AlignmentFlag(data->labelItem()->alignment())
                             : Qt::AlignBottom;
}

Qt::AlignmentFlag storedAlignment(int value)
{
    constexpr int flags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    return (value & ~flags) == 0 ? Qt::AlignmentFlag(value) : Qt::AlignBottom;
}

bool applyLabel(CControlData *data, const QString &text, Qt::AlignmentFlag alignment)
{
    CGraphicsControlLabel *label = data->labelItem();
    if (text.isEmpty()) {
        data->setLabelItem(nullptr);
        delete label;
        return false;
    }
    if (!label) {
        label = new CGraphicsControlLabel(text, data->graphicsItem());
        data->setLabelItem(label);
    }
    label->setAlignment(alignment);
    label->setText(text);
    return true;
}

void applyLabelStyle(CControlData *data)
{
    const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style());
    CGraphicsControlLabel *label = data->labelItem();
    if (!label || !style)
        return;
    if (data->colorIndex(CControlData::CT_LabelColor) != -1)
        label->setColor(style->colorPalette()->fontColor(0));
    const int font = data->colorIndex(CControlData::CT_LabelFont);
    if (font != -1)
        label->setFont(style->font(font));
}

QRectF subItemRect(const CControlData *data, SubItemRect which)
{
    const QGraphicsItem *item = data->graphicsItem();
    const CGraphicsControlLabel *label = data->labelItem();
    if (!item)
        return QRectF();
    switch (which) {
    case SUR_All:
        return label ? label->mapRectToParent(label->boundingRect()) | item->boundingRect()
                     : item->boundingRect();
    case SUR_Control:
        return item->boundingRect();
    case SUR_Label:
        return label ? QRectF(label->pos(), label->boundingRect().size()) : QRectF();
    default:
        return QRectF();
    }
}

TrackerMovingDirections widthOnlyDirections(TrackerHandle handle)
{
    switch (handle) {
    case TH_Top:
    case TH_Bottom:
    case TH_Move:
        return TMD_None;
    default:
        return TMD_Horizontal;
    }
}

QSizeF lineSizeHint(Qt::SizeHint which, const QSizeF &constraint, double minimumWidth,
                    const char *className)
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(minimumWidth, 24);
    case Qt::PreferredSize:
        return QSizeF(100, 24);
    case Qt::MaximumSize:
        return QSizeF(16777215, 24);
    default:
        qWarning("%s::sizeHint(): Don't know how to handle the value of 'which' %d", className,
                 int(which));
        return constraint;
    }
}

} // namespace quorvel::Gui::Graphics::Items::ItemRules
