// Colour swatches in the colour combo box's list.
#include "CColorComboBoxDelegate.h"

#include <QColor>
#include <QPainter>

namespace P7742::GUI {

CColorComboBoxDelegate::CColorComboBoxDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void CColorComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    painter->fillRect(option.rect.adjusted(2, 2, -2, -2), qvariant_cast<QColor>(index.data(Qt::BackgroundRole)));
}

} // namespace P7742::GUI
