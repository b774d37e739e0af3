// The tab bar: the Button role, painted whole.
#include "Gui/Views/CTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace P7742::GUI::Views {

CTabBar::CTabBar(QWidget *parent)
    : CStyleWidget(parent)
{
    setBackgroundRole(QPalette::Button);
    updateOpaque();
}

void CTabBar::updateOpaque()
{
    const QPalette &colours = palette();
    bool opaque = true;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        opaque = opaque && colours.brush(group, QPalette::Button).isOpaque();
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void CTabBar::changeEvent(QEvent *event)
{
    CStyleWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateOpaque();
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
