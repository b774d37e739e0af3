// The snapshot properties' bar: hint line, Recall and Store.
#include "Gui/Views/Tabs/CSnapshotPropertiesTabBar.h"

#include "Gui/Views/Tabs/UserHint.h"

#include "CLabel.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

CSnapshotPropertiesTabBar::CSnapshotPropertiesTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_userHintIcon(new QLabel(this))
    , m_userHintText(new quorvel::Gui::CLabel(this))
    , m_recallButton(new quorvel::Gui::CPushButton(this))
    , m_storeButton(new quorvel::Gui::CPushButton(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    auto *hint = new QHBoxLayout;
    hint->addWidget(m_userHintIcon, 0);
    hint->addWidget(m_userHintText, 1);
    layout->addLayout(hint, 1);
    layout->addWidget(m_recallButton, 1);
    layout->addWidget(m_storeButton, 1);
    setLayout(layout);
    connect(m_recallButton, &QPushButton::clicked, this, &CSnapshotPropertiesTabBar::recallSnapshotClicked);
    connect(m_storeButton, &QPushButton::clicked, this, &CSnapshotPropertiesTabBar::storeSnapshotClicked);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

CSnapshotPropertiesTabBar::~CSnapshotPropertiesTabBar()
{
    disconnect(m_recallButton, nullptr, this, nullptr);
    disconnect(m_storeButton, nullptr, this, nullptr);
}

void CSnapshotPropertiesTabBar::retranslateUi()
{
    m_recallButton->setText(tr("Recall"));
    m_recallButton->setToolTip(tr("Recall the selected snapshot."));
    m_storeButton->setText(tr("Store"));
    m_storeButton->setToolTip(tr("Store or update the selected snapshot."));
    for (QPushButton *button : { m_recallButton, m_storeButton }) {
        button->setMinimumWidth(50);
        button->setMaximumWidth(95);
    }
}

void CSnapshotPropertiesTabBar::enableSnapshotRecall(bool enable)
{
    m_recallButton->setEnabled(enable);
}

void CSnapshotPropertiesTabBar::enableSnapshotStore(bool enable)
{
    m_storeButton->setEnabled(enable);
}

void CSnapshotPropertiesTabBar::setUserHint(const QString &text, Controller::AGuiInterface::MessageType type)
{
    if (showUserHint(m_userHintIcon, m_userHintText, text, type))
        m_userHintIcon->repaint();
}

void CSnapshotPropertiesTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    m_userHintText->setFont(style ? QFont(style->font(11)) : QFont());
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
