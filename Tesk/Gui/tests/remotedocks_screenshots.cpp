// Golden screenshots of the docks' pages in both colour modes: the control palette, the manage
// tools, the templates page with a folder holding a template, the channels page with one
// amplifier (a row selected), the groups page with an expanded group and the properties page
// of one Fader; no text elided or cut.
#include "remotedocks_support.h"

#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiTestSupport.h"

#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/CTemplatesManager.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/templateRecord.h"
#include "Gui/CTreeView.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/RemoteView/Dock/CChannelsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CGroupsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CManageDockElement.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "Gui/Views/channelTable/CChannelTableDragRemoteItemView.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CUserTemplatesTreeView.h"

#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace RemoteDockShots {

using namespace RemoteDocksSupport;
using quorvel::Gui::CQuorvelStyle;

void dockScreenshotsData()
{
    quorvel::Gui::Test::addScreenshotRows({ "controls", "manage", "templates", "channels", "groups", "properties" });
}

namespace {

// The groups page over "Stage" (expanded) with "Left" and "Right", and "Spare".
std::unique_ptr<QWidget> groupsShotPage(DockHost &h)
{
    P7742::Controller::AController &c = h.f.controller();
    auto addGroup = [&c](quint64 parent, const char *name) {
        P7742::DataModel::CGroupRecord group;
        group.setParentId(parent);
        group.setDisplayName(QString::fromLatin1(name));
        group.setGroupType(P7742::DataModel::GT_Group);
        return c.groupManager()->addGroupTreeNode(group);
    };
    const quint64 root = c.currentProject()->dataSet().rootGroupTreeId();
    const quint64 stage = addGroup(root, "Stage");
    addGroup(stage, "Left");
    addGroup(stage, "Right");
    addGroup(root, "Spare");
    auto page = std::make_unique<CGroupsDockElement>();
    page->view()->expandAll();
    page->resize(260, 200);
    return page;
}

// The properties page of one Fader added through the palette.
std::unique_ptr<QWidget> propertiesShotPage(DockHost &h)
{
    if (!h.editOnScreen())
        return nullptr;
    h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Fader)->click();
    const quint64 id = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
    auto page = std::make_unique<CPropertiesDockElement>();
    page->resize(300, 560);
    if (!QTest::qWaitFor([&page] { return page->propertiesModel() != nullptr; }, 2000))
        return nullptr;
    page->setSelectedUniqueIds({ id });
    return page;
}

} // namespace

void dockScreenshots(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const auto colorMode = CQuorvelStyle::ColorMode(mode);
    quorvel::Gui::Test::installStyle(colorMode);
    const auto restore = qScopeGuard([] { quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night); });
    DockHost h(true, driver);
    h.f.setOpMode(AOM_Edit);
    std::unique_ptr<QWidget> page;
    if (widget == QLatin1String("channels")) {
        answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
        QVERIFY(DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 5, true));
        auto channels = std::make_unique<CChannelsDockElement>();
        channels->tableView()->selectRow(0);
        channels->resize(320, 200);
        page = std::move(channels);
    } else if (widget == QLatin1String("groups")) {
        page = groupsShotPage(h);
    } else if (widget == QLatin1String("properties")) {
        page = propertiesShotPage(h);
        QVERIFY(page);
    } else if (widget == QLatin1String("controls")) {
        page = std::make_unique<CControlsDockElement>();
        page->resize(260, 260);
    } else if (widget == QLatin1String("manage")) {
        page = std::make_unique<CManageDockElement>();
        page->resize(360, 220);
    } else {
        P7742::Controller::CTemplatesManager *manager = P7742::CApplication::controller()->templatesManager();
        manager->onInitController();
        // The user file lives as long as the suite: earlier cases' nodes go first.
        for (quint64 child : manager->listTreeChildNodes(1, 0, false))
            manager->removeTemplate(child, 0);
        P7742::DataModel::Templates::CTemplateItemRecord folder;
        folder.setParentId(1);
        folder.setDisplayName(QStringLiteral("Stage"));
        const unsigned folderId = manager->addTemplate(folder, 0, true);
        P7742::DataModel::Templates::CTemplateItemRecord one;
        one.setParentId(folderId);
        one.setDisplayName(QStringLiteral("Mutes"));
        one.setJoinedId(1);
        P7742::DataModel::CRemoteControlRecord item;
        item.setUniqueId(QVariant::fromValue(quint64(0)));
        item.setControlType(quorvel::Gui::RCT_Switch);
        item.setJoinedId(1);
        one.addRemoteItem(item);
        manager->addTemplate(one, 0, true);
        auto dock = std::make_unique<CTemplatesDockElement>();
        dock->userTree()->expandAll();
        page = std::move(dock);
        page->resize(480, 360);
    }
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCoreApplication::processEvents();
    const QImage shot = quorvel::Gui::Test::renderWidget(page.get());
    QStringList texts;
    const QStringList faults = quorvel::Gui::Test::widgetTextFaults(page.get(), &texts);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    PENVIK_COMPARE_GOLDEN(shot, QStringLiteral("remotedocks_") + widget + QLatin1Char('_')
                                    + quorvel::Gui::Test::colorModeName(colorMode));
}

} // namespace RemoteDockShots
