#pragma once

// CColorComboBoxDelegate: the list items of the colour combo box as plain swatches of
// their background colour (no text, no selection).

#include <QItemDelegate>

namespace P7742::GUI {

class CColorComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CColorComboBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace P7742::GUI
