#pragma once

#include <QItemDelegate>
#include <QPixmap>

class QFontMetrics;

namespace quorvel::TovanUpdate {

// Draws the "Status" column: the update state's text and, for states 1 to 3, its icon after
// the longest of those texts, both measured in the cell's font and the style's text margin.
class CStatusDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static constexpr int StatusColumn = 4;
    static constexpr int IconSize = 16;

    explicit CStatusDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // In the status column, room for the longest state text with its icon.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The space left and right of the text and of the icon, as the style sets it for a cell's
    // text (style null: the application's).
    static int textMargin(const QStyle *style);
    // Where the icon starts from the cell's left edge, in the given font.
    static int iconOffset(const QFontMetrics &metrics, const QStyle *style);
    // The column width that shows every state text whole with its icon.
    static int columnWidth(const QFontMetrics &metrics, const QStyle *style);

private:
    QPixmap m_activatedPixmap;
    QPixmap m_criticalPixmap;
    QPixmap m_waitingPixmap;
};

} // namespace quorvel::TovanUpdate
