#include "Gui/CAppInfoWidget.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace P7742::GUI {

namespace {

void useFont(QLabel *label, const quorvel::Gui::CFont &font)
{
    QPalette palette = label->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, font.color());
    label->setFont(font);
    label->setPalette(palette);
}

} // namespace

CAppInfoWidget::CAppInfoWidget(QWidget *parent, Qt::WindowFlags flags)
    : CStyleWidget(parent, flags)
{
    m_name = new QLabel(QGuiApplication::applicationDisplayName(), this);
    m_version = new QLabel(QCoreApplication::applicationVersion(), this);
    auto *layout = new QVBoxLayout(this);
    const int m = style()->pixelMetric(QStyle::PM_ButtonMargin);
    layout->setContentsMargins(m, 0, m, 0);
    layout->setSpacing(0);
    layout->addSpacing(1);
    layout->addWidget(m_name);
    layout->addWidget(m_version);
    layout->addSpacing(1);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CAppInfoWidget::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (style == nullptr || m_name == nullptr)
        return;
    useFont(m_name, style->font(15));
    useFont(m_version, style->font(14));
}

} // namespace P7742::GUI
