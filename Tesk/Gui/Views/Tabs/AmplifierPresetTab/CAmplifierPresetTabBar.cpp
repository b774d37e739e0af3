// The preset tab's button bar.
#include "CAmplifierPresetTabBar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

CAmplifierPresetTabBar::CAmplifierPresetTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_save(new QPushButton(this))
    , m_load(new QPushButton(this))
    , m_backupAndLoad(new QPushButton(this))
    , m_clear(new QPushButton(this))
{
    setupAmpPresetTabBar();
    retranslateUI();
    connect(m_save, &QPushButton::clicked, this, &CAmplifierPresetTabBar::saveDevicePreset);
    connect(m_load, &QPushButton::clicked, this, &CAmplifierPresetTabBar::loadDevicePreset);
    connect(m_backupAndLoad, &QPushButton::clicked, this, &CAmplifierPresetTabBar::backupAndLoadDevicePreset);
    connect(m_clear, &QPushButton::clicked, this, &CAmplifierPresetTabBar::clearDevicePreset);
}

CAmplifierPresetTabBar::~CAmplifierPresetTabBar() = default;

void CAmplifierPresetTabBar::setupAmpPresetTabBar()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_save->setMaximumWidth(140);
    m_load->setMaximumWidth(140);
    m_backupAndLoad->setMaximumWidth(200);
    m_clear->setMaximumWidth(140);
    layout->addWidget(m_save, 2);
    layout->addWidget(m_load, 2);
    layout->addWidget(m_backupAndLoad, 3);
    layout->addStretch(1);
    layout->addWidget(m_clear, 2);
    setLayout(layout);
}

void CAmplifierPresetTabBar::retranslateUI()
{
    m_save->setText(tr("Store"));
    m_save->setToolTip(tr("Store the current settings to the selected AmpPreset."));
    m_load->setText(tr("Recall"));
    m_load->setToolTip(tr("Recall the selected AmpPreset."));
    m_backupAndLoad->setText(tr("Back up and recall"));
    m_backupAndLoad->setToolTip(tr("Back up the active amplifier settings and recall the selected preset."));
    m_clear->setText(tr("Clear"));
    m_clear->setToolTip(tr("Clear the selected AmpPreset slot."));
}

void CAmplifierPresetTabBar::setSaveBtnEnabled(bool enabled)
{
    if (m_save)
        m_save->setEnabled(enabled);
}

void CAmplifierPresetTabBar::setLoadBtnEnabled(bool enabled)
{
    if (m_load)
        m_load->setEnabled(enabled);
}

void CAmplifierPresetTabBar::setBkpAndLoadBtnEnabled(bool enabled)
{
    if (m_backupAndLoad)
        m_backupAndLoad->setEnabled(enabled);
}

void CAmplifierPresetTabBar::setClearBtnEnabled(bool enabled)
{
    if (m_clear)
        m_clear->setEnabled(enabled);
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
