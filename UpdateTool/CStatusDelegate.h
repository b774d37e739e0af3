#pragma once

#include <QItemDelegate>
#include <QPixmap>

namespace quorvel::TovanUpdate {

// Draws the "Status" column: the update state's text and, for states 1 to 3, its icon at a
// fixed place in the cell.
class CStatusDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static constexpr int StatusColumn = 4;
    static constexpr int IconOffset = 115;
    static constexpr int TextIndent = 4;

    explicit CStatusDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QPixmap m_activatedPixmap;
    QPixmap m_criticalPixmap;
    QPixmap m_waitingPixmap;
};

} // namespace quorvel::TovanUpdate
