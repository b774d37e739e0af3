#include "Gui/CLogoWidget.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace P7742::GUI {

CLogoWidget::CLogoWidget(QWidget *parent, Qt::WindowFlags flags)
    : CStyleWidget(parent, flags)
{
    m_logo = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    const int m = style()->pixelMetric(QStyle::PM_ButtonMargin);
    layout->setContentsMargins(m, 0, m, 0);
    layout->addWidget(m_logo);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CLogoWidget::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (style && m_logo)
        m_logo->setPixmap(QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(
            QStringLiteral(":quorvel/graphics/images/quorvelLogo_15x15.png"))));
}

} // namespace P7742::GUI
