// The channel list's bar: the count label and the two clear buttons made on demand.
#include "Gui/Views/Tabs/CChannelsTabBar.h"

#include "CQuorvelStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

CChannelsTabBar::CChannelsTabBar(QWidget *parent)
    : CTabBar(parent)
{
    setupUi();
    retranslateUi();
    setDetectedChannelsCount(0);
}

CChannelsTabBar::~CChannelsTabBar() = default;

void CChannelsTabBar::setupUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("CChannelsTabBar::m_countLabel"));
    m_countLabel->setContentsMargins(1, 0, 1, 0);
    if (auto *appStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(style()))
        m_countLabel->setFont(appStyle->font(12));
    layout->addWidget(m_countLabel);
    layout->insertStretch(1, 0);
}

void CChannelsTabBar::retranslateUi()
{
    m_countLabel->setToolTip(tr("Total number of channels in the project."));
}

void CChannelsTabBar::setDetectedChannelsCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countLabel->setText(tr("Channels in project: %1").arg(count));
}

void CChannelsTabBar::showButton(QPointer<QPushButton> &button, bool show, const QString &text, const QString &toolTip,
                                 void (CChannelsTabBar::*clicked)())
{
    if (!show) {
        if (button) {
            button->disconnect(this);
            delete button.data();
        }
        button = nullptr;
        return;
    }
    if (button)
        return;
    button = new QPushButton(this);
    button->setEnabled(false);
    button->setMaximumWidth(140);
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(button, 1);
    else if (layout())
        layout()->addWidget(button);
    button->setText(text);
    button->setToolTip(toolTip);
    connect(button, &QPushButton::clicked, this, clicked);
}

void CChannelsTabBar::showChannelClear(bool show)
{
    showButton(m_clear, show, tr("Clear"),
               tr("Clear the selected channel configuration and load project default values (in Configuration mode "
                  "only)."),
               &CChannelsTabBar::channelClearClicked);
}

void CChannelsTabBar::showChannelTVClear(bool show)
{
    showButton(m_tvClear, show, tr("+ Tarvex"),
               tr("Clear the selected channel configuration including Tarvex data and load project default values (in "
                  "Configuration mode only)."),
               &CChannelsTabBar::channelTVClearClicked);
}

bool CChannelsTabBar::isChannelClearVisible() const
{
    return !m_clear.isNull();
}

bool CChannelsTabBar::isChannelTVClearVisible() const
{
    return !m_tvClear.isNull();
}

QPushButton *CChannelsTabBar::channelClearButton() const
{
    return m_clear.data();
}

QPushButton *CChannelsTabBar::channelTVClearButton() const
{
    return m_tvClear.data();
}

void CChannelsTabBar::enableChannelClear(bool enabled)
{
    if (m_clear)
        m_clear->setEnabled(enabled);
}

void CChannelsTabBar::enableChannelTVClear(bool enabled)
{
    if (m_tvClear)
        m_tvClear->setEnabled(enabled);
}

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
