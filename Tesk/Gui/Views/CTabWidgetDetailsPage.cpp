// The details page in a tab: the content by selection and the mode and data reactions.
#include "Gui/Views/CTabWidgetDetailsPage.h"

#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/projectSettings.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"

#include "dataTypes/CKey.h"

#include <algorithm>

namespace P7742::GUI::Views {

using DetailsViews::ADetailsPage;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace {

// The pages the device manager shows only when the project's detail-view flags allow them.
constexpr TableId kOptionalPages[] = { TID_ChannelLoadMonitoring, TID_InputMonitoring, TID_FallbackOverride,
                                       TID_Gpio, TID_AutoStandby, TID_Narvi };

// Calls f with the shown page as the details page it is; nothing for another widget.
template<class Function> void withTabDetailsPage(QWidget *page, Function f)
{
    if (auto *details = qobject_cast<ADetailsPage *>(page))
        f(details);
}

bool isPageSelection(TableId table)
{
    return table == TID_AmplifiersInProject || table == TID_UnassignedAmplifiers || table == TID_Channels;
}

Controller::CDeviceManager *deviceManager()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    Controller::CController *controller = gui ? gui->controller() : nullptr;
    return controller ? controller->deviceManager() : nullptr;
}

// A definition of the kind filled by the device manager for the item's key; null when the
// text is no key of that kind or the device manager does not describe it.
template<class Definition, typename Fill>
std::unique_ptr<ADetailsViewDefinition> filledDefinition(const QString &item, KeyType kind, Fill fill)
{
    CKey key;
    key.fromString(item, kind);
    auto definition = std::make_unique<Definition>();
    if (key.isValid() && fill(key, *definition))
        return definition;
    return nullptr;
}

} // namespace

CTabWidgetDetailsPage::CTabWidgetDetailsPage(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
{
    setTabBar(nullptr);
}

CTabWidgetDetailsPage::~CTabWidgetDetailsPage()
{
    clear();
}

void CTabWidgetDetailsPage::clear()
{
    if (currentView())
        setCurrentView(nullptr);
    m_page.reset();
    m_definition.reset();
    m_shownTableId = TID_None;
    m_shownSelection.clear();
}

bool CTabWidgetDetailsPage::showsPlaceholder() const
{
    return m_definition && m_definition->type() == ADetailsViewDefinition::T_None;
}

void CTabWidgetDetailsPage::showPage(std::unique_ptr<QWidget> page)
{
    m_page = std::move(page);
    setCurrentView(m_page.get());
}

void CTabWidgetDetailsPage::recreateEmptyContent()
{
    auto definition = std::make_unique<ADetailsViewDefinition>();
    const CPageInfo info(CPageInfo::PT_Empty);
    std::unique_ptr<QWidget> page(createPage(info, definition.get()));
    if (page == nullptr)
        return;
    m_definition = std::move(definition);
    showPage(std::move(page));
}

std::unique_ptr<ADetailsViewDefinition> CTabWidgetDetailsPage::definitionFor(const QString &item, TableId table) const
{
    Controller::CDeviceManager *devices = deviceManager();
    if (devices == nullptr)
        return nullptr;
    if (table == TID_Channels)
        return filledDefinition<CChannelDetailsViewDefinition>(item, KeyType::DeviceChannel, [&](auto &key, auto &d) {
            return devices->channelDetailsViewDefinition(key, d);
        });
    return filledDefinition<CDeviceDetailsViewDefinition>(item, KeyType::Device, [&](auto &key, auto &d) {
        return devices->deviceDetailsViewDefinition(key, d);
    });
}

void CTabWidgetDetailsPage::recreateContent(const QList<QVariant> &selection, TableId table)
{
    if (appOnlineMode != AOOM_Online) {
        if (showsPlaceholder())
            return;
        clear();
        recreateEmptyContent();
        return;
    }
    QList<QVariant> items = selection;
    if (table == TID_None)
        table = deviceAreaSelection()(items);
    if (table == m_shownTableId && items == m_shownSelection)
        return; // the page shown is still right
    if (items.size() != 1) {
        if (showsPlaceholder())
            return;
        clear();
        recreateEmptyContent();
        m_shownTableId = table;
        m_shownSelection = items;
        return;
    }
    clear();
    m_shownTableId = table;
    m_shownSelection = items;
    if (!isPageSelection(table))
        return;
    const QString item = items.first().toString();
    if (item.isEmpty())
        return;
    std::unique_ptr<ADetailsViewDefinition> definition = definitionFor(item, table);
    const CPageInfo *info = definition ? definition->pageInfo(int(currentTableId())) : nullptr;
    if (info == nullptr)
        return;
    m_definition = std::move(definition);
    m_definition->hideDetailsButtons();
    std::unique_ptr<QWidget> page(createPage(*info, m_definition.get()));
    if (page == nullptr)
        return;
    showPage(std::move(page));
    withTabDetailsPage(m_page.get(), [this](ADetailsPage *details) {
        connect(details, &ADetailsPage::tryAction, this, &CTabWidgetDetailsPage::tryAction, Qt::DirectConnection);
        connect(details, &ADetailsPage::action, this, &CTabWidgetDetailsPage::action, Qt::DirectConnection);
        details->monitorItems(true, nullptr);
    });
}

void CTabWidgetDetailsPage::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    recreateContent({}, TID_None);
}

void CTabWidgetDetailsPage::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetExternalSelection::onAppOpModeChanged(oldMode, newMode);
    recreateContent({}, TID_None);
    withTabDetailsPage(m_page.get(),
                       [newMode](ADetailsPage *details) { details->monitorItems(newMode != AOM_MonitoringOff, nullptr); });
}

void CTabWidgetDetailsPage::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    const TableId current = currentTableId();
    const bool optional = std::find(std::begin(kOptionalPages), std::end(kOptionalPages), current) != std::end(kOptionalPages);
    const bool detailViews = changedMembers & DataModel::CProjectSettingsRecord::M_DetailView;
    if (type == DT_ProjectSettings && detailViews && id.toLongLong() != 0 && optional)
        recreateContent({}, TID_None);
    withTabDetailsPage(m_page.get(),
                       [&](ADetailsPage *details) { details->onDataChanged(type, id, changedMembers, extra); });
}

void CTabWidgetDetailsPage::onExternalSelectionChanged(const QList<QVariant> &selection, TableId table)
{
    recreateContent(selection, table);
}

void CTabWidgetDetailsPage::onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) {}
void CTabWidgetDetailsPage::onDataAdded(DataType, const QVariant &, QVariant) {}
void CTabWidgetDetailsPage::onDataRemoved(DataType, const QVariant &, QVariant) {}
void CTabWidgetDetailsPage::onExternalCurrentTabChanged(TableId) {}

} // namespace P7742::GUI::Views
