// The home-view tiles and their grid: names on two lines, corner buttons, the drag data and
// its refusals, the drop rules, the drop place, the mode rules and the wheel over a disabled
// tile, on the real controller's view records; and the home view's columns.
#include "BoundedWait.h"
#include "DragDropEvents.h"
#include "GuiFixture.h"
#include "TeskGuiTest.h"

#include "Controller/CViewManager.h"
#include "Controller/P7742Globals.h"
#include "Gui/CMiniView.h"
#include "Gui/CMiniViewButton.h"
#include "Gui/CMiniViewManager.h"
#include "Gui/Views/HomeView/CHeaderColumnView.h"
#include "Gui/Views/HomeView/CHomeView.h"
#include "Gui/Views/HomeView/CHeaderColumnViewBody.h"
#include "Gui/Views/HomeView/CHeaderColumnViewHeader.h"
#include "Gui/Views/HomeView/CProjectManagementWidget.h"
#include "Gui/Views/HomeView/CRecentProjectsButton.h"
#include "Gui/Views/HomeView/CRecentProjectsWidget.h"
#include "Controller/CApplication.h"
#include "Controller/CProjectManager.h"
#include "DataModel/userPreferences.h"
#include "ProjectFileBuilder.h"
#include "ScriptedFileDialogs.h"
#include "RecordingProjectFiles.h"
#include "SettingsSandbox.h"
#include "DataModel/commonData.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "CActionPushButton.h"

#include "CQuorvelStyle.h"

#include <QDataStream>
#include <QMimeData>
#include <QScrollArea>
#include <QLayout>
#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

using namespace P7742;
using namespace P7742::GUI;
using DataModel::CViewPropertiesRecord;

namespace {

// The two lines a tile draws of a name elided to a first line of firstLength characters.
QStringList lines(const QString &name, int firstLength)
{
    int position = firstLength;
    const int split = CMiniView::findWordWrapPos(name, position);
    if (split == 0)
        return { QStringLiteral("one line") };
    return { name.left(split), name.right(name.size() - position + 1) };
}

QByteArray dragBytes(qint32 version, qint64 viewId, qint32 origin, qint64 pid)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << version << viewId << origin << pid;
    return bytes;
}

// Whether the grid accepts a drag of these bytes when it enters.
bool accepted(CMiniViewManager &grid, const QByteArray &bytes)
{
    QMimeData data;
    data.setData(CMiniView::mimeFormat(), bytes);
    return DragDropEvents::enter(&grid, QPoint(5, 5), &data);
}

struct Grid
{
    explicit Grid(int tiles, CMiniView::ViewObjects objects = CMiniView::VO_Name | CMiniView::VO_Icon)
        : grid(&f.gui())
    {
        grid.setDragDropAllowed(true);
        for (int i = 0; i < tiles; ++i) {
            ids << f.addView(DataModel::VT_RemoteView, QStringLiteral("View %1").arg(i), CViewPropertiesRecord::VS_InUse);
            grid.addMiniView(ids.last(), objects);
        }
        QObject::connect(&f.gui(), &Controller::AGuiInterface::dataChanged, &grid, &CMiniViewManager::onDataChanged);
    }
    GuiFixture f;
    CMiniViewManager grid;
    QList<quint64> ids;
};

} // namespace

class TestHomeView : public QObject
{
    Q_OBJECT

private slots:
    void twoLineNames_data();
    void twoLineNames();
    void twoLineTilePainting();
    void cornerButtons_data();
    void cornerButtons();
    void dragData();
    void dragEnterRefusals();
    void dropRules();
    void oneTileWritesNothing();
    void dropPoint();
    void addRemoveAndOrder();
    void checkableTiles();
    void modeRules();
    void wheelOverDisabledTile();
    void headerColumn();
    void projectColumn();
    void recentProjects();
    void recentPathRule_data();
    void recentPathRule();
    void recentTilePainting();
    void recentDatesWhole();
    void homeViewTiles();
    void developerTilePlace();
    void homeViewNewRemoteView();
    void homeViewOpensAtTop();
    void homeHeaderButtonsWhole();
    void homeViewRefusedNewRemoteView();
    void homeViewCloseAllAndModes();
    void homeViewOrderDeleteAndHelp();
};

void TestHomeView::twoLineNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstLength");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ampersand wins over spaces") << "Snapshots & System settings" << 18
                                                << QStringList({ "Snapshots &", "System settings" });
    QTest::newRow("ampersand without a space") << "A&B" << 2 << QStringList({ "A&", "B" });
    QTest::newRow("a line feed wins") << "Front\nback & side" << 12 << QStringList({ "Front", "back & side" });
    QTest::newRow("the space before the cut") << "Monitor wedges" << 10 << QStringList({ "Monitor", "wedges" });
    QTest::newRow("a hyphen stays in the first line") << "Front-fill left" << 8 << QStringList({ "Front-", "fill left" });
    QTest::newRow("nothing to split at") << "Loudspeakerarray" << 9 << QStringList({ "one line" });
    QTest::newRow("nothing elided") << "Short" << 0 << QStringList({ "one line" });
}

void TestHomeView::twoLineNames()
{
    QFETCH(QString, name);
    QFETCH(int, firstLength);
    QTEST(lines(name, firstLength), "expected");
}

// A name drawn on two lines is two lines tall with the style's pixel-sized fonts: the second
// line starts below the first, not on it.
void TestHomeView::twoLineTilePainting()
{
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    QVERIFY(style && style->font(3).pointSize() <= 0);
    GuiFixture f;
    CMiniViewManager grid(&f.gui());
    const quint64 id = f.addView(DataModel::VT_RemoteView, QStringLiteral("System check & Array verification"), 0);
    QVERIFY(grid.addMiniView(id, CMiniView::VO_Name));
    CMiniView *tile = grid.miniView(id);
    const QImage named = tile->grab().toImage();
    tile->setViewObjects(CMiniView::ViewObjects());
    const QImage bare = tile->grab().toImage();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < named.height(); ++y) {
        for (int x = 0; x < named.width(); ++x) {
            if (named.pixel(x, y) != bare.pixel(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    const QFontMetrics metrics(style->font(3));
    QVERIFY2(top >= 0 && bottom - top + 1 > metrics.height() + metrics.ascent() / 2,
             qPrintable(QStringLiteral("ink rows %1 to %2, line height %3").arg(top).arg(bottom).arg(metrics.height())));
}

void TestHomeView::cornerButtons_data()
{
    QTest::addColumn<int>("objects");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("reportsChecked");
    QTest::newRow("4 toggles") << 4 << true << true;
    QTest::newRow("8 removes") << 8 << false << false;
    QTest::newRow("4 and 8: made as 4, reported as 8") << 12 << true << false;
}

void TestHomeView::cornerButtons()
{
    QFETCH(int, objects);
    Grid g(1, CMiniView::ViewObjects(objects | CMiniView::VO_Delete));
    CMiniView *tile = g.grid.miniView(g.ids.first());
    CMiniViewButton *inUse = tile->inUseButton();
    QVERIFY(inUse);
    QCOMPARE(inUse->size(), QSize(32, 32));
    QTEST(inUse->isCheckable(), "checkable");
    QCOMPARE(inUse->isChecked(), inUse->isCheckable()); // the view is in use
    QSignalSpy clicks(&g.grid, &CMiniViewManager::miniViewInUseClicked);
    inUse->click();
    QCOMPARE(clicks.count(), 1);
    QFETCH(bool, reportsChecked);
    QCOMPARE(clicks.at(0).at(1).toBool(), reportsChecked && inUse->isChecked());
    QCOMPARE(tile->deleteButton()->objectName(), QStringLiteral("CHomeView::m_createdViewsWidget::deleteView"));
    // The delete click arrives queued.
    QSignalSpy deletes(&g.grid, &CMiniViewManager::miniViewDeleteClicked);
    tile->deleteButton()->click();
    QCOMPARE(deletes.count(), 0);
    QVERIFY(deletes.wait(1000));
    QCOMPARE(deletes.at(0).at(0).toULongLong(), g.ids.first());
    // Placed in the corners; the same flags change nothing, fewer drop the buttons.
    tile->resize(tile->size());
    const int m = tile->style()->pixelMetric(QStyle::PM_ButtonMargin) / 2;
    QCOMPARE(inUse->pos(), QPoint(208 - 32 - m, m));
    QCOMPARE(tile->deleteButton()->pos(), QPoint(m, 117 - 32 - m));
    tile->setViewObjects(tile->viewObjects());
    QCOMPARE(tile->inUseButton(), inUse);
    tile->setViewObjects(CMiniView::VO_Name);
    QVERIFY(!tile->inUseButton() && !tile->deleteButton());
}

void TestHomeView::dragData()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray expected = QByteArray::fromHex("00000001" "0102030405060708" "00000002");
    for (int shift = 56; shift >= 0; shift -= 8)
        expected.append(char((pid >> shift) & 0xff));
    QCOMPARE(CMiniView::dragData(0x0102030405060708ULL, 2), expected);
    QCOMPARE(CMiniView::mimeFormat(), QStringLiteral("CMiniViewMime"));
}

void TestHomeView::dragEnterRefusals()
{
    Grid g(2);
    CMiniViewManager other(&g.f.gui());
    const quint64 foreign = g.f.addView(DataModel::VT_RemoteView, QStringLiteral("Elsewhere"), 0);
    other.addMiniView(foreign, CMiniView::VO_Name);
    const qint64 pid = QCoreApplication::applicationPid();
    const qint64 id = qint64(g.ids.first());
    QVERIFY(accepted(g.grid, dragBytes(1, id, 2, pid)));
    QVERIFY(!accepted(g.grid, dragBytes(1, id, 2, pid + 1)));            // another process
    QVERIFY(!accepted(g.grid, dragBytes(1, qint64(foreign), 2, pid)));   // another grid
    QVERIFY(!accepted(g.grid, dragBytes(2, id, 2, pid)));                // another version
    QVERIFY(!accepted(g.grid, dragBytes(1, id, 1, pid)));                // another origin
    QVERIFY(!accepted(g.grid, dragBytes(1, id, 2, pid).left(20)));       // cut short
    QMimeData plain;
    plain.setText(QStringLiteral("x"));
    QVERIFY(!DragDropEvents::enter(&g.grid, QPoint(5, 5), &plain));
}

void TestHomeView::dropRules()
{
    Grid g(5);
    // Two tiles a row.
    g.grid.resize(2 * 208 + 60, 600);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    int written = -100;
    g.f.controller().onWrite = [&](const DataModel::ARecord &record) {
        if (auto *view = qobject_cast<const CViewPropertiesRecord *>(&record);
            view && view->isValid(CViewPropertiesRecord::VM_HomeViewIndex) && written == -100)
            written = view->homeViewIndex();
    };
    // The index a drop at a point writes for the last tile.
    auto drop = [&](const QPoint &at) {
        written = -100;
        QMimeData data;
        data.setData(CMiniView::mimeFormat(), CMiniView::dragData(g.ids.at(4), 2));
        // Move and drop events reach the widget that took the drag when it entered.
        DragDropEvents::dragAndDrop(&g.grid, at, &data);
        QVERIFY(g.grid.dropIndicator().isNull());
        g.grid.layout()->activate(); // the tiles at their new places
    };
    auto tile = [&](int position) { return g.grid.miniView(g.grid.listViewIds().at(position)); };
    // a: the indicator above and left of the first tile: the first tile's index.
    QVERIFY(g.grid.dropPoint(QPoint(0, 0)).left() < tile(0)->x());
    int expected = tile(0)->homeViewIndex();
    drop(QPoint(0, 0));
    QCOMPARE(written, expected);
    QCOMPARE(g.grid.listViewIds().first(), g.ids.at(4)); // the renumbered records reorder the grid
    // b: right of the last tile of the first row, above its bottom: the index of the tile
    // that begins the next row.
    QVERIFY(tile(2)->y() > tile(1)->y());
    const QPoint rightOfRow = tile(1)->geometry().topRight() + QPoint(30, 10);
    const QRect indicator = g.grid.dropPoint(rightOfRow);
    QVERIFY(indicator.left() > tile(1)->x() && indicator.top() < tile(1)->y() + tile(1)->height());
    expected = tile(2)->homeViewIndex();
    drop(rightOfRow);
    QCOMPARE(written, expected);
    // c: below every tile: behind the last one.
    expected = tile(4)->homeViewIndex() + 1;
    drop(QPoint(10, 590));
    QCOMPARE(written, expected);
}

void TestHomeView::oneTileWritesNothing()
{
    Grid single(1);
    single.f.controller().writes.clear();
    QMimeData data;
    data.setData(CMiniView::mimeFormat(), CMiniView::dragData(single.ids.first(), 2));
    QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&single.grid, &enter);
    QDropEvent dropped(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&single.grid, &dropped);
    QVERIFY(dropped.isAccepted());
    QCOMPARE(single.f.controller().writes, QStringList());
}

void TestHomeView::dropPoint()
{
    Grid g(1);
    CMiniViewManager empty(&g.f.gui());
    QVERIFY(empty.dropPoint(QPoint(50, 50)).isNull());
    const QStyle *s = g.grid.style();
    const int l = s->pixelMetric(QStyle::PM_LayoutLeftMargin), t = s->pixelMetric(QStyle::PM_LayoutTopMargin);
    const int sh = s->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), sv = s->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    for (const QPoint &p : { QPoint(0, 0), QPoint(250, 130), QPoint(700, 400) }) {
        const QRect expected(l + p.x() - p.x() % (208 + sh) - sh / 2, t + p.y() - p.y() % (117 + sv) - sv / 2, 208, 117);
        QCOMPARE(g.grid.dropPoint(p), expected);
    }
}

void TestHomeView::addRemoveAndOrder()
{
    Grid g(3);
    QVERIFY(!g.grid.addMiniView(g.ids.first(), CMiniView::VO_Name)); // twice
    QVERIFY(!g.grid.addMiniView(0, CMiniView::VO_Name));
    QVERIFY(!g.grid.addMiniView(99999, CMiniView::VO_Name)); // no record
    QCOMPARE(g.grid.listViewIds(), g.ids);
    // A change that moves a tile beyond the end puts it last; the records renumber.
    g.f.setHomeViewIndex(g.ids.first(), 99);
    QCOMPARE(g.grid.listViewIds().last(), g.ids.first());
    g.grid.removeMiniView(424242); // nothing
    QCOMPARE(g.grid.listViewIds().size(), 3);
    g.grid.removeMiniView(g.ids.at(1));
    QVERIFY(!g.grid.miniView(g.ids.at(1)));
}

void TestHomeView::checkableTiles()
{
    // Checkable tiles report their selection.
    Grid pick(2);
    CMiniViewManager checks(&pick.f.gui());
    checks.addMiniView(pick.ids.at(0), CMiniView::VO_Name, true);
    checks.addMiniView(pick.ids.at(1), CMiniView::VO_Name, true);
    checks.miniView(pick.ids.at(1))->click();
    QCOMPARE(checks.listViewIdsSelected(), QList<quint64>({ pick.ids.at(1) }));
}

void TestHomeView::modeRules()
{
    Grid g(1, CMiniView::VO_Name | CMiniView::VO_InUseToggle | CMiniView::VO_Delete);
    CMiniView *tile = g.grid.miniView(g.ids.first());
    struct Row
    {
        ApplicationOperationMode mode;
        bool deleteEnabled, inUseEnabled, blocked, drags;
    };
    const Row rows[] = {
        { AOM_Edit, true, true, false, true },   { AOM_Rehearse, false, true, false, true },
        { AOM_Show, false, false, false, false }, { AOM_ShowNLock, false, false, true, false },
    };
    for (const Row &row : rows) {
        g.f.controller().blockedViews = row.blocked ? QSet<quint64>{ g.ids.first() } : QSet<quint64>();
        appOpMode = row.mode;
        g.grid.onAppOpModeChanged(AOM_Edit, row.mode);
        QCOMPARE(tile->deleteButton()->isEnabled(), row.deleteEnabled);
        QCOMPARE(tile->inUseButton()->isEnabled(), row.inUseEnabled);
        QCOMPARE(tile->isEnabled(), !row.blocked);
        // A press and a move of the drag distance start no drag outside Configuration and
        // Tuning: the release still counts as a click.
        if (!row.drags && !row.blocked) {
            QSignalSpy clicks(tile, &CMiniView::miniViewClicked);
            QTest::mousePress(tile, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
            QMouseEvent move(QEvent::MouseMove, QPointF(80, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tile, &move);
            QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, QPoint(80, 50));
            QCOMPARE(clicks.count(), 1);
        }
    }
    appOpMode = AOM_Undefined;
}

void TestHomeView::wheelOverDisabledTile()
{
    GuiFixture f;
    QScrollArea area;
    auto *grid = new CMiniViewManager(&f.gui());
    for (int i = 0; i < 12; ++i)
        grid->addMiniView(f.addView(DataModel::VT_RemoteView, QStringLiteral("V%1").arg(i), 0), CMiniView::VO_Name);
    area.setWidget(grid);
    area.setWidgetResizable(true);
    area.resize(500, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(area.verticalScrollBar()->maximum() > 0);
    CMiniView *tile = grid->findChildren<CMiniView *>().first();
    tile->setEnabled(false);
    // The delivery of a wheel from the window system: each widget from the tile upwards in
    // turn until one takes it.
    QPoint pos(20, 20);
    bool tileLeftIt = false;
    for (QWidget *w = tile; w; w = w->parentWidget()) {
        QWheelEvent wheel(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        const bool handled = QApplication::sendEvent(w, &wheel);
        if (w == tile)
            tileLeftIt = handled && !wheel.isAccepted();
        if (handled && wheel.isAccepted())
            break;
        pos = w->mapToParent(pos);
    }
    QVERIFY(tileLeftIt);
    QVERIFY(area.verticalScrollBar()->value() > 0);
}

TESK_GUI_TEST_MAIN(TestHomeView)

void TestHomeView::headerColumn()
{
    using namespace P7742::GUI::Views::HomeView;
    CHeaderColumnView untitled;
    QCOMPARE(untitled.header()->title()->text(), QStringLiteral("UNASSIGNED"));
    CHeaderColumnView column(QStringLiteral("Remote views"));
    QCOMPARE(column.header()->title()->text(), QStringLiteral("Remote views"));
    // The same button twice: one copy, right of the title and the stretch, in order.
    auto *first = new QPushButton(QStringLiteral("A"));
    auto *second = new QPushButton(QStringLiteral("B"));
    QVERIFY(column.header()->addButton(first, 1));
    QVERIFY(!column.header()->addButton(first, 1));
    QVERIFY(column.header()->addButton(second, 1));
    QLayout *row = column.header()->layout();
    QCOMPARE(row->count(), 4);
    QCOMPARE(row->indexOf(column.header()->title()), 0);
    QVERIFY(row->itemAt(1)->spacerItem());
    QCOMPARE(row->indexOf(first), 2);
    QCOMPARE(row->indexOf(second), 3);
    QCOMPARE(first->parentWidget(), column.header());
    {
        // A button deleted before its header leaves it; the header's end deletes nothing twice.
        auto header = std::make_unique<CHeaderColumnViewHeader>();
        QPointer<QPushButton> kept = new QPushButton(QStringLiteral("K"));
        auto *gone = new QPushButton(QStringLiteral("G"));
        QVERIFY(header->addButton(kept, 1) && header->addButton(gone, 1));
        delete gone;
        QCOMPARE(header->buttons(), QList<QPushButton *>({ kept.data() }));
        header.reset();
        QVERIFY(kept.isNull());
    }
    // Tall content: the body scrolls to its bottom; the header stays 36 pixels high.
    auto *content = new QWidget;
    content->setMinimumHeight(2000);
    column.body()->setWidget(content);
    column.resize(300, 400);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    column.scrollBodyToEnd();
    QScrollBar *bar = column.body()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    const QRect shown = column.body()->viewport()->rect().translated(0, bar->value());
    QCOMPARE(shown.bottom(), content->height() - 1);
    QCOMPARE(column.style()->pixelMetric(quorvel::Gui::CQuorvelStyle::PM_ColumnHeaderHeight), 36);
    for (const QSize &size : { QSize(300, 400), QSize(800, 1200), QSize(120, 90) }) {
        column.resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(column.header()->height(), 36, 2000);
    }
}

namespace {

// Project files named as asked in a temporary folder, made from one built project.
struct ProjectFiles
{
    QString make(const QString &file, const QString &projectName, bool dates = true)
    {
        ProjectFileBuilder builder;
        if (!builder.create(ProjectFileBuilder::Versions{}))
            return QString();
        builder.exec(QStringLiteral("UPDATE ProjectInformation SET ProjectName = ?"), { projectName });
        if (dates)
            builder.exec(QStringLiteral("UPDATE ProjectInformation SET ProjectDateTime = ?, AuthorDateTime = ?"),
                         { QStringLiteral("2024-03-01T10:00:00Z"), QStringLiteral("2024-03-02T11:30:00Z") });
        builder.close();
        const QString path = dir.filePath(file);
        return QFile::copy(builder.path(), path) ? path : QString();
    }
    QTemporaryDir dir;
};

QStringList tileTexts(const P7742::GUI::Views::HomeView::CRecentProjectsWidget &column)
{
    QStringList texts;
    for (const auto *tile : column.buttons())
        texts << tile->text();
    return texts;
}

} // namespace

void TestHomeView::projectColumn()
{
    using namespace P7742::GUI::Views::HomeView;
    SettingsSandbox settings;
    GuiFixture f;
    QStringList dialogCalls, dialogAnswers, fileCalls;
    QHash<QString, int> fileResults;
    CMainWindow::Services services;
    services.fileDialogs = std::make_unique<ScriptedFileDialogs>(&dialogCalls, &dialogAnswers);
    services.projectFiles = std::make_unique<RecordingProjectFiles>(&fileCalls, &fileResults);
    CMainWindow window(&f.gui(), std::move(services));
    CApplication::instance()->setMainWindow(&window);
    {
        CProjectManagementWidget column;
        QCOMPARE(column.header()->title()->text(), QStringLiteral("Project"));
        const QStringList texts = { "New", "Open...", "Save", "Save as...", "Settings..." };
        const QString app = QCoreApplication::applicationName();
        auto shortcut = [&](AppAction value) { return window.action(value)->shortcut().toString(QKeySequence::NativeText); };
        const QStringList tips = {
            QStringLiteral("Create a new %1 project. (%2)").arg(app, shortcut(AA_ProjectNew)),
            QStringLiteral("Open an %1 project. (%2)").arg(app, shortcut(AA_ProjectOpen)),
            QStringLiteral("Save the active %1 project. (%2)").arg(app, shortcut(AA_ProjectSave)),
            QStringLiteral("Save the active %1 project as a new project.").arg(app),
            QStringLiteral("Open the project settings dialog."),
        };
        QVERIFY(!shortcut(AA_ProjectNew).isEmpty());
        const auto buttons = column.buttons();
        for (int i = 0; i < 5; ++i) {
            QAction *action = window.action(AppAction(AA_ProjectNew + i));
            QCOMPARE(buttons.at(i)->text(), texts.at(i));
            QCOMPARE(buttons.at(i)->toolTip(), tips.at(i));
            QCOMPARE(buttons.at(i)->actions(), QList<QAction *>({ action }));
            // The button follows its action's enabled state, and a click triggers it.
            action->setEnabled(false);
            QVERIFY(!buttons.at(i)->isEnabled());
            action->setEnabled(true);
            QVERIFY(buttons.at(i)->isEnabled());
            action->disconnect(SIGNAL(triggered(bool))); // no command runs here
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::mouseClick(buttons.at(i), Qt::LeftButton);
            QCOMPARE(triggered.count(), 1);
        }
    }
    CApplication::instance()->setMainWindow(nullptr);
}

void TestHomeView::recentProjects()
{
    using namespace P7742::GUI::Views::HomeView;
    SettingsSandbox settings;
    GuiFixture f;
    ProjectFiles files;
    Controller::CProjectManager *projects = f.controller().projectManager();
    const QString first = files.make(QStringLiteral("a.teskp"), QStringLiteral("Rig"));
    QVERIFY(!first.isEmpty());
    projects->addToMRUProjects(first);
    QCOMPARE(f.controller().mruProjects().value(0), first);
    // Built from the list, then following its notices: newest on top, names numbered.
    CRecentProjectsWidget column;
    QCOMPARE(column.header()->title()->text(), QStringLiteral("Recent projects"));
    QCOMPARE(tileTexts(column), QStringList({ "Rig" }));
    const QString second = files.make(QStringLiteral("b.teskp"), QStringLiteral("Rig"));
    const QString third = files.make(QStringLiteral("c.teskp"), QStringLiteral("Rig"));
    projects->addToMRUProjects(second);
    projects->addToMRUProjects(third);
    QCOMPARE(tileTexts(column), QStringList({ "Rig (2)", "Rig (1)", "Rig" }));
    QCOMPARE(column.buttons().first()->path(), third);
    // A listed path moves to the top, one tile.
    projects->addToMRUProjects(first);
    QCOMPARE(column.buttons().count(), 3);
    QCOMPARE(column.buttons().first()->path(), first);
    QCOMPARE(column.buttons().first()->toolTip(), first);
    // Enabled only offline in monitoring off and Configuration.
    for (int mode = -1; mode <= 4; ++mode) {
        for (int online : { 0, 1 }) {
            appOpMode = ApplicationOperationMode(mode);
            appOnlineMode = ApplicationOnlineOperationMode(online);
            column.onAppOpModeChanged(appOpMode, appOpMode);
            const bool enabled = (mode == 0 || mode == 1) && online == 0;
            for (const CRecentProjectsButton *tile : column.buttons())
                QCOMPARE(tile->isEnabled(), enabled);
        }
    }
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Offline;
    column.onAppOnlineModeChanged(appOnlineMode, appOnlineMode);
    // A click asks to open the path.
    QSignalSpy clicked(&column, &CRecentProjectsWidget::recentProjectClicked);
    QTest::mouseClick(column.buttons().at(1), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), column.buttons().at(1)->path());
    // The project manager drops a project: its tile goes.
    emit f.controller().mruProjectRemoved(second);
    QCOMPARE(column.buttons().count(), 2);
    appOpMode = AOM_Undefined;
    appOnlineMode = AOOM_Undefined;
}

void TestHomeView::recentPathRule_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("same");
    QTest::newRow("ext4: case variants are two files") << "/p/Show.teskp" << "/p/show.teskp" << true << false;
    QTest::newRow("case-blind: one file") << "/p/Show.teskp" << "/p/show.teskp" << false << true;
    QTest::newRow("equal paths") << "/p/Show.teskp" << "/p/Show.teskp" << true << true;
    QTest::newRow("other files") << "/p/a.teskp" << "/p/b.teskp" << false << false;
}

void TestHomeView::recentPathRule()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QTEST(P7742::GUI::Views::HomeView::CRecentProjectsWidget::samePath(a, b, caseSensitive), "same");
}

void TestHomeView::recentTilePainting()
{
    using P7742::GUI::Views::HomeView::CRecentProjectsButton;
    auto grab = [](const QString &name, bool dates, bool enabled) {
        CRecentProjectsButton tile;
        tile.setText(name);
        if (dates) {
            tile.setProjectDateTime(QDateTime(QDate(2024, 12, 28), QTime(23, 59)));
            tile.setAuthorDateTime(QDateTime(QDate(2024, 12, 29), QTime(23, 59, 59)));
        }
        tile.setEnabled(enabled);
        // As narrow as a tile with dates may be (their lines whole), the same for every tile.
        tile.resize(170, 60);
        return tile.grab().toImage();
    };
    {
        CRecentProjectsButton dated;
        dated.setProjectDateTime(QDateTime(QDate(2024, 12, 28), QTime(23, 59)));
        dated.setAuthorDateTime(QDateTime(QDate(2024, 12, 29), QTime(23, 59, 59)));
        QVERIFY(dated.minimumWidth() <= 170);
    }
    const int m = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);
    // Long texts are elided: the strip inside the right border looks as with no text.
    const QImage empty = grab(QString(), false, true);
    const QImage longName = grab(QString(200, QLatin1Char('W')), true, true);
    QVERIFY(longName != empty);
    for (int x = empty.width() - m; x < empty.width(); ++x)
        for (int y = 0; y < empty.height(); ++y)
            QVERIFY2(longName.pixel(x, y) == empty.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // The last line (the author's date) is drawn whole: its text ends above the tile's bottom
    // edge instead of running into it.
    {
        CRecentProjectsButton tile;
        tile.setText(QStringLiteral("Arena tour"));
        tile.setProjectDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
        tile.resize(170, 60);
        const QImage projectOnly = tile.grab().toImage();
        tile.setAuthorDateTime(QDateTime(QDate(2024, 3, 2), QTime(11, 30)));
        const QImage both = tile.grab().toImage();
        int lowest = -1;
        for (int y = 0; y < both.height(); ++y)
            for (int x = 0; x < both.width(); ++x)
                if (both.pixel(x, y) != projectOnly.pixel(x, y))
                    lowest = y;
        QVERIFY2(lowest >= 0 && lowest < both.height() - 2, qPrintable(QString::number(lowest)));
    }
    // Invalid dates draw no line; a disabled tile carries the veil.
    QCOMPARE(grab(QStringLiteral("Rig"), false, true), grab(QStringLiteral("Rig"), false, true));
    QVERIFY(grab(QStringLiteral("Rig"), true, true) != grab(QStringLiteral("Rig"), false, true));
    QVERIFY(grab(QStringLiteral("Rig"), false, false) != grab(QStringLiteral("Rig"), false, true));
}

// The home view as wide as a 1024-unit window gives it: the recent project's tile as wide as
// its date lines need, taken from the columns beside it ("3 Jan 2027 00:…" before, the
// System views column leaving room beside its tiles); the name may still be elided.
void TestHomeView::recentDatesWhole()
{
    using namespace P7742::GUI::Views::HomeView;
    SettingsSandbox settings;
    GuiFixture f;
    ProjectFiles files;
    const QString path = files.make(QStringLiteral("a.teskp"), QStringLiteral("E2E session rig, main stage left"));
    QVERIFY(!path.isEmpty());
    f.controller().projectManager()->addToMRUProjects(path);
    P7742::GUI::Views::HomeView::CHomeView view;
    view.resize(1004, 620);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::sendPostedEvents(); // layouts settle
    QCoreApplication::processEvents();
    auto *column = view.findChild<CRecentProjectsWidget *>();
    QVERIFY(column && column->buttons().size() == 1);
    CRecentProjectsButton *tile = column->buttons().first();
    QStringList texts;
    quorvel::Gui::Test::widgetTextFaults(tile, &texts);
    QCOMPARE(texts.size(), 3);
    QVERIFY2(!texts.at(1).contains(QChar(0x2026)) && !texts.at(2).contains(QChar(0x2026)),
             qPrintable(QStringLiteral("%1 in a tile %2 wide").arg(texts.join(QStringLiteral(" | "))).arg(tile->width())));
    QVERIFY(texts.at(1).startsWith(QStringLiteral("1 Mar 2024")));
    // Inside its column, which does not scroll across.
    QVERIFY(column->body()->horizontalScrollBar()->maximum() == 0);
    QVERIFY(tile->geometry().right() < column->body()->viewport()->width());
}

namespace {

using P7742::GUI::Views::HomeView::CHomeView;
constexpr int kHomeInUse = CViewPropertiesRecord::VS_InUse;

// The home view over the fixture, following the facade's view notices as the central widget
// passes them on (the home record first, as at project open).
struct Home
{
    Home()
    {
        home = f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kHomeInUse);
        view = std::make_unique<CHomeView>();
        using A = Controller::AGuiInterface;
        CHomeView *v = view.get();
        QObject::connect(&f.gui(), &A::dataAdded, v, &CHomeView::onDataAdded);
        QObject::connect(&f.gui(), &A::dataAboutToBeRemoved, v, &CHomeView::onDataAboutToBeRemoved);
        QObject::connect(&f.gui(), &A::dataChanged, v, &CHomeView::onDataChanged);
        view->resize(1200, 700);
    }
    QSize resolution(quint64 id) const
    {
        DataModel::CRemoteViewPropertiesRecord record(DataModel::VM_Geometry);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        return f.controller().getRecord(&record) ? record.resolution() : QSize();
    }
    void setResolution(quint64 id, const QSize &size)
    {
        DataModel::CRemoteViewPropertiesRecord record;
        record.clearValidMembers();
        record.setResolution(size);
        f.controller().setRecord(QVariant::fromValue<qulonglong>(id), &record);
    }
    QString name(quint64 id) const
    {
        CViewPropertiesRecord record;
        return f.readView(id, DataModel::VM_Name, record) ? record.displayName() : QString();
    }
    bool inUse(quint64 id) const
    {
        CViewPropertiesRecord record;
        return f.readView(id, DataModel::VM_Status, record) && record.isInUse();
    }
    void setMode(ApplicationOperationMode mode)
    {
        const ApplicationOperationMode old = appOpMode;
        appOpMode = mode;
        view->onAppOpModeChanged(old, mode);
    }

    SettingsSandbox settings;
    GuiFixture f;
    quint64 home = 0;
    std::unique_ptr<CHomeView> view;
};

} // namespace

void TestHomeView::homeViewTiles()
{
    Home h;
    const quint64 devices = h.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("Devices"));
    const quint64 remote = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("Front"));
    // System tiles: name, icon, in-use switch; user tiles also the delete button.
    QVERIFY(h.view->systemTiles()->miniView(devices));
    QVERIFY(!h.view->remoteTiles()->miniView(devices));
    QCOMPARE(int(h.view->systemTiles()->miniView(devices)->viewObjects()), 7);
    QCOMPARE(int(h.view->remoteTiles()->miniView(remote)->viewObjects()), 23);
    QVERIFY(h.view->remoteTiles()->isDragDropAllowed());
    QVERIFY(!h.view->viewHeader());
    QCOMPARE(h.view->systemViewsColumn()->header()->title()->text(), QStringLiteral("System views"));
    QCOMPARE(h.view->remoteViewsColumn()->header()->title()->text(), QStringLiteral("Remote views"));
    QCOMPARE(h.view->newRemoteViewButton()->toolTip(), QStringLiteral("Add a new Remote view to the project."));
    QCOMPARE(h.view->closeAllRemoteViewsButton()->toolTip(), QStringLiteral("Close all open Remote views."));
    QCOMPARE(h.view->closeAllSystemViewsButton()->toolTip(), QStringLiteral("Close all open System views."));
    // A tile click activates its view; the record going takes the tile.
    emit h.view->remoteTiles()->miniViewClicked(remote);
    CViewPropertiesRecord record;
    QVERIFY(h.f.readView(remote, DataModel::VM_Status, record) && record.isActive() && record.isInUse());
    h.f.controller().viewManager()->removeView(remote);
    QVERIFY(!h.view->remoteTiles()->miniView(remote));
    // A tile is disabled while its view is blocked from the moment it is made, and a view's
    // in-use change applies the rule again (a remote view in Show mode is usable while in use).
    appOpMode = AOM_Edit;
    const quint64 snapshots = h.f.addView(DataModel::VT_SnapshotView, QStringLiteral("Snapshots"));
    QVERIFY(!h.view->systemTiles()->miniView(snapshots)->isEnabled());
    QVERIFY(h.view->systemTiles()->miniView(devices)->isEnabled());
    appOpMode = AOM_Show;
    const quint64 side = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("Side"));
    CMiniView *sideTile = h.view->remoteTiles()->miniView(side);
    QVERIFY(sideTile && !sideTile->isEnabled());
    h.f.setViewStates(side, kHomeInUse);
    QVERIFY(sideTile->isEnabled());
    appOpMode = AOM_Undefined;
}

// The Developer tile (at the Developer access level) takes a place of its own after the system
// tiles, also when it came while Home was hidden (another view shown).
void TestHomeView::developerTilePlace()
{
    Home h;
    QList<quint64> ids;
    for (auto type : { DataModel::VT_DeviceManagerView, DataModel::VT_GroupManagerView, DataModel::VT_ServiceView,
                       DataModel::VT_SnapshotView })
        ids << h.f.addView(type, QStringLiteral("V%1").arg(int(type)));
    h.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
    h.view->hide();
    h.f.controller().enableDeveloperView(true);
    CMiniView *developer = h.view->systemTiles()->miniView(999);
    QVERIFY(developer);
    h.view->show();
    QTRY_VERIFY_WITH_TIMEOUT(developer->isVisible(), 2000);
    QTest::qWait(50);
    for (quint64 id : ids) {
        CMiniView *tile = h.view->systemTiles()->miniView(id);
        QVERIFY2(!tile->geometry().intersects(developer->geometry()),
                 qPrintable(QStringLiteral("tile %1 at %2,%3; developer at %4,%5").arg(id)
                                .arg(tile->x()).arg(tile->y()).arg(developer->x()).arg(developer->y())));
    }
    QCOMPARE(h.view->systemTiles()->listViewIds().last(), quint64(999));
}

void TestHomeView::homeViewNewRemoteView()
{
    {
        // Without remote views: the preferences' screen size.
        Home h;
        const DataModel::CUserPreferences *preferences = h.f.controller().userPreferences();
        QTest::mouseClick(h.view->newRemoteViewButton(), Qt::LeftButton);
        QCOMPARE(h.resolution(1000), QSize(preferences->graphicsScreenSizeHor(), preferences->graphicsScreenSizeVer()));
        QCOMPARE(h.name(1000), QStringLiteral("View 1"));
    }
    Home h;
    const quint64 first = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("Front"));
    QCOMPARE(first, quint64(1000));
    h.setResolution(first, QSize(800, 600));
    for (int i = 0; i < 12; ++i) // enough tiles for the column to scroll
        h.setResolution(h.f.addView(DataModel::VT_RemoteView, QStringLiteral("R %1").arg(i)), QSize(800, 600));
    h.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
    h.view->remoteViewsColumn()->body()->verticalScrollBar()->setValue(0);
    QTest::mouseClick(h.view->newRemoteViewButton(), Qt::LeftButton);
    QList<quint64> ids;
    QVERIFY(h.f.controller().listValueRecordIdentifiers(Controller::DG_View, ids));
    const quint64 added = *std::max_element(ids.begin(), ids.end());
    QCOMPARE(h.name(added), QStringLiteral("View %1").arg(added - 999));
    QCOMPARE(h.resolution(added), QSize(800, 600));
    CMiniView *tile = h.view->remoteTiles()->miniView(added);
    QVERIFY(tile);
    for (quint64 id : ids)
        if (CMiniView *other = h.view->remoteTiles()->miniView(id))
            QVERIFY(other == tile || other->homeViewIndex() < tile->homeViewIndex());
    QScrollBar *bar = h.view->remoteViewsColumn()->body()->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && bar->value() == bar->maximum(), 2000);
}

// A project's views announced as it opens, in a view too low for the system tiles: the system
// column stays at its top (the first tile's title and switch in sight), while the remote
// column still brings its new tile into sight.
void TestHomeView::homeViewOpensAtTop()
{
    Home h;
    h.view->resize(1200, 260);
    h.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
    for (const DataModel::ViewType type : { DataModel::VT_DeviceManagerView, DataModel::VT_GroupManagerView,
                                            DataModel::VT_ServiceView, DataModel::VT_SnapshotView,
                                            DataModel::VT_TarvexView, DataModel::VT_SystemCheckView })
        h.f.addView(type, QStringLiteral("View %1").arg(int(type)), kHomeInUse);
    for (int i = 0; i < 6; ++i)
        h.f.addView(DataModel::VT_RemoteView, QStringLiteral("R %1").arg(i));
    QScrollBar *remote = h.view->remoteViewsColumn()->body()->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(remote->maximum() > 0 && remote->value() == remote->maximum(), 2000);
    QScrollBar *system = h.view->systemViewsColumn()->body()->verticalScrollBar();
    QVERIFY(system->maximum() > 0);
    QCOMPARE(system->value(), 0);
}

// In the window a 1280x800 screen first gets, the columns' header buttons keep their texts
// whole: the headers' titles do not squeeze them.
void TestHomeView::homeHeaderButtonsWhole()
{
    Home h;
    h.view->resize(1040, 400);
    h.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
    for (QPushButton *button : { static_cast<QPushButton *>(h.view->closeAllSystemViewsButton()),
                                 static_cast<QPushButton *>(h.view->newRemoteViewButton()),
                                 static_cast<QPushButton *>(h.view->closeAllRemoteViewsButton()) }) {
        QVERIFY2(button->width() >= button->sizeHint().width(),
                 qPrintable(QStringLiteral("\"%1\" %2 wide, needs %3")
                                .arg(button->text())
                                .arg(button->width())
                                .arg(button->sizeHint().width())));
    }
}

// A view manager that refuses the new view (the data model's next view id is taken): nothing
// is named, nothing written, no tile.
void TestHomeView::homeViewRefusedNewRemoteView()
{
    Home h;
    const quint64 front = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("Front"));
    const DataModel::CCommonData *data = h.f.controller().currentProject()->dataSet().commonData();
    QSqlQuery rewind(QSqlDatabase::database(data->getDbConnectionName(), false));
    QVERIFY(rewind.exec(QStringLiteral("UPDATE SQLITE_SEQUENCE SET seq = %1 WHERE name = 'Views'").arg(front - 1)));
    DataModel::CRemoteViewPropertiesRecord probe;
    probe.setViewType(DataModel::VT_RemoteView);
    QCOMPARE(h.f.controller().viewManager()->addView(&probe), quint64(0)); // refused indeed
    QList<quint64> before;
    QVERIFY(h.f.controller().listValueRecordIdentifiers(Controller::DG_View, before));
    const int tiles = h.view->remoteTiles()->findChildren<CMiniView *>().count();
    h.f.controller().writes.clear();
    QTest::mouseClick(h.view->newRemoteViewButton(), Qt::LeftButton);
    QCOMPARE(h.f.controller().writes, QStringList());
    QList<quint64> after;
    QVERIFY(h.f.controller().listValueRecordIdentifiers(Controller::DG_View, after));
    QCOMPARE(after, before);
    QCOMPARE(h.name(front), QStringLiteral("Front"));
    QCOMPARE(h.view->remoteTiles()->findChildren<CMiniView *>().count(), tiles);
}

void TestHomeView::homeViewCloseAllAndModes()
{
    Home h;
    const quint64 devices = h.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("Devices"), kHomeInUse);
    const quint64 groups = h.f.addView(DataModel::VT_GroupManagerView, QStringLiteral("Groups"), kHomeInUse);
    const quint64 remote = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("Front"), kHomeInUse);
    const quint64 eq = h.f.addView(DataModel::VT_LargeEqView, QStringLiteral("Eq"), kHomeInUse);
    QTest::mouseClick(h.view->closeAllRemoteViewsButton(), Qt::LeftButton);
    QVERIFY(!h.inUse(remote) && !h.inUse(eq));
    QVERIFY(h.inUse(devices) && h.inUse(groups));
    QTest::mouseClick(h.view->closeAllSystemViewsButton(), Qt::LeftButton);
    QVERIFY(!h.inUse(devices) && !h.inUse(groups));
    QVERIFY(h.inUse(h.home));
    // Tuning disables "Remote view" only; Show and Show + locked all three.
    const struct { ApplicationOperationMode mode; const char *buttons; } rows[] = {
        { AOM_MonitoringOff, "111" }, { AOM_Edit, "111" }, { AOM_Rehearse, "011" }, { AOM_Show, "000" },
        { AOM_ShowNLock, "000" }, { AOM_Undefined, "000" },
    };
    for (const auto &row : rows) {
        h.setMode(row.mode);
        const QString got = QStringLiteral("%1%2%3")
                                .arg(int(h.view->newRemoteViewButton()->isEnabled()))
                                .arg(int(h.view->closeAllRemoteViewsButton()->isEnabled()))
                                .arg(int(h.view->closeAllSystemViewsButton()->isEnabled()));
        QCOMPARE(got, QString::fromLatin1(row.buttons));
    }
    appOpMode = AOM_Undefined;
}

void TestHomeView::homeViewOrderDeleteAndHelp()
{
    Home h;
    const quint64 a = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("A"));
    const quint64 b = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("B"));
    const quint64 c = h.f.addView(DataModel::VT_RemoteView, QStringLiteral("C"));
    // A new order writes home-view indices 0 to n-1.
    QMetaObject::invokeMethod(h.view.get(), "onMiniViewOrderChanged", Q_ARG(QList<quint64>, QList<quint64>({ c, a, b })));
    int index = 0;
    for (quint64 id : { c, a, b }) {
        CViewPropertiesRecord record;
        QVERIFY(h.f.readView(id, CViewPropertiesRecord::VM_HomeViewIndex, record));
        QCOMPARE(record.homeViewIndex(), index++);
    }
    // Delete asks; Cancel keeps the view, Yes removes it with its tile.
    QStringList asked;
    CMessageBoxButtons::StandardButtons answer = CMessageBoxButtons::Cancel;
    QObject::connect(&h.f.gui(), &Controller::AGuiInterface::displayMessage, h.view.get(),
                     [&](QString text, QString title, CMessageBoxButtons::StandardButtons &buttons,
                         Controller::AGuiInterface::MessageType type) {
                         asked << text << title << QString::number(int(type))
                               << QString::number(uint(buttons), 16);
                         buttons = answer;
                     });
    emit h.view->remoteTiles()->miniViewDeleteClicked(b);
    QCOMPARE(asked, QStringList({ "You are about to delete Remote view 'B'.\nDo you want to proceed?",
                                  "Delete Remote view?", "4",
                                  QString::number(uint(CMessageBoxButtons::Yes | CMessageBoxButtons::Cancel), 16) }));
    QVERIFY(h.view->remoteTiles()->miniView(b));
    answer = CMessageBoxButtons::Yes;
    emit h.view->remoteTiles()->miniViewDeleteClicked(b);
    QVERIFY(!h.view->remoteTiles()->miniView(b));
    QVERIFY(h.name(b).isEmpty());
    // Help.
    QMetaObject::invokeMethod(h.view.get(), "onActionHelp");
    QCOMPARE(h.f.help, QStringList({ "/P7742_ToolBar_Home.htm" }));
}

#include "tst_homeview.moc"
