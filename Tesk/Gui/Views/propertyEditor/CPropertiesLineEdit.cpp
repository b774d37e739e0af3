// The properties dock's line edit: its own painting, then the mark.
#include "CPropertiesLineEdit.h"

#include <QPainter>

namespace P7742::GUI {

CPropertiesLineEdit::CPropertiesLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , CStateIcon(this)
{
}

void CPropertiesLineEdit::paintEvent(QPaintEvent *e)
{
    QLineEdit::paintEvent(e);
    QPainter painter(this);
    paintDifferentValuesMark(painter, rect(), isEnabled());
}

} // namespace P7742::GUI
