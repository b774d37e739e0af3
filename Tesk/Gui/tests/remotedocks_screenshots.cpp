// Golden screenshots of the docks' pages in both colour modes: the control palette, the manage
// tools and the templates page with a folder holding a template; no text elided or cut.
#include "remotedocks_support.h"

#include "GuiTestSupport.h"

#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "DataModel/templateRecord.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CManageDockElement.h"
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
    quorvel::Gui::Test::addScreenshotRows({ "controls", "manage", "templates" });
}

void dockScreenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const auto colorMode = CQuorvelStyle::ColorMode(mode);
    quorvel::Gui::Test::installStyle(colorMode);
    const auto restore = qScopeGuard([] { quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night); });
    DockHost h;
    h.f.setOpMode(AOM_Edit);
    std::unique_ptr<QWidget> page;
    if (widget == QLatin1String("controls")) {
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
