// Item data: work mode, enabling, selection with its tracker, the state image and geometry.
#include "controlData.h"

#include "CQuorvelStyle.h"
#include "graphicsItemList.h"
#include "graphicsSelectionTracker.h"
#include "graphicsSignalImage.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace quorvel::Gui::Graphics::Items {

namespace {

struct StateIcon
{
    StateFlag flag;
    const char *path;
};

// The state bits that the image shows, in the order their icons are collected.
constexpr StateIcon stateIcons[] = {
    { SF_DifferentValues, ":quorvel/signalIcons/images/ic_status_differentValues_15x15.png" },
    { SF_NotRead, ":quorvel/signalIcons/images/ic_status_waiting_15x15.png" },
    { SF_TimeOut, ":quorvel/signalIcons/images/ic_status_timeOut_15x15.png" },
    { SF_Conflicted, ":quorvel/icons/images/ic_status_conflicted_15x15.png" },
    { SF_Unassigned, ":quorvel/icons/images/ic_status_unassigned_15x15.png" },
    { SF_Critical, ":quorvel/icons/images/ic_status_critical_15x15.png" },
    { SF_Warning, ":quorvel/icons/images/ic_status_warning_15x15.png" },
    { SF_Question, ":quorvel/icons/images/ic_status_question_15x15.png" },
    { SF_Information, ":quorvel/icons/images/ic_status_information_15x15.png" },
};

// Each icon is loaded once per colour mode (the path differs by mode) and screen resolution.
QImage stateIcon(const char *path)
{
    static QHash<QString, QImage> cache;
    const QString resolved = CQuorvelStyle::resourcePath(QLatin1String(path));
    const QString key = resolved + QLatin1Char('@') + QString::number(qGuiApp->devicePixelRatio());
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, CQuorvelStyle::screenImage(resolved));
    return *it;
}

} // namespace

bool CControlData::usable() const
{
    return m_controlFlags.testFlag(CF_Enabled) && !m_controlFlags.testFlag(CF_Conflicted) &&
        !m_controlFlags.testFlag(CF_Locked);
}

void CControlData::setWorkMode(WorkMode mode)
{
    setInternalFlag(IF_InWorkMode, true);
    if (QGraphicsItem *item = graphicsItem()) {
        if (mode == WM_Operate)
            item->setEnabled(usable());
        else if (mode == WM_Edit && !usable())
            item->setEnabled(true);
    }
    if (m_signalImage)
        m_signalImage->setVisible(mode == WM_Operate);
    m_workMode = mode;
    if (m_subItems)
        m_subItems->setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, false);
}

void CControlData::setUsabilityFlag(ControlFlag flag, bool on, void (CControlData::*same)(bool))
{
    if (m_controlFlags.testFlag(flag) == on)
        return;
    m_controlFlags.setFlag(flag, on);
    forEachSubItem([same, on](CControlData *sub) { (sub->*same)(on); });
    if (QGraphicsItem *item = graphicsItem())
        item->setEnabled(m_workMode == WM_Edit || usable());
}

void CControlData::setItemEnabled(bool on)
{
    setUsabilityFlag(CF_Enabled, on, &CControlData::setItemEnabled);
}

void CControlData::setItemConflicted(bool on)
{
    setUsabilityFlag(CF_Conflicted, on, &CControlData::setItemConflicted);
}

void CControlData::setItemLocked(bool on)
{
    setUsabilityFlag(CF_Locked, on, &CControlData::setItemLocked);
}

void CControlData::setVisible(bool visible)
{
    m_controlFlags.setFlag(CF_Visible, visible);
    if (QGraphicsItem *item = graphicsItem())
        item->setVisible(visible);
}

void CControlData::enableExternalDrag(bool on)
{
    setInternalFlag(IF_ExternalDrag, on);
    if (QGraphicsItem *item = graphicsItem())
        item->setFlag(QGraphicsItem::ItemIsMovable, !on && m_workMode == WM_Edit);
}

void CControlData::setState(StateFlags state)
{
    if (state == m_state)
        return;
    m_state = state;
    updateSignalImage();
}

void CControlData::updateSignalImage()
{
    QList<QImage> icons;
    for (const StateIcon &icon : stateIcons)
        if (m_state.testFlag(icon.flag))
            icons.append(stateIcon(icon.path));
    const int n = icons.size();
    // In layout pixels; the image has the icons' device pixel ratio.
    const qreal ratio = n ? icons.first().devicePixelRatio() : 1.0;
    const int w0 = n ? qRound(icons.first().width() / ratio) : 0;
    const int h0 = n ? qRound(icons.first().height() / ratio) : 0;
    const int width = n ? w0 + 3 * (n - 1) : 0;
    if (n == 0 || h0 <= 0 || width <= 0) {
        deleteSignalImage();
        return;
    }
    QImage image(qRound(width * ratio), qRound(h0 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        for (int i = 0; i < n; ++i)
            painter.drawImage(width - w0 - 3 * i, 0, icons[i]);
    }
    setSignalImage(QPixmap::fromImage(image));
}

void CControlData::setSignalImage(const QPixmap &pixmap)
{
    if (m_signalImage)
        m_signalImage->setPixmap(pixmap);
    else
        m_signalImage = new CGraphicsSignalImage(pixmap, graphicsItem());
    m_signalImage->setVisible(m_workMode == WM_Operate);
}

void CControlData::deleteSignalImage()
{
    delete m_signalImage;
    m_signalImage = nullptr;
}

QPointF CControlData::calculateSignalImagePosition(const QSizeF &size) const
{
    const QRectF r = subItemRect(SUR_Control);
    const qreal x = QApplication::layoutDirection() == Qt::RightToLeft
        ? r.left()
        : qMax(r.left(), r.right() - size.width());
    return QPointF(x, r.top());
}

bool CControlData::showTracker()
{
    if (!m_selectionTracker) {
        m_selectionTracker.reset(createSelectionTracker());
        if (!m_selectionTracker)
            return false;
    }
    updateSelectionTrackerColor();
    m_selectionTracker->setVisible(m_workMode == WM_Edit);
    return true;
}

void CControlData::setItemSelected(bool selected)
{
    if (isItemSelected() == selected)
        return;
    setInternalFlag(IF_Selected, selected);
    if (selected)
        showTracker();
    else if (m_selectionTracker)
        m_selectionTracker->setVisible(false);
    if (QGraphicsItem *item = graphicsItem())
        item->setSelected(selected);
}

void CControlData::setSelectionVisible(bool visible)
{
    if (visible)
        showTracker();
    else if (m_selectionTracker)
        m_selectionTracker->setVisible(false);
}

void CControlData::clearSelection()
{
    m_selectionTracker.reset();
    setInternalFlag(IF_Selected, false);
}

QVariant CControlData::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case QGraphicsItem::ItemPositionChange:
        onPositionChange(value.toPointF());
        break;
    case QGraphicsItem::ItemSelectedChange:
    case QGraphicsItem::ItemSelectedHasChanged: {
        const bool selected = value.toBool();
        if (topLevelControl(graphicsItem()) != this && selected)
            break;
        if (hasInternalFlag(IF_InWorkMode) && !selected) {
            if (m_selectionTracker)
                m_selectionTracker->setVisible(false);
        } else {
            setItemSelected(selected);
        }
        break;
    }
    default:
        break;
    }
    return value;
}

void CControlData::currentItemChanged(bool current)
{
    if (current)
        m_currentFlags |= 1u;
    else
        m_currentFlags &= ~1u;
    updateSelectionTrackerColor();
}

void CControlData::updateSelectionTrackerColor()
{
    CControlData *outermost = topLevelControl(graphicsItem());
    if (!outermost)
        outermost = this;
    AGraphicsSelectionTracker *tracker = outermost->m_selectionTracker.get();
    if (!tracker)
        return;
    const QPalette palette = QApplication::palette();
    const QPalette::ColorRole role =
        (outermost->m_currentFlags & 1u) ? QPalette::Text : QPalette::Button;
    const QBrush brush = palette.brush(palette.currentColorGroup(), role);
    tracker->setBrush(brush);
    tracker->setPen(QPen(brush.color()));
}

void CControlData::updateSelectionTrackerMoveDirection(TrackerMovingDirections directions)
{
    if (m_selectionTracker)
        m_selectionTracker->updateMoveDirections(directions);
}

void CControlData::onPositionChange(const QPointF &pos)
{
    if (hasInternalFlag(IF_InPositionChange))
        return;
    setInternalFlag(IF_InPositionChange, true);
    const QGraphicsItem *item = graphicsItem();
    setRect(QRectF(pos, item ? item->boundingRect().size() : QSizeF()));
    setInternalFlag(IF_InPositionChange, false);
}

void CControlData::onRectChanged()
{
    if (m_selectionTracker)
        m_selectionTracker->updateHandlePositions();
    if (m_signalImage)
        m_signalImage->positionImage();
}

void CControlData::setMaximumSize(const QSizeF &size)
{
    if (size == m_maximumSize) // fuzzy
        return;
    m_maximumSize = size;
    if (m_selectionTracker)
        m_selectionTracker->m_maximumSize = size;
    onSizeMinMaxChanged();
}

void CControlData::setMinimumSize(const QSizeF &size)
{
    if (size == m_minimumSize) // fuzzy
        return;
    m_minimumSize = size;
    if (m_selectionTracker)
        m_selectionTracker->m_minimumSize = size;
    onSizeMinMaxChanged();
}

void CControlData::updateStyleSettings()
{
    updateSelectionTrackerColor();
    forEachSubItem([](CControlData *sub) { sub->onColorPaletteChanged(); });
}

void CControlData::onColorPaletteChanged()
{
    updateStyleSettings();
}

} // namespace quorvel::Gui::Graphics::Items
