// The box page's separator line.
#include "CSolidHLineWdgt.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QPainter>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

CSolidHLineWdgt::CSolidHLineWdgt(QWidget *parent)
    : CStyleWidget(parent)
{
    setFixedHeight(1);
}

void CSolidHLineWdgt::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    auto *quorvel = style ? style : qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (quorvel)
        m_color = quorvel->colorOutline();
    update();
}

void CSolidHLineWdgt::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
