// The view base: construction, composition, the record writes and the record re-reads.
#include "Gui/Views/AViewBase.h"
#include "Gui/Views/CViewHeader.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace P7742::GUI::Views {

using DataModel::CViewPropertiesRecord;

namespace {

constexpr int kOnCreateDelayMs = 100;

// The application's controller through its GUI interface; null without either.
Controller::AController *viewController()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    return gui ? gui->controller() : nullptr;
}

// The view's record with the members asked for; false when it cannot be read.
bool readViewRecord(Controller::AController *controller, quint64 viewId, quint64 members,
                    CViewPropertiesRecord &record)
{
    record.setValidMembers(members);
    record.setUniqueId(QVariant::fromValue<qulonglong>(viewId));
    return controller && controller->getRecord(&record);
}

} // namespace

AViewBase::AViewBase(quint64 viewId, QWidget *parent)
    : CStyleWidget(parent)
    , m_viewId(viewId)
{
    m_layout = new QVBoxLayout;
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setViewHeader(new CViewHeader(this));
    setViewContent(new QWidget(this));
    setLayout(m_layout);
    QTimer::singleShot(kOnCreateDelayMs, this, &AViewBase::onCreate);
}

AViewBase::~AViewBase() = default;

void AViewBase::setViewId(quint64 viewId)
{
    m_viewId = viewId;
    updateProperties(VM_AllMembers);
}

bool AViewBase::isEditable() const
{
    return m_header && m_header->isEditable();
}

// Takes the installed part out of the layout, cuts its connections to the view and deletes it.
template<class Part> void AViewBase::dropPart(Part *&part)
{
    if (part == nullptr)
        return;
    m_layout->removeWidget(part);
    disconnect(part, nullptr, this, nullptr);
    delete part;
    part = nullptr;
}

void AViewBase::setViewHeader(CViewHeader *header)
{
    dropPart(m_header);
    if (header == nullptr)
        return;
    m_header = header;
    header->setParent(this);
    m_layout->insertWidget(0, header, 0);
    header->onAppOnlineModeChanged(appOnlineMode, appOnlineMode);
    header->onAppOpModeChanged(appOpMode, appOpMode);
    connect(header, &CViewHeader::closeClicked, this, &AViewBase::onCloseClicked);
    connect(header, &CViewHeader::viewNameEdited, this, &AViewBase::onViewNameEdited);
}

void AViewBase::setViewContent(QWidget *content)
{
    dropPart(m_content);
    if (content == nullptr)
        return;
    m_content = content;
    content->setParent(this);
    m_layout->insertWidget(m_header ? 1 : 0, content, 1);
}

void AViewBase::setEditButtonCreate(bool create)
{
    if (m_header)
        m_header->setEditButtonCreate(create);
}

void AViewBase::setActive(quint64 viewId, bool active)
{
    Controller::AController *controller = viewController();
    CViewPropertiesRecord record;
    if (!readViewRecord(controller, viewId, DataModel::VM_Status, record))
        return;
    // Refused here without a message; the controller warns only for writes it turns back.
    if (active && controller->isViewBlockedByApplicationOperationMode(viewId))
        return;
    record.setActive(active);
    if (active)
        record.setInUse(true);
    controller->setRecord(QVariant::fromValue<qulonglong>(viewId), &record, nullptr, nullptr, true);
}

void AViewBase::setInUse(quint64 viewId, bool inUse)
{
    Controller::AController *controller = viewController();
    CViewPropertiesRecord record;
    if (!readViewRecord(controller, viewId, DataModel::VM_Status, record))
        return;
    const QVariant id = QVariant::fromValue<qulonglong>(viewId);
    record.setInUse(inUse);
    controller->setRecord(id, &record, nullptr, nullptr, true);
    if (inUse)
        return;
    // A closed view gives up its place in the navigation bar.
    record.clearValidMembers();
    record.addValidMembers(DataModel::VM_UniqueId);
    record.setNaviBarIndex(-1);
    controller->setRecord(id, &record, nullptr, nullptr, true);
}

bool AViewBase::updateProperties(quint64 changedMembers)
{
    if ((changedMembers & (VM_ReadMembers | CViewPropertiesRecord::VM_ToolTip)) == 0)
        return true;
    CViewPropertiesRecord record;
    if (!readViewRecord(viewController(), m_viewId, VM_ReadMembers | CViewPropertiesRecord::VM_ToolTip, record))
        return false;
    if (record.isValid(DataModel::VM_Name)) {
        m_displayName = record.displayName();
        if (m_header)
            m_header->setDisplayName(m_displayName);
    }
    if (record.isValid(DataModel::VM_Status))
        m_states = record.states();
    if (changedMembers & ChangedInUse)
        onViewInUseChanged(isInUse());
    if (changedMembers & ChangedActive)
        onViewActiveChanged(isActive());
    if (changedMembers & CViewPropertiesRecord::VM_ToolTip)
        setToolTip(record.toolTip());
    return true;
}

void AViewBase::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type == DT_View && id.toULongLong() == m_viewId)
        updateProperties(changedMembers);
}

void AViewBase::onDataAddedList(DataType type, const QVariantList &ids)
{
    for (const QVariant &id : ids)
        onDataAdded(type, id, QVariant());
}

void AViewBase::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids)
        onDataChanged(type, id, changedMembers, QVariant());
}

void AViewBase::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (m_header)
        m_header->onAppOpModeChanged(oldMode, newMode);
}

void AViewBase::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    if (m_header)
        m_header->onAppOnlineModeChanged(oldMode, newMode);
}

void AViewBase::onCloseClicked()
{
    setInUse(m_viewId, false);
}

void AViewBase::onViewNameEdited()
{
    if ((appOpMode != AOM_Edit && appOpMode != AOM_Rehearse) || m_viewType != DataModel::VT_RemoteView)
        return;
    Controller::AController *controller = viewController();
    CViewPropertiesRecord record;
    if (!readViewRecord(controller, m_viewId, DataModel::VM_Name, record) || m_header == nullptr)
        return;
    record.setDisplayName(m_header->displayName());
    controller->setRecord(QVariant::fromValue<qulonglong>(m_viewId), &record, nullptr, nullptr, true);
}

void AViewBase::onActionHelp()
{
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(QString());
}

void AViewBase::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(QPalette::Window));
}

// Empty defaults: a view that does not override them ignores the hook.
void AViewBase::onViewActiveChanged(bool) {}
void AViewBase::onViewInUseChanged(bool) {}
void AViewBase::selectedItems(QList<QVariant> &, TableId) const {}
void AViewBase::updateViewActions() {}
void AViewBase::clearSelection() {}
void AViewBase::select(const CKey *, bool) {}
void AViewBase::select(const CKey **, int, bool) {}
void AViewBase::setFocusItem(const CKey *) {}
void AViewBase::onCreate() {}
void AViewBase::onActionAdd() {}
void AViewBase::onActionAlign(Qt::AlignmentFlag) {}
void AViewBase::onActionCopy() {}
void AViewBase::onActionCut() {}
void AViewBase::onActionDelete() {}
void AViewBase::onActionEscape() {}
void AViewBase::onActionExport() {}
void AViewBase::onActionImport() {}
void AViewBase::onActionJoinSplit(bool) {}
void AViewBase::onActionNew() {}
void AViewBase::onActionPaste() {}
void AViewBase::onActionPrint() {}
void AViewBase::onActionRedo() {}
void AViewBase::onActionRemove() {}
void AViewBase::onActionReset() {}
void AViewBase::onActionSameSize() {}
void AViewBase::onActionSelectAll() {}
void AViewBase::onActionSpaceEvenly(Qt::Orientation) {}
void AViewBase::onActionUndo() {}
void AViewBase::OnActionZoomIn() {}
void AViewBase::OnActionZoomOut() {}
void AViewBase::OnActionZoomReset() {}

} // namespace P7742::GUI::Views
