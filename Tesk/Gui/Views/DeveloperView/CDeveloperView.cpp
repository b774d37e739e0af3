// The developer view's frame: the tab window, its fifteen tabs, showing and closing it.
#include "Gui/Views/DeveloperView/CDeveloperView.h"

#include "Gui/Views/DeveloperView/CCanObjectsTab.h"
#include "Gui/Views/DeveloperView/CCommonTab.h"
#include "Gui/Views/DeveloperView/CDeviceChannelObjectsTab.h"
#include "Gui/Views/DeveloperView/CDeviceObjectsTab.h"
#include "Gui/Views/DeveloperView/CDriverTab.h"
#include "Gui/Views/DeveloperView/CGlobalStatesTab.h"
#include "Gui/Views/DeveloperView/CGroupObjectsTab.h"
#include "Gui/Views/DeveloperView/CLoudspeakerObjectsTab.h"
#include "Gui/Views/DeveloperView/COcaObjectsTab.h"
#include "Gui/Views/DeveloperView/CPollRefTab.h"
#include "Gui/Views/DeveloperView/CPropertyObjectsTab.h"
#include "Gui/Views/DeveloperView/CRemLibDeviceTab.h"
#include "Gui/Views/DeveloperView/CRemoteItemTab.h"
#include "Gui/Views/DeveloperView/CSourceGroupObjectsTab.h"
#include "Gui/Views/DeveloperView/CViewObjectsTab.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QEvent>
#include <QTabWidget>

namespace P7742::GUI::Views::DeveloperView {

CDeveloperView::CDeveloperView(QWidget *parent)
    : ASystemViewBase(kDeveloperViewType, parent)
{
    setupUi();
}

CDeveloperView::~CDeveloperView() = default;

void CDeveloperView::setupUi()
{
    m_tabs = std::make_unique<QTabWidget>();
    m_tabs->installEventFilter(this);
    createCommonTab();
    createPollRefTab();
    createDriverTab();
    createCanObjTab();
    createOcaObjTab();
    createRemLibDeviceTab();
    createPropertyObjTab();
    createViewObjTab();
    createGroupObjTab();
    createDeviceObjTab();
    createDeviceChannelObjTab();
    createSourceGroupTab();
    createLoudspeakersTab();
    createRemoteItemTab();
    createGlobalStatesTab();
}

void CDeveloperView::createCommonTab()
{
    m_commonTab = new CCommonTab(this);
    m_tabs->addTab(m_commonTab, QStringLiteral("Common"));
}

void CDeveloperView::createPollRefTab()
{
    m_pollRefTab = new CPollRefTab(this);
    m_tabs->addTab(m_pollRefTab, QStringLiteral("Polling Refs"));
}

void CDeveloperView::createDriverTab()
{
    m_driverTab = new CDriverTab(this);
    m_tabs->addTab(m_driverTab, QStringLiteral("Driver"));
}

void CDeveloperView::createCanObjTab()
{
    m_canObjTab = new CCanObjectsTab(this);
    m_tabs->addTab(m_canObjTab, QStringLiteral("CAN Objects"));
}

void CDeveloperView::createOcaObjTab()
{
    m_ocaObjTab = new COcaObjectsTab(this);
    m_tabs->addTab(m_ocaObjTab, QStringLiteral("OCA Objects"));
}

void CDeveloperView::createRemLibDeviceTab()
{
    m_remLibDeviceTab = new CRemLibDeviceTab(this);
    m_tabs->addTab(m_remLibDeviceTab, QStringLiteral("RemLib Devices"));
}

void CDeveloperView::createPropertyObjTab()
{
    m_propertyObjTab = new CPropertyObjectsTab(this);
    m_tabs->addTab(m_propertyObjTab, QStringLiteral("PROPERTY Objects"));
}

void CDeveloperView::createViewObjTab()
{
    m_viewObjTab = new CViewObjectsTab(this);
    m_tabs->addTab(m_viewObjTab, QStringLiteral("VIEW Objects"));
}

void CDeveloperView::createGroupObjTab()
{
    m_groupObjTab = new CGroupObjectsTab(this);
    m_tabs->addTab(m_groupObjTab, QStringLiteral("GROUP Objects"));
}

void CDeveloperView::createDeviceObjTab()
{
    m_deviceObjTab = new CDeviceObjectsTab(this);
    m_tabs->addTab(m_deviceObjTab, QStringLiteral("DEVICE Objects"));
}

void CDeveloperView::createDeviceChannelObjTab()
{
    m_deviceChannelObjTab = new CDeviceChannelObjectsTab(this);
    m_tabs->addTab(m_deviceChannelObjTab, QStringLiteral("DEVICECHANNEL Objects"));
}

void CDeveloperView::createSourceGroupTab()
{
    m_sourceGroupTab = new CSourceGroupObjectsTab(this);
    m_tabs->addTab(m_sourceGroupTab, QStringLiteral("SOURCE GROUP Objects"));
}

void CDeveloperView::createLoudspeakersTab()
{
    m_loudspeakerTab = new CLoudspeakerObjectsTab(this);
    m_tabs->addTab(m_loudspeakerTab, QStringLiteral("LOUDSPEAKER Objects"));
}

void CDeveloperView::createRemoteItemTab()
{
    m_remoteItemTab = new CRemoteItemTab(nullptr);
    m_tabs->addTab(m_remoteItemTab, QStringLiteral("Remote Items"));
}

void CDeveloperView::createGlobalStatesTab()
{
    m_globalStatesTab = new CGlobalStatesTab(this);
    m_tabs->addTab(m_globalStatesTab, QStringLiteral("Global States"));
}

bool CDeveloperView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs.get() && event->type() == QEvent::Close) {
        // Closing only marks the view not in use; the window hides once the view is
        // neither active nor in use.
        onCloseClicked();
        event->ignore();
        return true;
    }
    return false;
}

void CDeveloperView::onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) {}

void CDeveloperView::onDataAdded(P7742::DataType, const QVariant &, QVariant) {}

void CDeveloperView::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    AViewBase::onDataChanged(type, id, changedMembers, extra);
}

void CDeveloperView::onDataRemoved(P7742::DataType, const QVariant &, QVariant) {}

bool CDeveloperView::updateProperties(quint64 changedMembers)
{
    const bool shownBefore = isActive() || isInUse();
    const bool result = ASystemViewBase::updateProperties(changedMembers);
    const bool shownNow = isActive() || isInUse();
    if (shownBefore && !shownNow) {
        m_tabs->hide();
    } else if (shownNow && !shownBefore) {
        m_tabs->show();
        QPoint origin;
        if (QWidget *main = GetMainWindow())
            origin = main->geometry().topLeft();
        m_tabs->setGeometry(origin.x() + 50, origin.y() + 100, 1000, 600);
    }
    return result;
}

void CDeveloperView::onCreate()
{
    AViewBase::onCreate();
}

} // namespace P7742::GUI::Views::DeveloperView
