// The Info column's delegate.
#include "CInfoButtonDelegate.h"

#include "CInfoButtonEditor.h"

#include <QPushButton>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

CInfoButtonDelegate::CInfoButtonDelegate(bool horizontalGridLine, QObject *parent, const QString &toolTip)
    : CTabItemDelegate(horizontalGridLine, parent)
    , m_toolTip(toolTip)
{
}

CInfoButtonDelegate::~CInfoButtonDelegate() = default;

void CInfoButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    drawCellBackground(painter, option, index);
}

QWidget *CInfoButtonDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CInfoButtonEditor(parent, m_toolTip);
    editor->setModelIndex(index);
    const_cast<CInfoButtonDelegate *>(this)->onCreateEditor(editor);
    return editor;
}

void CInfoButtonDelegate::drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    CTabItemDelegate::drawBackground(painter, option, index);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
