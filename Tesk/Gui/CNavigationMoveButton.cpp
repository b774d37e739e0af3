#include "Gui/CNavigationMoveButton.h"

#include "CPushButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace P7742::GUI {

CNavigationMoveButton::CNavigationMoveButton(QWidget *parent)
    : CActionPushButton(parent)
{
    quorvel::Gui::CPushButton probe;
    QApplication::style()->polish(&probe);
    const int side = probe.minimumHeight();
    m_size = QSize(side, side);
}

void CNavigationMoveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Current, QPalette::Window));
    const QPixmap pixmap = icon().pixmap(m_size, QIcon::Normal, QIcon::Off);
    const QSize shown = pixmap.size() / pixmap.devicePixelRatio();
    painter.drawPixmap(width() / 2 - shown.width() / 2, height() / 2 - shown.height() / 2, pixmap);
}

} // namespace P7742::GUI
