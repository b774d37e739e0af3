// The firmware tab's bar.
#include "CFirmwareTabBar.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::FirmwareTab {

CFirmwareTabBar::CFirmwareTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_update(new QPushButton(this))
    , m_label(new QLabel(this))
    , m_webSearch(new quorvel::Gui::CPushButton(tr("Check for updates"), -1, this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    m_update->setMinimumSize(150, 20);
    m_update->setMaximumWidth(200);
    m_label->setMinimumWidth(80);
    m_label->setContentsMargins(1, 0, 1, 0);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_label->setFont(style->font(11));
    m_webSearch->setMaximumWidth(200);
    layout->addWidget(m_update, 4);
    layout->addStretch(1);
    layout->addWidget(m_label);
    layout->addStretch(1);
    layout->addWidget(m_webSearch, 3);
    setLayout(layout);
    retranslateUI();
    connect(m_update, &QPushButton::clicked, this, &CFirmwareTabBar::updateButtonClicked);
    connect(m_webSearch, &QPushButton::clicked, this, &CFirmwareTabBar::webSearchButtonClicked);
}

CFirmwareTabBar::~CFirmwareTabBar() = default;

void CFirmwareTabBar::retranslateUI()
{
    m_webSearch->setToolTip(tr("Check for updated firmware versions on the internet."));
}

void CFirmwareTabBar::enableDeviceUpdate(bool enable)
{
    m_update->setEnabled(enable);
}

void CFirmwareTabBar::enableWebSearch(bool enable)
{
    m_webSearch->setEnabled(enable);
}

void CFirmwareTabBar::onWebSearchStateChanged(bool animate)
{
    m_webSearch->setLoadingArrowVisible(animate);
    if (animate) {
        m_webSearch->setCheckable(true);
        m_webSearch->setChecked(true);
    } else {
        m_webSearch->setChecked(false);
        m_webSearch->setCheckable(false);
    }
}

void CFirmwareTabBar::onFwTypeChanged(FirmwareType oldFw, FirmwareType newFw)
{
    Q_UNUSED(oldFw)
    if (newFw == FT_Amplifier) {
        m_update->setText(tr("Update amplifier"));
        m_update->setToolTip(tr("Update the selected amplifiers to the selected firmware."));
        m_label->setText(tr("Amplifier firmware"));
    } else {
        m_update->setText(tr("Update device"));
        m_label->clear();
    }
}

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
