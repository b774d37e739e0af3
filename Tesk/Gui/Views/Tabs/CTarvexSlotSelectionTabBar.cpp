// The Tarvex slots' bar: hint line and send button.
#include "Gui/Views/Tabs/CTarvexSlotSelectionTabBar.h"

#include "Gui/Views/Tabs/UserHint.h"

#include "CLabel.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::TarvexTabs {

CTarvexSlotSelectionTabBar::CTarvexSlotSelectionTabBar(QWidget *parent)
    : CTabBar(parent)
{
    setupUi();
    retranslateUi();
    connect(m_sendButton, &QPushButton::clicked, this, &CTarvexSlotSelectionTabBar::sendClicked);
}

CTarvexSlotSelectionTabBar::~CTarvexSlotSelectionTabBar()
{
    disconnect(m_sendButton, nullptr, this, nullptr);
}

void CTarvexSlotSelectionTabBar::setupUi()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    auto *hint = new QHBoxLayout;
    m_userHintIcon = new QLabel(this);
    m_userHintText = new quorvel::Gui::CLabel(this);
    hint->addWidget(m_userHintIcon, 0);
    hint->addWidget(m_userHintText, 1);
    layout->addLayout(hint, 1);
    m_sendButton = new quorvel::Gui::CPushButton(this);
    m_sendButton->setMinimumWidth(110);
    m_sendButton->setMaximumWidth(180);
    layout->addWidget(m_sendButton, 1);
    setLayout(layout);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CTarvexSlotSelectionTabBar::retranslateUi()
{
    m_sendButton->setText(tr("Send selected slot data"));
    m_sendButton->setToolTip(tr("Send all selected slots of the selected source to the amplifiers."));
}

void CTarvexSlotSelectionTabBar::enableSend(bool enable)
{
    m_sendButton->setEnabled(enable);
}

void CTarvexSlotSelectionTabBar::setUserHint(const QString &text, Controller::AGuiInterface::MessageType type)
{
    if (showUserHint(m_userHintIcon, m_userHintText, text, type))
        m_userHintIcon->repaint();
}

void CTarvexSlotSelectionTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    if (m_userHintText)
        m_userHintText->setFont(style ? QFont(style->font(11)) : QFont());
}

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
