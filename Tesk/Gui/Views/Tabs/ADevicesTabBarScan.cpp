// The Scan button of the amplifier lists' bars and its lock while a scan runs.
#include "ADevicesTabBarScan.h"

#include "CPushButton.h"

#include <QKeyEvent>
#include <QPropertyAnimation>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

ADevicesTabBarScan::ADevicesTabBarScan(QWidget *parent)
    : CTabBar(parent)
    , m_scanButton(new quorvel::Gui::CPushButton(5, this))
{
    m_scanButton->setObjectName(QStringLiteral("scanButton"));
    m_scanButton->setLoadingArrowCount(1);
    m_scanButton->setLoadingArrowDuration(kArrowTurnMs);
    m_scanButton->setCheckable(false);
    m_scanButton->setAutoDefault(false);
    connect(m_scanButton, &QPushButton::clicked, this, &ADevicesTabBarScan::devicesScanClicked);
}

void ADevicesTabBarScan::enableDevicesScan(bool enabled)
{
    m_scanButton->setEnabled(enabled);
}

void ADevicesTabBarScan::onDeviceScanStarted(int)
{
    if (!m_scanRunning)
        m_scanButton->installEventFilter(this);
    m_scanRunning = true;
    m_scanButton->setLoadingArrowVisible(true);
    if (QPropertyAnimation *animation = m_scanButton->loadingArrowAnimation())
        animation->start();
    m_scanButton->setCheckable(true);
    m_scanButton->setChecked(true);
}

void ADevicesTabBarScan::onDeviceScanFinished(int)
{
    // The animation is started again while the arrow goes out of sight, as the scan's end
    // always did.
    if (QPropertyAnimation *animation = m_scanButton->loadingArrowAnimation())
        animation->start();
    m_scanButton->setLoadingArrowVisible(false);
    m_scanButton->setChecked(false);
    m_scanButton->setCheckable(false);
    m_scanButton->removeEventFilter(this);
    m_scanRunning = false;
}

bool ADevicesTabBarScan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scanButton) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            event->ignore();
            return true;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool keypadEnter = key->key() == Qt::Key_Enter && (key->modifiers() & Qt::KeypadModifier);
            if (key->key() == Qt::Key_Space || keypadEnter) {
                event->ignore();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return CTabBar::eventFilter(watched, event);
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
