// The service view's properties host: its children, the choice of the one shown, and the
// notices to every child.
#include "CPropertiesTab.h"

#include "CPropertiesAmplifierNoticeTab.h"
#include "CPropertiesAmplifierTab.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "Gui/Views/Tabs/CEmptyTab.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOcaTab.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOstraTab.h"
#include "Gui/Views/Tabs/InterfaceRecords.h"

#include <QResizeEvent>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using InterfacesTabs::CInterfacesPropertiesOcaTab;
using InterfacesTabs::CInterfacesPropertiesOstraTab;

CPropertiesTab::CPropertiesTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
    createDefaultTab();
    setCurrentTab(TID_None);
}

CPropertiesTab::~CPropertiesTab()
{
    m_current = nullptr;
    // The comparison gives its monitoring back as it goes.
    m_tabs.clear();
}

template<class Function> void CPropertiesTab::forEachChild(Function f) const
{
    for (const auto &entry : m_tabs)
        f(entry.second.get());
}

QList<TableId> CPropertiesTab::tableIds() const
{
    return { TID_PropertiesNotice, TID_AmplifierPropertiesComparison, TID_ServiceProperties, TID_InterfaceProperties,
             TID_OstraProperties };
}

TableId CPropertiesTab::currentTableId() const
{
    return m_current ? m_current->currentTableId() : TID_None;
}

ATabWidgetContent *CPropertiesTab::tab(TableId id) const
{
    const auto found = m_tabs.find(int(id));
    return found == m_tabs.end() ? nullptr : found->second.get();
}

CPropertiesAmplifierTab *CPropertiesTab::comparison() const
{
    return qobject_cast<CPropertiesAmplifierTab *>(tab(TID_AmplifierPropertiesComparison));
}

// ---- Children ----------------------------------------------------------------------------------

bool CPropertiesTab::addTab(ATabWidgetContent *child, const QString &caption, int number)
{
    Q_UNUSED(caption)
    Q_UNUSED(number)
    if (!child || tab(child->currentTableId()))
        return false;
    m_tabs[int(child->currentTableId())].reset(child);
    return true;
}

void CPropertiesTab::removeTab(TableId id)
{
    release(id).release(); // the caller's now
}

std::unique_ptr<ATabWidgetContent> CPropertiesTab::release(TableId id)
{
    const auto found = m_tabs.find(int(id));
    if (id == TID_None || found == m_tabs.end())
        return nullptr;
    if (m_current == found->second.get())
        setCurrentTab(TID_None);
    std::unique_ptr<ATabWidgetContent> child = std::move(found->second);
    m_tabs.erase(found);
    if (child.get() == m_current) // no empty tab to fall back on
        m_current = nullptr;
    return child;
}

ATabWidgetContent *CPropertiesTab::adopt(std::unique_ptr<ATabWidgetContent> child, bool tellInUse)
{
    ATabWidgetContent *made = child.get();
    if (!addTab(made))
        return tab(made->currentTableId()); // child goes
    child.release(); // registered: owned by the table
    if (tellInUse)
        made->onViewInUseChanged(isViewInUse());
    return made;
}

ATabWidgetContent *CPropertiesTab::createDefaultTab()
{
    if (ATabWidgetContent *existing = tab(TID_None))
        return existing;
    return adopt(std::make_unique<CEmptyTab>(), true);
}

CPropertiesAmplifierNoticeTab *CPropertiesTab::createDeviceNoticeTab()
{
    if (!tab(TID_PropertiesNotice))
        adopt(std::make_unique<CPropertiesAmplifierNoticeTab>(), false);
    return qobject_cast<CPropertiesAmplifierNoticeTab *>(tab(TID_PropertiesNotice));
}

CPropertiesAmplifierTab *CPropertiesTab::createDeviceTab()
{
    if (CPropertiesAmplifierTab *existing = comparison())
        return existing;
    auto *made = static_cast<CPropertiesAmplifierTab *>(adopt(std::make_unique<CPropertiesAmplifierTab>(), true));
    if (!m_propertyFilter.isEmpty())
        made->setDevicePropertyFilter(m_propertyFilter);
    connect(made, &CPropertiesAmplifierTab::filterChanged, this, &CPropertiesTab::onPropertyFilterChanged);
    connect(made, &CPropertiesAmplifierTab::commandStateChanged, this, &CPropertiesTab::comparisonCommandsChanged);
    return made;
}

ATabWidgetContent *CPropertiesTab::createInterfaceOcaTab()
{
    if (ATabWidgetContent *existing = tab(TID_OcaInterfaceProperties))
        return existing;
    return adopt(std::make_unique<CInterfacesPropertiesOcaTab>(), true);
}

ATabWidgetContent *CPropertiesTab::createInterfaceOstraTab()
{
    if (ATabWidgetContent *existing = tab(TID_OstraProperties))
        return existing;
    return adopt(std::make_unique<CInterfacesPropertiesOstraTab>(), true);
}

// ---- Showing -----------------------------------------------------------------------------------

void CPropertiesTab::setCurrentTab(TableId id)
{
    ATabWidgetContent *next = tab(id);
    if (!next)
        return;
    if (m_current && m_current != next)
        m_current->hide();
    m_current = next;
    if (next->parentWidget() != this)
        next->setParent(this);
    next->setGeometry(0, 0, width(), height());
    next->show();
    emit currentTableIdChanged(next->currentTableId());
}

void CPropertiesTab::resizeEvent(QResizeEvent *event)
{
    ATabWidgetContent::resizeEvent(event);
    if (m_current)
        m_current->setGeometry(0, 0, event->size().width(), event->size().height());
}

void CPropertiesTab::onExternalCurrentTabChanged(TableId table)
{
    switch (table) {
    case TID_Interfaces:
        if (!tab(m_lastInterfaceTab))
            m_lastInterfaceTab = TID_None;
        setCurrentTab(m_lastInterfaceTab);
        break;
    case TID_ConnectedAmplifiers:
        createDeviceNoticeTab();
        setCurrentTab(TID_PropertiesNotice);
        break;
    default:
        setCurrentTab(TID_None);
        break;
    }
}

void CPropertiesTab::onExternalSelectionChanged(const QList<QVariant> &ids, TableId table)
{
    if (table == TID_ConnectedAmplifiers) {
        m_selectedAmplifiers.clear();
        for (const QVariant &id : ids)
            m_selectedAmplifiers << id.toString();
        recreateAmplifierPropertyNoticeTab();
        return;
    }
    if (table != TID_Interfaces)
        return;
    const QString id = ids.size() == 1 ? ids.first().toString() : QString();
    const QString model = interfaceModel(id);
    if (model == QLatin1String("Ostra")) {
        static_cast<CInterfacesPropertiesOstraTab *>(createInterfaceOstraTab())->setInterface(id, false);
        m_lastInterfaceTab = TID_OstraProperties;
    } else if (model == QLatin1String("OCA")) {
        static_cast<CInterfacesPropertiesOcaTab *>(createInterfaceOcaTab())->setInterface(id);
        m_lastInterfaceTab = TID_OcaInterfaceProperties;
    } else {
        m_lastInterfaceTab = TID_None;
    }
    setCurrentTab(m_lastInterfaceTab);
}

void CPropertiesTab::recreateAmplifierPropertyNoticeTab()
{
    QList<quint16> numbers;
    if (appOpMode == AOM_Edit && appOnlineMode == AOOM_Online && !m_selectedAmplifiers.isEmpty()) {
        for (const QString &id : qAsConst(m_selectedAmplifiers))
            numbers << quint16(id.toUInt());
        Controller::AController *controller = CApplication::controller();
        Controller::CDeviceManager *manager = controller ? controller->deviceManager() : nullptr;
        QList<quint16> probe = numbers;
        if (manager && manager->containsDeviceWithConnectionProblem(probe, nullptr, false))
            return showNotice(CPropertiesAmplifierNoticeTab::N_ConnectionProblem, numbers);
        numbers.clear();
    }
    const int count = m_selectedAmplifiers.size();
    if (count == 0)
        return showNotice(CPropertiesAmplifierNoticeTab::N_NoAmplifier, numbers);
    if (count > CPropertiesAmplifierTab::kMaxAmplifiers)
        return showNotice(CPropertiesAmplifierNoticeTab::N_TooManyAmplifiers, numbers);
    showComparison();
}

void CPropertiesTab::showNotice(int note, const QList<quint16> &amplifiers)
{
    if (std::unique_ptr<ATabWidgetContent> gone = release(TID_AmplifierPropertiesComparison)) {
        // Emptied first: its monitoring stops before it goes.
        static_cast<CPropertiesAmplifierTab *>(gone.get())->setAmplifiers({});
        gone.reset();
        emit comparisonCommandsChanged();
    }
    createDeviceNoticeTab()->setAmplifiers(amplifiers, CPropertiesAmplifierNoticeTab::Note(note));
    if (currentTableId() != TID_PropertiesNotice)
        setCurrentTab(TID_PropertiesNotice);
}

void CPropertiesTab::showComparison()
{
    release(TID_PropertiesNotice).reset();
    CPropertiesAmplifierTab *shown = createDeviceTab();
    shown->setAmplifiers(m_selectedAmplifiers);
    shown->updateTabBarState();
    if (currentTableId() != TID_AmplifierPropertiesComparison)
        setCurrentTab(TID_AmplifierPropertiesComparison);
}

// ---- Notices to every child --------------------------------------------------------------------

void CPropertiesTab::clearSelection(TableId table) const
{
    if (tableIds().contains(table))
        forEachChild([table](ATabWidgetContent *child) { child->clearSelection(table); });
}

void CPropertiesTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (tableIds().contains(table))
        forEachChild([&items, table](ATabWidgetContent *child) { child->selectedItems(items, table); });
}

void CPropertiesTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    forEachChild([=](ATabWidgetContent *child) { child->onAppOpModeChanged(oldMode, newMode); });
}

void CPropertiesTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    forEachChild([=](ATabWidgetContent *child) { child->onAppOnlineModeChanged(oldMode, newMode); });
}

void CPropertiesTab::onViewInUseChanged(bool inUse)
{
    ATabWidgetContent::onViewInUseChanged(inUse);
    forEachChild([inUse](ATabWidgetContent *child) { child->onViewInUseChanged(inUse); });
}

void CPropertiesTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachChild([&](ATabWidgetContent *child) { child->onDataAboutToBeRemoved(type, id, extra); });
}

void CPropertiesTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    forEachChild([&](ATabWidgetContent *child) { child->onDataAdded(type, id, extra); });
}

void CPropertiesTab::onDataAddedList(DataType type, const QVariantList &ids)
{
    forEachChild([&](ATabWidgetContent *child) { child->onDataAddedList(type, ids); });
}

void CPropertiesTab::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachChild([&](ATabWidgetContent *child) { child->onDataRemoved(type, id, extra); });
}

void CPropertiesTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    forEachChild([&](ATabWidgetContent *child) { child->onDataChanged(type, id, changedMembers, extra); });
    const TableId shown = currentTableId();
    if (type == DT_Device && (changedMembers & DataModel::CDeviceRecord::M_Status) &&
        (shown == TID_PropertiesNotice || shown == TID_AmplifierPropertiesComparison))
        recreateAmplifierPropertyNoticeTab();
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
