// The unassigned list's bar: layout, texts, count and icon.
#include "CDevicesTabBarUnassigned.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicesTabBarUnassigned::CDevicesTabBarUnassigned(QWidget *parent)
    : ADevicesTabBarScan(parent)
    , m_countLabel(new QLabel(this))
    , m_secondLabel(new QLabel(this))
    , m_addButton(new quorvel::Gui::CPushButton(this))
    , m_resetButton(new quorvel::Gui::CPushButton(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_secondLabel->setContentsMargins(1, 0, 1, 0);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setMaximumWidth(120);
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    m_resetButton->setMaximumWidth(70);
    m_resetButton->setEnabled(false);
    scanButton()->setMaximumWidth(70);
    layout->addWidget(m_countLabel, 0);
    layout->addWidget(m_secondLabel, 0);
    layout->addStretch(1);
    layout->addWidget(m_addButton, 1);
    layout->addWidget(m_resetButton, 1);
    layout->addWidget(scanButton(), 1);
    setLayout(layout);
    connect(m_addButton, &QPushButton::clicked, this, &CDevicesTabBarUnassigned::devicesAddClicked);
    connect(m_resetButton, &QPushButton::clicked, this, &CDevicesTabBarUnassigned::devicesResetClicked);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(style()));
    retranslateUi();
    setDetectedDevicesCount(0);
}

QPushButton *CDevicesTabBarUnassigned::addButton() const { return m_addButton; }
QPushButton *CDevicesTabBarUnassigned::resetButton() const { return m_resetButton; }

void CDevicesTabBarUnassigned::retranslateUi()
{
    m_countLabel->setText(tr("Additional amplifiers detected: %1").arg(qMax(m_count, 0)));
    m_countLabel->setToolTip(tr("Devices found during scan and not included in project."));
    m_addButton->setText(tr("Add to project"));
    m_addButton->setToolTip(tr("Add selected amplifiers to project."));
    m_resetButton->setText(tr("Reset"));
    m_resetButton->setToolTip(tr("Reset the selected amplifiers to factory default settings."));
    scanButton()->setText(tr("Scan"));
    scanButton()->setToolTip(tr("Scan the network for connected amplifiers."));
    for (quorvel::Gui::CPushButton *button : { m_addButton, m_resetButton, scanButton() })
        quorvel::Gui::CPushButton::keepTextWhole(button);
}

void CDevicesTabBarUnassigned::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    ADevicesTabBarScan::updateStyleSettings(style);
    if (!style)
        return;
    using quorvel::Gui::CQuorvelStyle;
    m_countLabel->setFont(style->font(12));
    m_secondLabel->setFont(style->font(11));
    m_addButton->setIcon(
        QIcon(CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_up.png"), CQuorvelStyle::ColorMode(0))));
}

void CDevicesTabBarUnassigned::setDetectedDevicesCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countLabel->setText(tr("Additional amplifiers detected: %1").arg(count));
}

void CDevicesTabBarUnassigned::enableDevicesAdd(bool enabled) { m_addButton->setEnabled(enabled); }

void CDevicesTabBarUnassigned::setAddNotice(const QString &text, const QString &reason)
{
    m_secondLabel->setText(text);
    m_secondLabel->setToolTip(reason);
}
void CDevicesTabBarUnassigned::enableDevicesReset(bool enabled) { m_resetButton->setEnabled(enabled); }

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
