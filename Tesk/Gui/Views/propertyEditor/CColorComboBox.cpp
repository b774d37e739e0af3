// The colour combo box: its own painting, the current colour over the field, the mark.
#include "CColorComboBox.h"

#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace P7742::GUI {

CColorComboBox::CColorComboBox(QWidget *parent)
    : QComboBox(parent)
    , CStateIcon(this)
{
}

void CColorComboBox::paintEvent(QPaintEvent *e)
{
    QComboBox::paintEvent(e);
    QPainter painter(this);
    const QColor colour = qvariant_cast<QColor>(itemData(currentIndex(), Qt::DisplayRole));
    painter.fillRect(QRect(QPoint(2, 2), QPoint(width() - 28, height() - 3)), colour);
    // Beside the arrow, which stays in sight.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    paintDifferentValuesMark(painter, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
                             isEnabled());
}

} // namespace P7742::GUI
