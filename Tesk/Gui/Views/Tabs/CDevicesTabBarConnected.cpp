// The service view list's bar: layout, texts, count and the reset tooltip.
#include "CDevicesTabBarConnected.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicesTabBarConnected::CDevicesTabBarConnected(QWidget *parent)
    : ADevicesTabBarScan(parent)
    , m_countLabel(new QLabel(this))
    , m_serviceButton(new quorvel::Gui::CPushButton(this))
    , m_resetButton(new quorvel::Gui::CPushButton(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_countLabel->setContentsMargins(1, 0, 1, 0);
    m_serviceButton->setObjectName(QStringLiteral("serviceButton"));
    m_serviceButton->setMaximumWidth(140);
    m_serviceButton->setEnabled(false);
    m_serviceButton->setVisible(false);
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    m_resetButton->setMaximumWidth(140);
    m_resetButton->setEnabled(false);
    scanButton()->setMaximumWidth(140);
    layout->addWidget(m_countLabel, 0);
    layout->addStretch(1);
    layout->addWidget(m_serviceButton, 1);
    layout->addWidget(m_resetButton, 1);
    layout->addWidget(scanButton(), 1);
    setLayout(layout);
    connect(m_resetButton, &QPushButton::clicked, this, &CDevicesTabBarConnected::devicesResetClicked);
    connect(m_serviceButton, &QPushButton::clicked, this, &CDevicesTabBarConnected::devicesServiceClicked);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(this->style()))
        m_countLabel->setFont(style->font(11));
    retranslateUi(false);
    setDetectedDevicesCount(0);
}

QPushButton *CDevicesTabBarConnected::serviceButton() const { return m_serviceButton; }
QPushButton *CDevicesTabBarConnected::resetButton() const { return m_resetButton; }

void CDevicesTabBarConnected::retranslateUi(bool onlyResetTooltip)
{
    if (!onlyResetTooltip) {
        m_resetButton->setText(tr("Reset"));
        scanButton()->setText(tr("Scan"));
        m_serviceButton->setText(tr("Service..."));
        m_countLabel->setToolTip(tr("Total number of amplifiers detected"));
        scanButton()->setToolTip(tr("Scan the network for connected amplifiers."));
        m_serviceButton->setToolTip(tr("Dialog for advanced service"));
    }
    m_resetButton->setToolTip(tr("Reset the selected amplifiers to default settings."));
}

void CDevicesTabBarConnected::setDevicesResetTooltip(const QString *tooltip)
{
    if (tooltip)
        m_resetButton->setToolTip(*tooltip);
    else
        retranslateUi(true);
}

void CDevicesTabBarConnected::setDetectedDevicesCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countLabel->setText(count == 1 ? tr("1 amplifier detected") : tr("%1 amplifiers detected").arg(count));
}

bool CDevicesTabBarConnected::devicesServiceVisible() const { return m_serviceButton->isVisibleTo(this); }
void CDevicesTabBarConnected::setDevicesServiceVisible(bool visible) { m_serviceButton->setVisible(visible); }
void CDevicesTabBarConnected::enableDevicesReset(bool enabled) { m_resetButton->setEnabled(enabled); }
void CDevicesTabBarConnected::enableDevicesService(bool enabled) { m_serviceButton->setEnabled(enabled); }

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
