// Golden screenshots of the view framework in both colour modes: the header of a remote view
// in Tuning online with the edit button unchecked and checked, a tab area holding a stacker of
// two contents with their bars, the service view's remote box with a mixed Power button and the
// time-out mark, the system check view's noise box, and a calibration report page; and no text
// of the widgets elided or cut. Also the home view with its tiles and two recent projects, one
// disabled (night), and the group manager with a selected group showing its expand and
// collapse buttons (day).
#include "GuiTestSupport.h"
#include "TeskGuiTest.h"
#include "ViewTestSupport.h"

#include "GuiFixture.h"
#include "ProjectFileBuilder.h"
#include "SettingsSandbox.h"

#include "Controller/CGroupManager.h"
#include "Controller/CProjectManager.h"
#include "DataModel/group.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/GroupManagerView/CGroupManagerView.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeTab.h"
#include "Gui/Views/GroupManagerView/CGroupTreeView.h"
#include "Gui/Views/GroupManagerView/CGroupViewLeftArea.h"
#include "Gui/Views/HomeView/CHomeView.h"
#include "Gui/Views/HomeView/CRecentProjectsButton.h"
#include "Gui/Views/HomeView/CRecentProjectsWidget.h"
#include "Gui/Print/CSystemCheckPrint.h"
#include "Gui/Views/ServiceView/CRemoteArea.h"
#include "Gui/Views/SystemCheckView/CNoiseArea.h"
#include "CPushButton.h"
#include "remoteControl/CRemotePushButton.h"
#include "remoteControl/CRemoteSpinBox.h"
#include "Gui/Views/CViewHeader.h"
#include "DataModel/view.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// The header of a remote view named "Stage left" in Tuning, online.
std::unique_ptr<QWidget> remoteHeader(bool editing)
{
    auto host = std::make_unique<QWidget>();
    host->setProperty("viewType", int(DataModel::VT_RemoteView));
    auto *header = new CViewHeader(host.get());
    auto *layout = new QHBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    header->setEditButtonCreate(true);
    header->setDisplayName(QStringLiteral("Stage left"));
    header->setAdditionalInformation(QStringLiteral("Tuning"));
    header->onAppOnlineModeChanged(AOOM_Online, AOOM_Online);
    header->onAppOpModeChanged(AOM_Rehearse, AOM_Rehearse);
    host->resize(360, 28);
    host->show();
    if (editing)
        header->editButton()->click();
    return host;
}

// A tab area with one tab: a stacker of two contents, each with its bar above a list.
std::unique_ptr<QWidget> stackerArea()
{
    auto area = std::make_unique<ForwardingTabArea>();
    QList<ATabWidgetContent *> contents;
    for (const char *name : { "Snapshots", "System settings" }) {
        auto *content = new RecordingTabContent(QString::fromLatin1(name), { TableId(38) });
        auto *label = new QLabel(QString::fromLatin1(name) + QStringLiteral(" list"), content);
        label->setMargin(6);
        label->setAutoFillBackground(true);
        content->setCurrentView(label);
        contents << content;
    }
    area->addTab(new CTabWidgetStacker(&contents), QStringLiteral("Snapshots"));
    area->resize(360, 240);
    area->show();
    return area;
}

// The service view's remote box: Power mixed with an amplifier in time-out, Mute on, Wink on.
std::unique_ptr<QWidget> serviceRemote()
{
    auto area = std::make_unique<ServiceView::CRemoteArea>();
    CRemotePushButton *power = area->powerButton();
    power->setEnabled(true);
    power->setDifferentValues(true);
    power->setStateFlags(power->stateFlags() | SF_TimeOut);
    area->muteButton()->setEnabled(true);
    area->muteButton()->setChecked(true);
    area->winkButton()->setEnabled(true);
    area->show();
    area->resize(area->sizeHint());
    return area;
}

// The system check view's noise box with a level shown; "mixed" with channels of different
// Mute and level values, "timeout" with an amplifier in time-out.
std::unique_ptr<QWidget> noise(const QString &state = QString())
{
    auto area = std::make_unique<CNoiseArea>();
    area->powerButton()->setEnabled(true);
    area->powerButton()->setChecked(true);
    area->muteButton()->setEnabled(true);
    area->levelControl()->setEnabled(true);
    area->levelControl()->setValue(QVariant(-10.0f));
    if (state == QLatin1String("mixed")) {
        area->muteButton()->setDifferentValues(true);
        area->levelControl()->setDifferentValues(true);
    } else if (state == QLatin1String("timeout")) {
        area->muteButton()->setStateFlags(area->muteButton()->stateFlags() | quorvel::Gui::SF_TimeOut);
        area->levelControl()->setStateFlags(area->levelControl()->stateFlags() | quorvel::Gui::SF_TimeOut);
    }
    area->show();
    area->resize(area->sizeHint());
    return area;
}

// Page 1 of 3 of the calibration report, A4 portrait at 75 dpi, with the header row and two
// rows of values (no channel records: their identity cells stay empty).
class ReportPage : public QWidget
{
public:
    ReportPage() { resize(620, 877); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        Print::CSystemCheckPrint report;
        report.setTimeSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
        report.printPage(&painter, QPageLayout::Portrait, 1, 3);
        Views::SystemCheckTable::CSystemCheckDelegateData data;
        data.setCalibrate(8.0);
        data.setZMin(2);
        data.setZMax(20);
        for (int row = 0; row < 2; ++row) {
            data.setStatus(Views::SystemCheckTable::SystemCheckStatus(row));
            data.setLoadCheck(row == 0 ? 8.4 : 7.6);
            report.printChannelStatus(&painter, QPageLayout::Portrait, row, data);
            for (int group = 0; group < 3; ++group)
                report.printChannelSystemCheckData(&painter, QPageLayout::Portrait, row, group, data);
        }
    }
};


// The widget with the fixture it stands on (destroyed after it).
struct Shown
{
    ~Shown() { widget.reset(); }
    SettingsSandbox settings;
    GuiFixture f;
    QTemporaryDir dir;
    std::unique_ptr<QWidget> widget;
};

QString projectFile(const QTemporaryDir &dir, const QString &file, const QString &name)
{
    ProjectFileBuilder builder;
    if (!builder.create(ProjectFileBuilder::Versions{}))
        return QString();
    builder.exec(QStringLiteral("UPDATE ProjectInformation SET ProjectName = ?, ProjectDateTime = ?, AuthorDateTime = ?"),
                 { name, QStringLiteral("2024-03-01T10:00:00Z"), QStringLiteral("2024-03-02T11:30:00Z") });
    builder.close();
    const QString path = dir.filePath(file);
    return QFile::copy(builder.path(), path) ? path : QString();
}

// The home view with system and remote tiles and two recent projects, the older disabled.
void homeView(Shown &s)
{
    s.f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), DataModel::CViewPropertiesRecord::VS_InUse);
    auto view = std::make_unique<Views::HomeView::CHomeView>();
    using A = Controller::AGuiInterface;
    QObject::connect(&s.f.gui(), &A::dataAdded, view.get(), &Views::HomeView::CHomeView::onDataAdded);
    s.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("Devices"), DataModel::CViewPropertiesRecord::VS_InUse);
    s.f.addView(DataModel::VT_GroupManagerView, QStringLiteral("Groups"));
    s.f.addView(DataModel::VT_RemoteView, QStringLiteral("Stage left"), DataModel::CViewPropertiesRecord::VS_InUse);
    Controller::CProjectManager *projects = s.f.controller().projectManager();
    projects->addToMRUProjects(projectFile(s.dir, QStringLiteral("a.teskp"), QStringLiteral("Festival")));
    projects->addToMRUProjects(projectFile(s.dir, QStringLiteral("b.teskp"), QStringLiteral("Arena tour")));
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Offline;
    view->onAppOpModeChanged(AOM_Edit, AOM_Edit);
    const auto &tiles = view->recentProjectsColumn()->buttons();
    if (tiles.count() == 2)
        tiles.last()->setEnabled(false);
    view->resize(1280, 640);
    view->show();
    s.widget = std::move(view);
}

// The group manager with the group "Stage" (holding "Front") selected.
void groupManager(Shown &s)
{
    Controller::CGroupManager *groups = s.f.controller().groupManager();
    DataModel::CGroupRecord stage;
    stage.setGroupType(DataModel::GT_Group);
    stage.setParentId(groups->rootGroupTreeId());
    stage.setDisplayName(QStringLiteral("Stage"));
    const quint64 stageId = groups->addGroupTreeNode(stage);
    DataModel::CGroupRecord front(stage);
    front.setParentId(stageId);
    front.setDisplayName(QStringLiteral("Front"));
    groups->addGroupTreeNode(front);
    appOpMode = AOM_Edit;
    auto view = std::make_unique<Views::GroupManagerView::CGroupManagerView>();
    view->resize(1200, 420);
    view->show();
    auto *tab = view->leftArea()->groupTreeTab();
    tab->treeView()->expandAll();
    tab->treeView()->selectionModel()->select(tab->treeModel()->indexFromId(stageId),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    s.widget = std::move(view);
}

std::unique_ptr<QWidget> build(const QString &widget)
{
    if (widget == QLatin1String("stacker"))
        return stackerArea();
    if (widget == QLatin1String("service_remote"))
        return serviceRemote();
    if (widget.startsWith(QLatin1String("noise")))
        return noise(widget.section('_', 1));
    if (widget == QLatin1String("report")) {
        auto page = std::make_unique<ReportPage>();
        page->show();
        return page;
    }
    return remoteHeader(widget == QLatin1String("header_editing"));
}

// The home view ("home") or the group manager, shown over the fixture.
void showSystemView(Shown &s, const QString &widget)
{
    if (widget == QLatin1String("home"))
        homeView(s);
    else
        groupManager(s);
}

// No text of the widget elided, cut or crowded, and some text there.
void checkTextsFit(QWidget *widget)
{
    QStringList texts;
    const QStringList faults = widgetTextFaults(widget, &texts);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(!texts.isEmpty());
}

} // namespace

class TestScreenshotsViews : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        appOpMode = AOM_Undefined;
        appOnlineMode = AOOM_Undefined;
    }
    void shots_data() { addScreenshotRows({ "header", "header_editing", "stacker", "service_remote", "noise", "noise_mixed", "noise_timeout", "report" }); }
    // The home view at night, the group manager by day.
    void systemViews_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("mode");
        QTest::newRow("home_night") << "home" << int(CQuorvelStyle::CM_Night);
        QTest::newRow("groups_day") << "groups" << int(CQuorvelStyle::CM_Day);
    }
    void systemViews()
    {
        QFETCH(QString, widget);
        QFETCH(int, mode);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        Shown s;
        showSystemView(s, widget);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        PENVIK_COMPARE_GOLDEN(renderWidget(s.widget.get()),
                              QStringLiteral("views_") + widget + QLatin1Char('_') + colorModeName(colorMode));
    }
    void shots()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        std::unique_ptr<QWidget> shown = build(widget);
        PENVIK_COMPARE_GOLDEN(renderWidget(shown.get()),
                              QStringLiteral("views_") + widget + QLatin1Char('_') + colorModeName(colorMode));
    }

    void textsFit_data()
    {
        QTest::addColumn<QString>("widget");
        for (const char *row : { "header", "stacker", "service_remote", "noise" })
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void textsFit()
    {
        QFETCH(QString, widget);
        installStyle(CQuorvelStyle::CM_Night);
        std::unique_ptr<QWidget> shown = build(widget);
        checkTextsFit(shown.get());
    }

    void systemViewTextsFit_data()
    {
        QTest::addColumn<QString>("widget");
        for (const char *row : { "home", "groups" })
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void systemViewTextsFit()
    {
        QFETCH(QString, widget);
        installStyle(CQuorvelStyle::CM_Night);
        Shown s;
        showSystemView(s, widget);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        checkTextsFit(s.widget.get());
    }
};

TESK_GUI_TEST_MAIN(TestScreenshotsViews)
#include "tst_screenshots_views.moc"
