// The array verification's bar: hint line and start button.
#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTabBar.h"

#include "Gui/Views/Tabs/UserHint.h"

#include "CLabel.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

CNeighborDetectionSpeakerSelectionTabBar::CNeighborDetectionSpeakerSelectionTabBar(QWidget *parent)
    : CTabBar(parent)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addLayout(createUserHintArea(this, m_userHintIcon, m_userHintText), 1);
    m_button = new quorvel::Gui::CPushButton(this);
    m_button->setMaximumWidth(200);
    const QString name = tr("Array verification");
    m_button->setText(name);
    m_button->setToolTip(tr("Start %1.").arg(name));
    layout->addWidget(m_button, 1);
    setLayout(layout);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    connect(m_button, &QPushButton::clicked, this, &CNeighborDetectionSpeakerSelectionTabBar::neighborDetectionClicked);
}

CNeighborDetectionSpeakerSelectionTabBar::~CNeighborDetectionSpeakerSelectionTabBar()
{
    disconnect(m_button, nullptr, this, nullptr);
}

void CNeighborDetectionSpeakerSelectionTabBar::setNeighborButtonEnabled(bool enable)
{
    m_button->setEnabled(enable);
}

void CNeighborDetectionSpeakerSelectionTabBar::setUserHint(const QString &text,
                                                           Controller::AGuiInterface::MessageType type)
{
    if (showUserHint(m_userHintIcon, m_userHintText, text, type))
        m_userHintIcon->repaint();
}

void CNeighborDetectionSpeakerSelectionTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    applyUserHintFont(m_userHintText, style);
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
