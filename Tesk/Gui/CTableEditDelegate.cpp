// Editable text cells: the line editor and the edit-field look.
#include "CTableEditDelegate.h"

#include "CDeviceStringValidator.h"

#include <QLineEdit>
#include <QPainter>

namespace P7742::GUI {

CTableEditDelegate::CTableEditDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

QWidget *CTableEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    Q_UNUSED(index)
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new CDeviceStringValidator(edit));
    QPalette palette = option.palette;
    palette.setBrush(QPalette::Dark, option.palette.brush(colorGroup(option), QPalette::Highlight));
    edit->setPalette(palette);
    QMargins margins = edit->textMargins();
    margins.setLeft(margins.left() - 1);
    edit->setTextMargins(margins);
    return edit;
}

void CTableEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void CTableEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, QVariant(edit->text()), Qt::EditRole);
}

void CTableEditDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QRect checkRect;
    const QVariant checkState = index.data(Qt::CheckStateRole);
    if (checkState.isValid())
        checkRect = doCheck(option, option.rect, checkState);
    QRect pixmapRect;
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid())
        pixmapRect = QRect(QPoint(0, 0), option.decorationSize);
    const QString text = replaceNewLine(index.data(Qt::DisplayRole).toString());
    QRect textRect = textRectangle(nullptr, option.rect, option.font, text);
    QStyleOptionViewItem layout = option;
    layout.showDecorationSelected = true; // the editor takes all the room the text may have
    doLayout(layout, &checkRect, &pixmapRect, &textRect, false);
    editor->setGeometry(textRect.adjusted(0, 3, 0, -3));
}

QString CTableEditDelegate::replaceNewLine(const QString &text)
{
    QString replaced = text;
    replaced.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return replaced;
}

void CTableEditDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool clipped = painter->hasClipping();
    const QRegion previousClip = clipped ? painter->clipRegion() : QRegion();
    if (clipped)
        painter->setClipRegion(QRegion(option.rect));
    drawBackground(painter, option, index);
    if (clipped)
        painter->setClipRegion(previousClip);

    const QVariant display = index.data(Qt::DisplayRole);
    if (display.isValid() && !display.isNull()) {
        QStyleOptionViewItem textOption = option;
        textOption.state &= ~QStyle::State_Selected; // the field shows the selection, not the text
        drawDisplay(painter, textOption, textOption.rect, display.toString());
    }
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

void CTableEditDelegate::drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QItemDelegate::drawBackground(painter, option, index);
    const QRect &cell = option.rect;
    const QPalette::ColorGroup group = colorGroup(option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QRect field(QPoint(cell.left() + 1, cell.top() + 4), QPoint(cell.right() - 1, cell.bottom() - 4));
    if ((option.state & QStyle::State_Selected) && enabled)
        painter->fillRect(field, option.palette.color(group, QPalette::Highlight));
    else
        painter->fillRect(field, option.palette.brush(group, QPalette::Shadow));
    const QPen previousPen = painter->pen();
    if (option.state & QStyle::State_HasFocus)
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    else
        painter->setPen(option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Shadow));
    painter->drawRect(QRect(QPoint(cell.left(), cell.top() + 3), QPoint(cell.right() - 1, cell.bottom() - 4)));
    painter->setPen(previousPen);
}

} // namespace P7742::GUI
