// The service ports tab's bar: the count label.
#include "CServicePortsTabBar.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

CServicePortsTabBar::CServicePortsTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_countLabel(new QLabel(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_countLabel->setFont(style->font(11));
    m_countLabel->setMinimumWidth(60);
    m_countLabel->setContentsMargins(1, 0, 1, 0);
    layout->addWidget(m_countLabel);
    setLayout(layout);
}

CServicePortsTabBar::~CServicePortsTabBar() = default;

void CServicePortsTabBar::setDetectedPortsCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countLabel->setText(count == 1 ? tr("1 port detected") : tr("%1 ports detected").arg(count));
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
