// The properties dock's combo box: the style's combo box and label, then the mark.
#include "CPropertiesComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace P7742::GUI {

CPropertiesComboBox::CPropertiesComboBox(QWidget *parent)
    : QComboBox(parent)
    , CStateIcon(this)
{
}

void CPropertiesComboBox::paintEvent(QPaintEvent *e)
{
    Q_UNUSED(e)
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    // Beside the arrow, which stays in sight.
    paintDifferentValuesMark(painter,
                             style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
                             option.state.testFlag(QStyle::State_Enabled));
}

} // namespace P7742::GUI
