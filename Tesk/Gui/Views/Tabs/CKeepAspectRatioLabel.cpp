// A picture label keeping its pixmap's aspect ratio.
#include "CKeepAspectRatioLabel.h"

#include <QResizeEvent>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

CKeepAspectRatioLabel::CKeepAspectRatioLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CKeepAspectRatioLabel::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    showScaled();
}

void CKeepAspectRatioLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    m_target = QSize(event->size().height(), event->size().height());
    showScaled();
}

void CKeepAspectRatioLabel::showScaled()
{
    if (m_pixmap.isNull() || !m_target.isValid() || m_target.isEmpty()) {
        QLabel::setPixmap(m_pixmap);
        return;
    }
    QLabel::setPixmap(m_pixmap.scaled(m_target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
