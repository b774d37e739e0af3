// The home-view column's scrolling body.
#include "CHeaderColumnViewBody.h"

namespace P7742::GUI::Views::HomeView {

CHeaderColumnViewBody::CHeaderColumnViewBody(QWidget *parent)
    : QScrollArea(parent)
{
    setupBody();
}

void CHeaderColumnViewBody::setupBody()
{
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameStyle(0);
}

} // namespace P7742::GUI::Views::HomeView
