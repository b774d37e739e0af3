// The tables' default delegate: grid line, row height, editor register.
#include "CTabItemDelegate.h"

#include "CDelegateEditor.h"

#include <QPainter>

namespace P7742::GUI {

CTabItemDelegate::CTabItemDelegate(bool horizontalGridLine, QObject *parent)
    : QItemDelegate(parent)
    , m_horizontalGridLine(horizontalGridLine)
{
}

QPalette::ColorGroup CTabItemDelegate::colorGroup(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

void CTabItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::paint(painter, option, index);
    if (m_horizontalGridLine)
        drawHorizontalGridLine(painter, option, index);
}

QSize CTabItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QItemDelegate::sizeHint(option, index);
    hint.setHeight(qMax(hint.height(), MinimumRowHeight));
    return hint;
}

void CTabItemDelegate::drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                      const QPixmap &pixmap) const
{
    if (pixmap.isNull() || !rect.isValid())
        return;
    const QSize onScreen = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    const QPoint at = QStyle::alignedRect(option.direction, option.decorationAlignment, onScreen, rect).topLeft();
    if (option.state.testFlag(QStyle::State_Selected))
        painter->drawPixmap(at, selectedPixmap(pixmap, option.palette, option.state.testFlag(QStyle::State_Enabled)));
    else
        painter->drawPixmap(at, pixmap);
}

QWidget *CTabItemDelegate::editorAt(const QModelIndex &index) const
{
    return m_editors.value(QPersistentModelIndex(index)).data();
}

void CTabItemDelegate::removeEditor(const QModelIndex &index)
{
    m_editors.remove(QPersistentModelIndex(index));
}

void CTabItemDelegate::onCreateEditor(CDelegateEditor *editor)
{
    if (!editor)
        return;
    m_editors.insert(editor->modelIndex(), editor);
}

void CTabItemDelegate::drawHorizontalGridLine(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    Q_UNUSED(index)
    const QRect &cell = option.rect;
    const bool clipped = painter->hasClipping();
    const QRegion previousClip = clipped ? painter->clipRegion() : QRegion();
    if (clipped)
        painter->setClipRegion(QRegion(cell.left(), cell.bottom(), cell.width(), 1));
    const QPen previousPen = painter->pen();
    painter->setPen(QPen(option.palette.brush(colorGroup(option), QPalette::Shadow), 1, Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->setPen(previousPen);
    if (clipped)
        painter->setClipRegion(previousClip);
}

} // namespace P7742::GUI
