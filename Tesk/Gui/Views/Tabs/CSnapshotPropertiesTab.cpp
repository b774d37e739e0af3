// The snapshot properties tab: the selection, the content's state by selection, record, modes
// and devices, name and comment edits, Recall and Store.
#include "Gui/Views/Tabs/CSnapshotPropertiesTab.h"

#include "Gui/Views/Tabs/CSnapshotPropertiesTabBar.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTabContent.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"
#include "DataModel/snapshot.h"
#include "dataTypes/CoreLibFunctions.h"

#include "CWaitCursor.h"

#include <QCoreApplication>

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

using DataModel::CSnapshotRecord;
using MessageType = Controller::AGuiInterface::MessageType;

namespace SnapshotPropertiesParts {

// The texts of the tab's hints and questions, in the tab's translation context.
enum Text : int {
    T_NoSelection,
    T_MultipleSelection,
    T_Recall,
    T_Conflicted,
    T_ConflictedViews,
    T_ConflictedOther,
    T_Empty,
    T_EmptyViews,
    T_EmptyOther,
    T_NameMissing,
    T_ViewsNoteEmpty,
    T_ViewsNoteValues,
    T_SystemNotAllEmpty,
    T_SystemNotAllValues,
    T_SystemNoDeviceEmpty,
    T_SystemNoDeviceValues,
    T_SystemOfflineEmpty,
    T_SystemOfflineValues,
    T_EnterName,
    T_RecallQuestion,
    T_RecallTitle,
    T_OverwriteQuestion,
    T_OverwriteTitle,
    T_StoreFailed,
    T_StoreFailedTitle,
};

const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "Add a new entry or select an existing one for recalling or editing on the left."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "Multiple entries selected. For recalling or editing, select only one entry on the left."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Click Recall to recall the settings stored in the selected %1. Click "
                                                "Store to update or overwrite your existing configuration."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "The selected %1 is in a conflicted state. Please resolve the conflict."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", " or select some views and click Store to overwrite your %1."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", " or click Store to update your %1."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "The selected %1 is empty."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", " Select some views and click Store to update your %1."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", " Click Store to update your %1."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Please specify a snapshot name."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "Note: Only open views containing non-conflicting and completely read remote items can be stored."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "To overwrite your snapshot, select desired views. Note: Only open views containing "
                      "non-conflicting and completely read remote items can be stored."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "System settings can only be stored when all devices of your project are connected."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "System settings can only be overwritten when all devices of your project are connected."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab",
                      "System settings can only be stored when at least one connected device is added to the project."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "System settings can only be overwritten when at least one connected "
                                                "device is added to the project."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "To store your amplifier settings, switch to Online mode."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "To overwrite your system settings, switch to Online mode."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "< ENTER NAME >"),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Are you sure you want to recall %1 \"%2\"?"),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Recall %1"),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "The %1 selected already contains data.\nDo you want to overwrite it?"),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Overwrite existing %1?"),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Failed to save %1.\nYour snapshot does not contain any valid data."),
    QT_TRANSLATE_NOOP("CSnapshotPropertiesTab", "Error creating %1?"),
};

QString text(Text id)
{
    return QCoreApplication::translate("CSnapshotPropertiesTab", kTexts[id]);
}

// Record members read: the content (type, name, flags, creation time, comment), a question
// (type, name), a store (type, name, entry count), a device's state (status, flags).
constexpr quint64 kContentMembers = 0x81052;
constexpr quint64 kNameMembers = DataModel::VM_Type | DataModel::VM_Name;
constexpr quint64 kStoreMembers = kNameMembers | DataModel::VM_Count;
constexpr quint64 kDeviceStateMembers = DataModel::VM_Status | DataModel::VM_Flags;
// The view changes the content is told of when the view becomes active.
constexpr quint64 kViewRefreshMembers = 0x1001100;

bool readSnapshot(quint64 id, quint64 members, CSnapshotRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    return controller && controller->getRecord(&record);
}

// Asks through the GUI facade; the answer, or NoButton without the facade.
CMessageBoxButtons::StandardButtons ask(const QString &message, const QString &title,
                                        CMessageBoxButtons::StandardButtons buttons, MessageType type)
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!gui)
        return CMessageBoxButtons::NoButton;
    emit gui->displayMessage(message, title, buttons, type);
    return buttons;
}

// The state updateContent shows.
struct ContentState
{
    QString userHint;
    MessageType userHintType = MessageType::MT_Information;
    QString nameHint;
    MessageType nameHintType = MessageType::MT_NoIcon;
    QString viewsHint;
    MessageType viewsHintType = MessageType::MT_NoIcon;
    bool recall = false;
    bool store = false;
};

// The hints of a system-settings snapshot by online state and devices.
QString systemSettingsViewsHint(bool hasValues, bool online, bool hasDevices, bool allOnline)
{
    if (!online)
        return text(hasValues ? T_SystemOfflineValues : T_SystemOfflineEmpty);
    if (!hasDevices)
        return text(hasValues ? T_SystemNoDeviceValues : T_SystemNoDeviceEmpty);
    if (!allOnline)
        return text(hasValues ? T_SystemNotAllValues : T_SystemNotAllEmpty);
    return QString();
}

} // namespace SnapshotPropertiesParts

namespace SP = SnapshotPropertiesParts;

CSnapshotPropertiesTab::CSnapshotPropertiesTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
{
}

CSnapshotPropertiesTab::~CSnapshotPropertiesTab() = default;

CSnapshotPropertiesTabContent *CSnapshotPropertiesTab::myContent() const
{
    return qobject_cast<CSnapshotPropertiesTabContent *>(currentView());
}

CSnapshotPropertiesTabBar *CSnapshotPropertiesTab::myTabBar() const
{
    return qobject_cast<CSnapshotPropertiesTabBar *>(tabBar());
}

quint64 CSnapshotPropertiesTab::singleSnapshot() const
{
    return m_selectedSnapshots.size() == 1 ? m_selectedSnapshots.constBegin().key() : 0;
}

bool CSnapshotPropertiesTab::createTabBar()
{
    if (myTabBar())
        return false;
    auto *bar = new CSnapshotPropertiesTabBar(this);
    bar->retranslateUi();
    setTabBar(bar);
    connect(bar, &CSnapshotPropertiesTabBar::recallSnapshotClicked, this,
            &CSnapshotPropertiesTab::onTabBarSnapshotRecallClicked);
    connect(bar, &CSnapshotPropertiesTabBar::storeSnapshotClicked, this,
            &CSnapshotPropertiesTab::onTabBarSnapshotStoreClicked);
    return true;
}

bool CSnapshotPropertiesTab::createContent()
{
    if (currentView())
        return false;
    auto *content = new CSnapshotPropertiesTabContent(this);
    setCurrentView(content);
    connect(content, &CSnapshotPropertiesTabContent::viewSelectionChanged, this,
            &CSnapshotPropertiesTab::onMiniViewSelectionChanged);
    connect(content, &CSnapshotPropertiesTabContent::nameTextChanged, this, &CSnapshotPropertiesTab::onSnapshotNameChanged);
    connect(content, &CSnapshotPropertiesTabContent::commentTextChanged, this,
            &CSnapshotPropertiesTab::onSnapshotCommentChanged);
    updateContent(true);
    return true;
}

void CSnapshotPropertiesTab::onExternalSelectionChanged(const QList<QVariant> &selection, TableId)
{
    m_selectedSnapshots.clear();
    for (const QVariant &item : selection) {
        bool ok = false;
        const quint64 id = item.toString().toULongLong(&ok);
        CSnapshotRecord record;
        if (ok && SP::readSnapshot(id, DataModel::VM_Count, record))
            m_selectedSnapshots.insert(id, quint64(record.snapshotEntryCount()));
    }
    updateContent(true);
}

void CSnapshotPropertiesTab::onExternalCurrentTabChanged(TableId)
{
    m_selectedSnapshots.clear();
    updateContent(true);
}

void CSnapshotPropertiesTab::updateProjectHasOnlineDeviceState()
{
    m_projectHasDevices = false;
    m_allDevicesOnline = false;
    Controller::AController *controller = CApplication::controller();
    // Devices are listed by their keys.
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    if (!controller || !controller->listValueRecordIdentifiers(Controller::DG_Device, keys))
        return;
    for (const quorvel::CoreLib::DataTypes::CKey &key : qAsConst(keys)) {
        DataModel::CDeviceRecord device(SP::kDeviceStateMembers);
        device.setUniqueId(key.toString());
        if (!controller->getRecord(&device) || !device.isInProject())
            continue;
        m_projectHasDevices = true;
        m_allDevicesOnline = true;
        if (!device.isConnected() || !device.isEnabled()) {
            m_allDevicesOnline = false;
            return;
        }
    }
}

void CSnapshotPropertiesTab::readEntryCounts()
{
    for (auto it = m_selectedSnapshots.begin(); it != m_selectedSnapshots.end(); ++it) {
        CSnapshotRecord record;
        if (SP::readSnapshot(it.key(), DataModel::VM_Count, record))
            it.value() = quint64(record.snapshotEntryCount());
    }
}

void CSnapshotPropertiesTab::updateContent(bool reset)
{
    CSnapshotPropertiesTabContent *content = myContent();
    CSnapshotPropertiesTabBar *bar = myTabBar();
    SP::ContentState state;
    CSnapshotRecord record;
    const quint64 id = singleSnapshot();
    const bool readable = id != 0 && SP::readSnapshot(id, SP::kContentMembers, record);
    if (m_selectedSnapshots.isEmpty()) {
        state.userHint = SP::text(SP::T_NoSelection);
    } else if (m_selectedSnapshots.size() > 1) {
        state.userHint = SP::text(SP::T_MultipleSelection);
    } else if (readable && content) {
        const int type = record.snapshotType();
        const QString typeName = P7742Text::snapshotTypeName(type);
        const QString lower = typeName.toLower();
        const QString name = reset ? record.name() : content->snapshotName();
        const QString comment = reset ? record.comment() : content->snapshotComment();
        const bool viewsChosen = type == CSnapshotRecord::ST_ControlSettings && !content->selectedViews().isEmpty();
        const bool hasValues = m_selectedSnapshots.value(id) != 0;
        const bool conflicted = record.flags() & CSnapshotRecord::SF_Conflicted;
        const bool controlSettings = type == CSnapshotRecord::ST_ControlSettings;
        if (!hasValues) {
            state.userHint = (SP::text(SP::T_Empty) + SP::text(controlSettings ? SP::T_EmptyViews : SP::T_EmptyOther)).arg(lower);
            state.userHintType = MessageType::MT_Warning;
        } else if (conflicted) {
            state.userHint = (SP::text(SP::T_Conflicted) + SP::text(controlSettings ? SP::T_ConflictedViews : SP::T_ConflictedOther))
                                 .arg(typeName);
            state.userHintType = MessageType::MT_Critical;
        } else if (appOpMode == AOM_Rehearse || appOpMode == AOM_Show) {
            state.userHint = SP::text(SP::T_Recall).arg(lower);
            state.recall = true;
        }
        if ((type == CSnapshotRecord::ST_ControlSettings || type == CSnapshotRecord::ST_SystemSettings)
            && name.isEmpty()) {
            state.nameHint = SP::text(SP::T_NameMissing);
            state.nameHintType = MessageType::MT_Warning;
        }
        if (controlSettings) {
            state.store = viewsChosen && !reset;
            if (!viewsChosen) {
                state.viewsHint = SP::text(hasValues ? SP::T_ViewsNoteValues : SP::T_ViewsNoteEmpty);
                state.viewsHintType = hasValues ? MessageType::MT_Information : MessageType::MT_Warning;
            }
        } else if (type == CSnapshotRecord::ST_SystemSettings) {
            const bool online = appOnlineMode == AOOM_Online;
            state.store = online && m_projectHasDevices && m_allDevicesOnline;
            state.viewsHint = SP::systemSettingsViewsHint(hasValues, online, m_projectHasDevices, m_allDevicesOnline);
            if (!state.viewsHint.isEmpty())
                state.viewsHintType = hasValues ? MessageType::MT_Information : MessageType::MT_Warning;
        }
        content->setNameHint(state.nameHint, state.nameHintType);
        content->setSelectedViewsHint(state.viewsHint, state.viewsHintType);
        if (reset) {
            const QDateTime created = record.createdOnUTC();
            content->setName(name);
            content->setComment(comment);
            content->setCreatedOn(created.isValid() ? created.toLocalTime().toString(quorvel::CoreLib::GetDefaultDateTimeFormat())
                                                    : QString());
            content->setNameEnable(true);
            content->setCommentEnable(true);
        }
        if (reset || !controlSettings)
            content->setSelectedViews({});
        content->setSelectedViewsVisible(controlSettings);
    }
    if (content)
        content->setVisible(readable && m_selectedSnapshots.size() == 1);
    if (bar) {
        bar->setUserHint(state.userHint, state.userHintType);
        bar->enableSnapshotRecall(state.recall);
        bar->enableSnapshotStore(state.store);
    }
}

void CSnapshotPropertiesTab::onSnapshotNameChanged()
{
    CSnapshotPropertiesTabContent *content = myContent();
    Controller::AController *controller = CApplication::controller();
    const quint64 id = singleSnapshot();
    if (!content || !controller || id == 0)
        return;
    CSnapshotRecord record;
    QString name = content->snapshotName();
    if (name.isEmpty()) {
        name = SP::text(SP::T_EnterName);
        content->setName(name);
        content->setNameSelection(0, 0);
    }
    record.setName(name);
    controller->setRecord(QVariant::fromValue<qulonglong>(id), &record, nullptr, nullptr, true);
    updateContent(false);
}

void CSnapshotPropertiesTab::onSnapshotCommentChanged()
{
    CSnapshotPropertiesTabContent *content = myContent();
    Controller::AController *controller = CApplication::controller();
    const quint64 id = singleSnapshot();
    if (!content || !controller || id == 0)
        return;
    CSnapshotRecord record;
    record.setComment(content->snapshotComment());
    controller->setRecord(QVariant::fromValue<qulonglong>(id), &record, nullptr, nullptr, true);
}

void CSnapshotPropertiesTab::onTabBarSnapshotRecallClicked()
{
    const quorvel::Gui::CWaitCursor busy;
    const quint64 id = singleSnapshot();
    if (id == 0)
        return;
    CSnapshotRecord record;
    if (SP::readSnapshot(id, SP::kNameMembers, record)) {
        const QString lower = P7742Text::snapshotTypeName(record.snapshotType()).toLower();
        const auto answer = SP::ask(SP::text(SP::T_RecallQuestion).arg(lower, record.name()), SP::text(SP::T_RecallTitle).arg(lower),
                                CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel, MessageType::MT_Question);
        Controller::CSnapshotManager *manager = Controller::CSnapshotManager::getInstance();
        if (answer == CMessageBoxButtons::Ok && manager)
            manager->sendSnapshot(id);
    }
    updateContent(true);
}

void CSnapshotPropertiesTab::onTabBarSnapshotStoreClicked()
{
    const quint64 id = singleSnapshot();
    CSnapshotPropertiesTabContent *content = myContent();
    Controller::CSnapshotManager *manager = Controller::CSnapshotManager::getInstance();
    if (id == 0 || !content)
        return;
    CSnapshotRecord record;
    if (!manager || !SP::readSnapshot(id, SP::kStoreMembers, record)) {
        updateContent(true);
        return;
    }
    const int type = record.snapshotType();
    const QList<quint64> views = type == CSnapshotRecord::ST_ControlSettings ? content->selectedViews() : QList<quint64>();
    if ((type == CSnapshotRecord::ST_SystemSettings && appOnlineMode != AOOM_Online)
        || (type == CSnapshotRecord::ST_ControlSettings && views.isEmpty())) {
        updateContent(true);
        return;
    }
    const QString lower = P7742Text::snapshotTypeName(type).toLower();
    if (record.snapshotEntryCount() != 0
        && SP::ask(SP::text(SP::T_OverwriteQuestion).arg(lower), SP::text(SP::T_OverwriteTitle).arg(lower),
               CMessageBoxButtons::Overwrite | CMessageBoxButtons::Cancel, MessageType::MT_Question)
               != CMessageBoxButtons::Overwrite) {
        updateContent(true);
        return;
    }
    if (!manager->replaceSnapshot(id, views))
        SP::ask(SP::text(SP::T_StoreFailed).arg(lower), SP::text(SP::T_StoreFailedTitle).arg(lower), CMessageBoxButtons::Ok,
            MessageType::MT_Critical);
    updateContent(true);
}

void CSnapshotPropertiesTab::onMiniViewSelectionChanged()
{
    updateContent(false);
}

void CSnapshotPropertiesTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    if (!isViewActive())
        return;
    updateProjectHasOnlineDeviceState();
    updateContent(false);
}

void CSnapshotPropertiesTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetExternalSelection::onAppOpModeChanged(oldMode, newMode);
    if (isViewActive())
        updateContent(false);
}

void CSnapshotPropertiesTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    if (CSnapshotPropertiesTabContent *content = myContent())
        content->onDataAboutToBeRemoved(type, id, extra);
}

void CSnapshotPropertiesTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    if (CSnapshotPropertiesTabContent *content = myContent())
        content->onDataAdded(type, id, extra);
}

void CSnapshotPropertiesTab::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    if (CSnapshotPropertiesTabContent *content = myContent())
        content->onDataRemoved(type, id, extra);
}

void CSnapshotPropertiesTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    if (!isViewActive())
        return;
    if (CSnapshotPropertiesTabContent *content = myContent())
        content->onDataChanged(type, id, changedMembers, extra);
    if (type == DT_Snapshot) {
        const quint64 snapshotId = id.toULongLong();
        if (snapshotId == 0 || !m_selectedSnapshots.contains(snapshotId))
            return;
        if (changedMembers & DataModel::VM_Count) {
            CSnapshotRecord record;
            if (SP::readSnapshot(snapshotId, DataModel::VM_Count, record))
                m_selectedSnapshots[snapshotId] = quint64(record.snapshotEntryCount());
            updateContent(false);
        }
        if (changedMembers & DataModel::VM_Flags)
            updateContent(false);
    } else if (type == DT_Device && (changedMembers & SP::kDeviceStateMembers)) {
        updateProjectHasOnlineDeviceState();
        if (!m_selectedSnapshots.isEmpty())
            updateContent(false);
    }
}

void CSnapshotPropertiesTab::onViewActiveChanged(bool active)
{
    ATabWidgetExternalSelection::onViewActiveChanged(active);
    if (!active)
        return;
    CSnapshotPropertiesTabContent *content = myContent();
    Controller::AController *controller = CApplication::controller();
    QList<quint64> viewIds;
    if (content && controller)
        controller->listValueRecordIdentifiers(Controller::DG_View, viewIds);
    for (quint64 viewId : qAsConst(viewIds)) {
        content->onDataChanged(DT_View, QVariant::fromValue<qulonglong>(viewId), SP::kViewRefreshMembers, QVariant());
        content->updateViewAvailibility(viewId);
    }
    updateProjectHasOnlineDeviceState();
    readEntryCounts();
    updateContent(true);
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
