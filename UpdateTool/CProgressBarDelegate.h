#pragma once

#include <QStyledItemDelegate>

namespace quorvel::TovanUpdate {

// Draws the "Progress" column as a progress bar with its percentage.
class CProgressBarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ProgressColumn = 5;

    explicit CProgressBarDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace quorvel::TovanUpdate
