#include "Gui/StandIns/AViewBase.h"
#include "Gui/StandIns/CDeviceManagerView.h"
#include "Gui/StandIns/CLargeEqView.h"
#include "Gui/StandIns/CViewHeader.h"

#include "Controller/CApplication.h"
#include "Controller/CController.h"

namespace P7742::GUI::Views {

using DataModel::CViewPropertiesRecord;

namespace {

Controller::AController *controller()
{
    return CApplication::controller();
}

} // namespace

AViewBase::AViewBase(ViewType type, quint64 viewId, QWidget *parent)
    : QWidget(parent)
    , m_viewType(type)
    , m_viewId(viewId)
    , m_header(new CViewHeader(this))
{
    setAutoFillBackground(true);
}

AViewBase::~AViewBase() = default;

AViewBase *AViewBase::createView(ViewType type, quint64 viewId, QWidget *parent)
{
    switch (int(type)) {
    case DataModel::VT_HomeView:
    case DataModel::VT_GroupManagerView:
    case DataModel::VT_ServiceView:
    case DataModel::VT_SnapshotView:
    case DataModel::VT_TarvexView:
    case DataModel::VT_SystemCheckView:
    case 999:
        return new AViewBase(type, viewId, parent);
    case DataModel::VT_DeviceManagerView:
        return new CDeviceManagerView(type, viewId, parent);
    case DataModel::VT_RemoteView:
        return new CRemoteView(type, viewId, parent);
    case DataModel::VT_LargeEqView:
        return new CLargeEqView(type, viewId, parent);
    default:
        return nullptr;
    }
}

void AViewBase::setActive(quint64 viewId, bool active)
{
    Controller::AController *c = controller();
    if (c == nullptr)
        return;
    if (active && c->isViewBlockedByApplicationOperationMode(viewId))
        return;
    CViewPropertiesRecord record;
    record.setUniqueId(viewId);
    if (active) {
        record.setStates(CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse);
        CViewPropertiesRecord now(DataModel::VM_Status);
        now.setUniqueId(viewId);
        if (c->getRecord(&now))
            record.setStates(now.states() | CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse);
    } else {
        CViewPropertiesRecord now(DataModel::VM_Status);
        now.setUniqueId(viewId);
        if (!c->getRecord(&now))
            return;
        record.setStates(now.states() & ~CViewPropertiesRecord::VS_Active);
    }
    c->setRecord(viewId, &record);
}

void AViewBase::setInUse(quint64 viewId, bool inUse)
{
    Controller::AController *c = controller();
    if (c == nullptr)
        return;
    CViewPropertiesRecord now(DataModel::VM_Status);
    now.setUniqueId(viewId);
    if (!c->getRecord(&now))
        return;
    CViewPropertiesRecord record;
    record.setUniqueId(viewId);
    record.setStates(inUse ? now.states() | CViewPropertiesRecord::VS_InUse
                           : now.states() & ~(CViewPropertiesRecord::VS_InUse | CViewPropertiesRecord::VS_Active));
    if (!inUse)
        record.setNaviBarIndex(-1);
    c->setRecord(viewId, &record);
}

bool AViewBase::readRecord(CViewPropertiesRecord &record, quint64 members) const
{
    Controller::AController *c = controller();
    record.setValidMembers(members);
    record.setUniqueId(m_viewId);
    return c && c->getRecord(&record);
}

bool AViewBase::isActive() const
{
    CViewPropertiesRecord record;
    return readRecord(record, DataModel::VM_Status) && record.isActive();
}

bool AViewBase::isInUse() const
{
    CViewPropertiesRecord record;
    return readRecord(record, DataModel::VM_Status) && record.isInUse();
}

bool AViewBase::isProtected() const
{
    CViewPropertiesRecord record;
    return readRecord(record, DataModel::VM_Status) && record.isProtected();
}

QString AViewBase::displayName() const
{
    CViewPropertiesRecord record;
    return readRecord(record, DataModel::VM_Name) ? record.displayName() : QString();
}

void AViewBase::connectActionSignals()
{
    calls << QStringLiteral("connectActionSignals");
}

void AViewBase::disconnectActionSignals()
{
    calls << QStringLiteral("disconnectActionSignals");
}

void AViewBase::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    calls << QStringLiteral("onAppOpModeChanged %1 %2").arg(int(oldMode)).arg(int(newMode));
}

void AViewBase::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    calls << QStringLiteral("onAppOnlineModeChanged %1 %2").arg(int(oldMode)).arg(int(newMode));
}

void AViewBase::onDataAboutToBeRemoved(DataType type, const QVariant &id, const QVariant &)
{
    calls << QStringLiteral("onDataAboutToBeRemoved %1 %2").arg(int(type)).arg(id.toString());
}

void AViewBase::onDataAdded(DataType type, const QVariant &id, const QVariant &)
{
    calls << QStringLiteral("onDataAdded %1 %2").arg(int(type)).arg(id.toString());
}

void AViewBase::onDataChanged(DataType type, const QVariant &id, quint64 changes, const QVariant &)
{
    calls << QStringLiteral("onDataChanged %1 %2 0x%3").arg(int(type)).arg(id.toString()).arg(changes, 0, 16);
}

void AViewBase::onDataRemoved(DataType type, const QVariant &id, const QVariant &)
{
    calls << QStringLiteral("onDataRemoved %1 %2").arg(int(type)).arg(id.toString());
}

void AViewBase::selectedItems(QList<CKey> &, TableId tableId) const
{
    const_cast<AViewBase *>(this)->calls << QStringLiteral("selectedItems %1").arg(int(tableId));
}

void AViewBase::updateViewActions()
{
    calls << QStringLiteral("updateViewActions");
}

void AViewBase::clearSelection()
{
    calls << QStringLiteral("clearSelection");
}

void AViewBase::select(const CKey &key, bool select)
{
    calls << QStringLiteral("select %1 %2").arg(key.toString(), select ? QStringLiteral("true") : QStringLiteral("false"));
}

void AViewBase::select(const CKey **keys, int count, bool select)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << keys[i]->toString();
    calls << QStringLiteral("select [%1] %2").arg(texts.join(QLatin1Char(',')), select ? QStringLiteral("true") : QStringLiteral("false"));
}

void AViewBase::setFocusItem(const CKey &key)
{
    calls << QStringLiteral("setFocusItem %1").arg(key.toString());
}

void AViewBase::onViewInUseChanged(bool inUse)
{
    calls << QStringLiteral("onViewInUseChanged %1").arg(inUse ? QStringLiteral("true") : QStringLiteral("false"));
}

void AViewBase::onViewActiveChanged(bool active)
{
    calls << QStringLiteral("onViewActiveChanged %1").arg(active ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace P7742::GUI::Views
