// The interfaces' properties host: choice of the content, and notices to every content.
#include "CInterfacesPropertiesTab.h"

#include "InterfaceRecords.h"
#include "CEmptyTab.h"
#include "CInterfacesPropertiesOcaTab.h"
#include "CInterfacesPropertiesOstraTab.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

#include <QResizeEvent>

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

using DataModel::CInterfaceRecord;

CInterfacesPropertiesTab::CInterfacesPropertiesTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
{
    createEmptyTab();
    setCurrentTab(TID_InterfaceProperties);
}

CInterfacesPropertiesTab::~CInterfacesPropertiesTab()
{
    // Contents never shown have no parent.
    const QList<ATabWidgetContent *> contents = m_contents.values();
    m_contents.clear();
    m_current = nullptr;
    qDeleteAll(contents);
}

template<class Function> void CInterfacesPropertiesTab::forEachContent(Function f)
{
    for (ATabWidgetContent *content : m_contents)
        f(content);
}

ATabWidgetContent *CInterfacesPropertiesTab::createEmptyTab()
{
    if (ATabWidgetContent *existing = m_contents.value(TID_InterfaceProperties))
        return existing;
    auto *empty = new CEmptyTab();
    m_contents.insert(TID_InterfaceProperties, empty);
    return empty;
}

CInterfacesPropertiesOcaTab *CInterfacesPropertiesTab::createInterfaceOcaTab()
{
    if (auto *existing = qobject_cast<CInterfacesPropertiesOcaTab *>(m_contents.value(TID_OcaInterfaceProperties)))
        return existing;
    auto *oca = new CInterfacesPropertiesOcaTab();
    m_contents.insert(oca->currentTableId(), oca);
    return oca;
}

CInterfacesPropertiesOstraTab *CInterfacesPropertiesTab::createInterfaceOstraTab()
{
    if (auto *existing = qobject_cast<CInterfacesPropertiesOstraTab *>(m_contents.value(TID_OstraProperties)))
        return existing;
    auto *ostra = new CInterfacesPropertiesOstraTab();
    m_contents.insert(ostra->currentTableId(), ostra);
    return ostra;
}

void CInterfacesPropertiesTab::setCurrentTab(TableId id)
{
    ATabWidgetContent *next = m_contents.value(id);
    if (!next)
        return;
    if (m_current && m_current != next)
        m_current->hide();
    if (next->parentWidget() != this)
        next->setParent(this);
    next->setGeometry(0, 0, width(), height());
    next->show();
    m_current = next;
    m_currentId = id;
    emit currentTabChanged(next->currentTableId());
}

void CInterfacesPropertiesTab::onExternalSelectionChanged(const QList<QVariant> &selection, TableId table)
{
    if (table != TID_Interfaces)
        return;
    if (selection.size() != 1) {
        setCurrentTab(TID_InterfaceProperties);
        return;
    }
    const QString id = selection.first().toString();
    const QString model = interfaceModel(id);
    if (model == QLatin1String("Ostra")) {
        createInterfaceOstraTab()->setInterface(id, false);
        setCurrentTab(TID_OstraProperties);
    } else if (model == QLatin1String("OCA")) {
        createInterfaceOcaTab()->setInterface(id);
        setCurrentTab(TID_OcaInterfaceProperties);
    } else {
        setCurrentTab(TID_InterfaceProperties);
    }
}

void CInterfacesPropertiesTab::onExternalCurrentTabChanged(TableId table)
{
    if (table == TID_Interfaces && m_contents.contains(m_currentId)) {
        setCurrentTab(m_currentId);
        return;
    }
    setCurrentTab(TID_InterfaceProperties);
}

void CInterfacesPropertiesTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                      ApplicationOnlineOperationMode newMode)
{
    forEachContent([&](ATabWidgetContent *content) { content->onAppOnlineModeChanged(oldMode, newMode); });
}

void CInterfacesPropertiesTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    forEachContent([&](ATabWidgetContent *content) { content->onAppOpModeChanged(oldMode, newMode); });
}

void CInterfacesPropertiesTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataAboutToBeRemoved(type, id, extra); });
}

void CInterfacesPropertiesTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataAdded(type, id, extra); });
}

void CInterfacesPropertiesTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataChanged(type, id, changedMembers, extra); });
}

void CInterfacesPropertiesTab::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachContent([&](ATabWidgetContent *content) { content->onDataRemoved(type, id, extra); });
}

void CInterfacesPropertiesTab::resizeEvent(QResizeEvent *event)
{
    ATabWidgetExternalSelection::resizeEvent(event);
    if (m_current)
        m_current->setGeometry(0, 0, event->size().width(), event->size().height());
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
