// The calibration tab's bar: hint line and the four buttons.
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTabBar.h"

#include "Gui/Views/Tabs/UserHint.h"

#include "CLabel.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

CSystemCheckSpeakerSelectionTabBar::CSystemCheckSpeakerSelectionTabBar(QWidget *parent)
    : CTabBar(parent)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addLayout(createUserHintArea(this, m_userHintIcon, m_userHintText), 1);
    setLayout(layout);
    m_calibrate = addButton(tr("Calibrate"),
                            tr("Measure the connected loudspeakers and store the impedance as a reference."), 100);
    m_check = addButton(tr("Check"), tr("Check the connected loudspeakers."), 100);
    m_report = addButton(tr("Print report"), tr("Print the report of the system check."), 100);
    m_toggle = addButton(tr("Z"),
                         tr("Toggle between graphic and numerical display mode for loudspeaker impedance values."), 20);
    m_toggle->setCheckable(true);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    connect(m_calibrate, &QPushButton::clicked, this, &CSystemCheckSpeakerSelectionTabBar::calibrateClicked);
    connect(m_check, &QPushButton::clicked, this, &CSystemCheckSpeakerSelectionTabBar::checkClicked);
    connect(m_report, &QPushButton::clicked, this, &CSystemCheckSpeakerSelectionTabBar::reportClicked);
    connect(m_toggle, &QPushButton::clicked, this, &CSystemCheckSpeakerSelectionTabBar::toggleDisplayModeClicked);
}

CSystemCheckSpeakerSelectionTabBar::~CSystemCheckSpeakerSelectionTabBar()
{
    for (QPushButton *button : { m_calibrate, m_check, m_report, m_toggle })
        disconnect(button, nullptr, this, nullptr);
}

QPushButton *CSystemCheckSpeakerSelectionTabBar::addButton(const QString &text, const QString &toolTip, int width)
{
    auto *button = new quorvel::Gui::CPushButton(this);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setMinimumWidth(width);
    button->setMaximumWidth(width);
    static_cast<QHBoxLayout *>(layout())->addWidget(button, 1);
    return button;
}

void CSystemCheckSpeakerSelectionTabBar::setCalibrateButtonEnabled(bool enable)
{
    m_calibrate->setEnabled(enable);
}

void CSystemCheckSpeakerSelectionTabBar::setCheckButtonEnabled(bool enable)
{
    m_check->setEnabled(enable);
}

void CSystemCheckSpeakerSelectionTabBar::setReportButtonEnabled(bool enable)
{
    m_report->setEnabled(enable);
}

void CSystemCheckSpeakerSelectionTabBar::setToggleDisplayModeButtonEnabled(bool enable)
{
    m_toggle->setEnabled(enable);
}

void CSystemCheckSpeakerSelectionTabBar::setUserHint(const QString &text, Controller::AGuiInterface::MessageType type)
{
    if (showUserHint(m_userHintIcon, m_userHintText, text, type))
        m_userHintIcon->repaint();
}

void CSystemCheckSpeakerSelectionTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    applyUserHintFont(m_userHintText, style);
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
