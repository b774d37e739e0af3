// The interfaces tab's bar: count and Scan.
#include "CInterfacesTabBar.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

CInterfacesTabBar::CInterfacesTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_countLabel(new QLabel(this))
    , m_scanButton(new quorvel::Gui::CPushButton(tr("&Scan"), 5, this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_countLabel->setFont(style->font(12));
    m_countLabel->setMinimumWidth(60);
    m_countLabel->setContentsMargins(1, 0, 1, 0);
    m_scanButton->setLoadingArrowCount(1);
    m_scanButton->setLoadingArrowDuration(1500);
    m_scanButton->setCheckable(false);
    m_scanButton->setMinimumWidth(70);
    m_scanButton->setMaximumWidth(90);
    layout->addWidget(m_countLabel);
    layout->addStretch(3);
    layout->addWidget(m_scanButton, 2);
    setLayout(layout);
    retranslateUI();

    connect(m_scanButton, &QPushButton::clicked, this, &CInterfacesTabBar::onClickedBtnScan);
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (gui) {
        connect(gui, &Controller::AGuiInterface::interfaceScanStarted, this, &CInterfacesTabBar::onInterfaceScanStarted);
        connect(gui, &Controller::AGuiInterface::interfaceScanFinished, this,
                &CInterfacesTabBar::onInterfaceScanFinished);
    }
    Controller::AController *controller = CApplication::controller();
    if (controller && controller->isScanningInterfaces())
        onInterfaceScanStarted();
    else
        onInterfaceScanFinished();
}

CInterfacesTabBar::~CInterfacesTabBar() = default;

void CInterfacesTabBar::retranslateUI()
{
    m_countLabel->setToolTip(tr("Total number of interfaces detected."));
    m_scanButton->setToolTip(tr("Scan for connected interfaces."));
}

void CInterfacesTabBar::setDetectedInterfacesCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countLabel->setText(tr("Interfaces detected: %1").arg(count));
}

void CInterfacesTabBar::onClickedBtnScan(bool checked)
{
    Q_UNUSED(checked)
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        emit gui->scanInterfaces();
}

void CInterfacesTabBar::onInterfaceScanStarted()
{
    m_scanButton->installEventFilter(this);
    m_scanButton->setLoadingArrowVisible(true);
    m_scanButton->setCheckable(true);
    m_scanButton->setChecked(true);
}

void CInterfacesTabBar::onInterfaceScanFinished()
{
    m_scanButton->setLoadingArrowVisible(false);
    m_scanButton->setChecked(false);
    m_scanButton->setCheckable(false);
    m_scanButton->removeEventFilter(this);
}

bool CInterfacesTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scanButton) {
        bool swallow = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            swallow = true;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            swallow = key == Qt::Key_Space || key == Qt::Key_Enter;
            break;
        }
        default:
            break;
        }
        if (swallow) {
            event->ignore();
            return true;
        }
    }
    return CTabBar::eventFilter(watched, event);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
