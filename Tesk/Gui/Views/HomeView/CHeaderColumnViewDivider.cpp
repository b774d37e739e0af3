// The home-view column's divider line.
#include "CHeaderColumnViewDivider.h"

#include <QPainter>

namespace P7742::GUI::Views::HomeView {

CHeaderColumnViewDivider::CHeaderColumnViewDivider(QWidget *parent)
    : QWidget(parent)
{
    setupDivider();
}

void CHeaderColumnViewDivider::setupDivider()
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CHeaderColumnViewDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Mid));
}

} // namespace P7742::GUI::Views::HomeView
