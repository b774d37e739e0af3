#include "CProgressBarDelegate.h"

#include <QApplication>
#include <QStyleOptionProgressBar>

namespace quorvel::TovanUpdate {

CProgressBarDelegate::CProgressBarDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void CProgressBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    if (index.column() != ProgressColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int progress = index.data(Qt::DisplayRole).toInt();
    QStyleOptionProgressBar bar;
    bar.rect = option.rect;
    bar.state = option.state;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = progress;
    bar.text = QString::number(progress) + QLatin1Char('%');
    bar.textVisible = true;
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter, nullptr);
}

} // namespace quorvel::TovanUpdate
