// The box page: choice of the widget by the box's address, and the bar.
#include "CInterfacesPropertiesOstraTab.h"

#include "InterfaceRecords.h"
#include "CInterfacesPropertiesOstraTabBar.h"
#include "CInterfacesPropertiesOstraWdgt.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

using DataModel::CInterfaceRecord;

CInterfacesPropertiesOstraTab::CInterfacesPropertiesOstraTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
    , m_port(Widget::DefaultPort)
{
    setTabBar(new CInterfacesPropertiesOstraTabBar(this));
    connect(myTabBar(), &CInterfacesPropertiesOstraTabBar::reload, this, &CInterfacesPropertiesOstraTab::onReload);
}

CInterfacesPropertiesOstraTab::~CInterfacesPropertiesOstraTab()
{
    if (CInterfacesPropertiesOstraTabBar *bar = myTabBar())
        disconnect(bar, nullptr, this, nullptr);
    clear();
}

CInterfacesPropertiesOstraTabBar *CInterfacesPropertiesOstraTab::myTabBar() const
{
    return qobject_cast<CInterfacesPropertiesOstraTabBar *>(tabBar());
}

bool CInterfacesPropertiesOstraTab::setInterface(const QString &id, bool force)
{
    CInterfaceRecord record;
    const bool read = readInterfaceRecord(
        record, id, DataModel::VM_Type | CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex);
    if (!read || !(record.validMembers() & DataModel::VM_Type) || record.model() != QLatin1String("Ostra")) {
        clear();
        return true;
    }
    if (!force && id == m_id && m_widget) {
        setCurrentView(m_widget);
        return true;
    }
    const QString host = record.port();
    if (m_widget) {
        if (m_widget->GetHost() == host)
            return true;
        clear();
    }
    m_widget = new Widget(this);
    m_widget->setPort(m_port);
    QPalette colours = m_widget->palette();
    colours.setColor(QPalette::All, QPalette::Base, palette().color(QPalette::Mid));
    m_widget->setPalette(colours);
    setCurrentView(m_widget);
    connect(m_widget, &Widget::loadStarted, this, &CInterfacesPropertiesOstraTab::onLoadStarted);
    connect(m_widget, &Widget::loadProgress, this, &CInterfacesPropertiesOstraTab::onLoadProgress);
    connect(m_widget, &Widget::loadFinished, this, &CInterfacesPropertiesOstraTab::onLoadFinished);
    m_widget->SetHost(host);
    m_widget->show();
    m_id = id;
    return true;
}

void CInterfacesPropertiesOstraTab::clear()
{
    setCurrentView(nullptr);
    if (m_widget) {
        if (CInterfacesPropertiesOstraTabBar *bar = myTabBar())
            bar->enableProgress(false);
        m_widget->hide();
        disconnect(m_widget, nullptr, this, nullptr);
        delete m_widget;
        m_widget = nullptr;
    }
    m_id = QString();
}

void CInterfacesPropertiesOstraTab::clearLoading()
{
    if (CInterfacesPropertiesOstraTabBar *bar = myTabBar())
        bar->enableProgress(false);
}

void CInterfacesPropertiesOstraTab::onReload()
{
    if (m_widget)
        m_widget->OnReloadQueried();
}

void CInterfacesPropertiesOstraTab::onLoadStarted()
{
    if (CInterfacesPropertiesOstraTabBar *bar = myTabBar()) {
        bar->enableProgress(true);
        bar->enableReload(false);
    }
}

void CInterfacesPropertiesOstraTab::onLoadProgress(int percent)
{
    if (CInterfacesPropertiesOstraTabBar *bar = myTabBar())
        bar->setLoadProgress(percent);
}

void CInterfacesPropertiesOstraTab::onLoadFinished(bool ok)
{
    Q_UNUSED(ok)
    if (CInterfacesPropertiesOstraTabBar *bar = myTabBar()) {
        bar->enableProgress(false);
        bar->enableReload(true);
    }
}

void CInterfacesPropertiesOstraTab::onViewActiveChanged(bool active)
{
    ATabWidgetContent::onViewActiveChanged(active);
    if (active && m_widget)
        m_widget->OnReloadQueried();
}

void CInterfacesPropertiesOstraTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                           ApplicationOnlineOperationMode newMode)
{
    Q_UNUSED(oldMode)
    Q_UNUSED(newMode)
    if (isViewActive() && m_widget)
        m_widget->OnReloadQueried();
}

void CInterfacesPropertiesOstraTab::onAppOpModeChanged(ApplicationOperationMode oldMode,
                                                       ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
