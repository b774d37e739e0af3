// The box page's bar.
#include "CInterfacesPropertiesOstraTabBar.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

CInterfacesPropertiesOstraTabBar::CInterfacesPropertiesOstraTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_reload(new QPushButton(this))
    , m_progress(new QProgressBar(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_progress->setRange(0, 100);
    m_progress->hide();
    layout->addWidget(m_reload, 2, Qt::AlignLeft);
    layout->addWidget(m_progress, 5, Qt::AlignRight);
    setLayout(layout);
    retranslateUI();
    connect(m_reload, &QPushButton::clicked, this, &CInterfacesPropertiesOstraTabBar::reload);
}

void CInterfacesPropertiesOstraTabBar::retranslateUI()
{
    m_reload->setText(tr("Reload"));
    m_reload->setToolTip(tr("Reload data of the selected Ostra."));
}

void CInterfacesPropertiesOstraTabBar::enableProgress(bool enable)
{
    m_progress->setVisible(enable);
}

void CInterfacesPropertiesOstraTabBar::enableReload(bool enable)
{
    m_reload->setEnabled(enable);
}

int CInterfacesPropertiesOstraTabBar::loadProgress() const
{
    return m_progress ? m_progress->value() : -1;
}

void CInterfacesPropertiesOstraTabBar::setLoadProgress(int percent)
{
    m_progress->setValue(percent);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
