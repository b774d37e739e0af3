// The "Active" column's delegate.
#include "CConnectButtonDelegate.h"

#include "CConnectButtonEditor.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

CConnectButtonDelegate::CConnectButtonDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

void CConnectButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    drawBackground(painter, option, index);
}

void CConnectButtonDelegate::drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    CTabItemDelegate::drawBackground(painter, option, index);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

QWidget *CConnectButtonDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CConnectButtonEditor(parent);
    editor->setModelIndex(index);
    const_cast<CConnectButtonDelegate *>(this)->onCreateEditor(editor);
    return editor;
}

void CConnectButtonDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    Q_UNUSED(editor)
    Q_UNUSED(model)
    Q_UNUSED(index)
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
