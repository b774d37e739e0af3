// The "Noise" column's delegate.
#include "CPlayNoiseButtonDelegate.h"

#include "ANoiseGenChannelTableModel.h"
#include "CPlayNoiseButtonEditor.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QPainter>

namespace P7742::GUI::Views::ChannelTable {

CPlayNoiseButtonDelegate::CPlayNoiseButtonDelegate(bool drawGridLine, QObject *parent)
    : CTabItemDelegate(drawGridLine, parent)
{
}

CPlayNoiseButtonDelegate::~CPlayNoiseButtonDelegate() = default;

void CPlayNoiseButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    const auto *model = qobject_cast<const ANoiseGenChannelTableModel *>(index.model());
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if ((option.state & QStyle::State_Selected) && model && model->isRowMarked(index.row()) && style) {
        const QBrush attention = style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level1);
        copy.palette.setBrush(QPalette::All, QPalette::Highlight, attention);
        copy.palette.setBrush(QPalette::All, QPalette::Mid, attention);
    }
    drawBackground(painter, copy, index);
}

void CPlayNoiseButtonDelegate::drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    CTabItemDelegate::drawBackground(painter, option, index);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

QWidget *CPlayNoiseButtonDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CPlayNoiseButtonEditor(parent);
    editor->setModelIndex(index);
    const_cast<CPlayNoiseButtonDelegate *>(this)->onCreateEditor(editor);
    return editor;
}

void CPlayNoiseButtonDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    Q_UNUSED(editor)
    Q_UNUSED(model)
    Q_UNUSED(index)
}

} // namespace P7742::GUI::Views::ChannelTable
