// The tab bar: the Button role, painted whole.
#include "Gui/Views/CTabBar.h"

#include <QPainter>
#include <QPushButton>

namespace P7742::GUI::Views {

CTabBar::CTabBar(QWidget *parent)
    : CStyleWidget(parent)
{
    setBackgroundRole(QPalette::Button);
}

void CTabBar::keepTextWhole(QPushButton *button)
{
    button->ensurePolished();
    const int need = button->sizeHint().width();
    button->setMinimumWidth(need);
    button->setMaximumWidth(qMax(button->maximumWidth(), need));
}

void CTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Button));
}

} // namespace P7742::GUI::Views
