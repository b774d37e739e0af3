// The channel drag views' press, move, start rules and drag.
#include "AChannelDragView.h"

#include "ChannelDragRules.h"

#include "Controller/P7742Globals.h"
#include "Gui/recordModel/ARecordModel.h"

#include <QApplication>
#include <QDrag>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>

namespace P7742::GUI::Views::ChannelTable {

AChannelDragView::AChannelDragView(QWidget *parent)
    : CChannelTableView(parent)
{
}

void AChannelDragView::mousePressEvent(QMouseEvent *event)
{
    if (channelDragPress(appOpMode, event->buttons()))
        m_pressPosition = event->pos();
    CChannelTableView::mousePressEvent(event);
}

void AChannelDragView::mouseMoveEvent(QMouseEvent *event)
{
    if (channelDragMove(appOpMode, event->buttons(), m_pressPosition, event->pos(), QApplication::startDragDistance()))
        startDrag();
}

QStringList AChannelDragView::draggableKeys(bool busy) const
{
    if (busy || !channelDragAllowed(appOpMode, currentActiveViewState()))
        return QStringList();
    const auto *records = qobject_cast<const ARecordModel *>(model());
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    QStringList keys;
    if (!records)
        return keys;
    for (const QModelIndex &row : rows)
        keys << records->uniqueId(row.row());
    return keys;
}

void AChannelDragView::runDrag(QMimeData *data)
{
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
}

} // namespace P7742::GUI::Views::ChannelTable
