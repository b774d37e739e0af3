// Every view as the main window shows it, at the narrowest window the application supports and
// a wide one, each tab of its tab areas in turn: no text elided, cut or drawn over another, and
// every shown child widget inside its parent. The suite runs again at the font resolutions
// 72, 96 and 144 dpi and at the pixel ratios 1 and 2 (the layout matrix). It leaves a picture of
// each failing case in the test output folder, and of every case with PENVIK_SAVE_RENDERS=1
// (encoding them takes most of the suite's time, 60 pictures of up to 3840 pixels a run).
#include "GuiTestSupport.h"
#include "TeskGuiTest.h"

#include "GuiFixture.h"
#include "SettingsSandbox.h"

#include "Controller/AGuiInterface.h"
#include "Controller/P7742Globals.h"
#include "DataModel/view.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/Views/CTabArea.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// The central area of a main window this wide (the tool bar and the menu taken off).
QSize viewSize(int windowWidth)
{
    return QSize(windowWidth, windowWidth * 3 / 4 - 80);
}

// Widgets whose children may lie outside them: what a scroll area's viewport shows scrolls.
bool clipsChildrenByDesign(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && qobject_cast<const QAbstractScrollArea *>(parent) &&
        static_cast<const QAbstractScrollArea *>(parent)->viewport() == widget;
}

// Each shown child widget (at any depth) that reaches out of its parent, a pixel allowed, or
// that its layout squeezed below the size it needs for its text.
QStringList geometryFaults(QWidget *top)
{
    QStringList faults;
    const auto name = [](const QWidget *w) {
        const QString object = w->objectName();
        return QStringLiteral("%1%2").arg(QLatin1String(w->metaObject()->className()),
                                          object.isEmpty() ? QString() : QLatin1Char(' ') + object);
    };
    for (QWidget *child : top->findChildren<QWidget *>()) {
        QWidget *parent = child->parentWidget();
        if (!child->isVisibleTo(top) || child->isWindow() || !parent || clipsChildrenByDesign(parent))
            continue;
        if (child->width() <= 0 || child->height() <= 0)
            continue;
        const QRect inside = parent->rect().adjusted(-1, -1, 1, 1);
        if (!inside.contains(child->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 outside %6 (%7x%8)")
                          .arg(name(child))
                          .arg(child->x())
                          .arg(child->y())
                          .arg(child->width())
                          .arg(child->height())
                          .arg(name(parent))
                          .arg(parent->width())
                          .arg(parent->height());
    }
    return faults;
}

// The view of a type over the fixture (a remote view gets a record of its own first).
std::unique_ptr<AViewBase> makeView(GuiFixture &f, DataModel::ViewType type)
{
    quint64 id = 0;
    switch (type) {
    case DataModel::VT_HomeView:
        id = 1;
        break;
    case DataModel::VT_DeviceManagerView:
        id = 2;
        break;
    case DataModel::VT_GroupManagerView:
        id = 3;
        break;
    case DataModel::VT_ServiceView:
        id = 4;
        break;
    case DataModel::VT_TarvexView:
        id = 13;
        break;
    case DataModel::VT_SystemCheckView:
        id = 14;
        break;
    default:
        id = f.addView(type, QStringLiteral("Stage left"), DataModel::CViewPropertiesRecord::VS_InUse);
        break;
    }
    return std::unique_ptr<AViewBase>(AViewBase::createView(type, id, nullptr));
}

// The tab areas of the view, each with each of its tables.
QList<QPair<CTabArea *, TableId>> tabsOf(QWidget *view)
{
    QList<QPair<CTabArea *, TableId>> tabs;
    for (CTabArea *area : view->findChildren<CTabArea *>())
        for (const TableId table : area->tableIds())
            tabs << qMakePair(area, table);
    return tabs;
}

// The home view's tiles: every system view under the name the application gives it (two of
// them run over two lines) and a remote view.
void addTiles(GuiFixture &f, AViewBase *home)
{
    using A = Controller::AGuiInterface;
    QObject::connect(&f.gui(), &A::dataAdded, home, &AViewBase::onDataAdded);
    using DataModel::CViewPropertiesRecord;
    const QList<QPair<DataModel::ViewType, const char *>> views {
        { DataModel::VT_DeviceManagerView, "Devices" },
        { DataModel::VT_GroupManagerView, "Groups" },
        { DataModel::VT_ServiceView, "Service" },
        { DataModel::VT_SnapshotView, "Snapshots & System settings" },
        { DataModel::VT_TarvexView, "Tarvex" },
        { DataModel::VT_SystemCheckView, "System check & Array verification" },
        { DataModel::VT_RemoteView, "Stage left" },
    };
    for (const auto &view : views)
        f.addView(view.first, QString::fromUtf8(view.second), CViewPropertiesRecord::VS_InUse);
}

// Whether every case leaves its picture, not only a failing one.
bool savesEveryRender()
{
    return qEnvironmentVariableIntValue("PENVIK_SAVE_RENDERS") == 1;
}

void save(QWidget *view, const QString &name)
{
    QString out = qEnvironmentVariable("PENVIK_TEST_OUTPUT");
    if (out.isEmpty())
        out = QDir::current().filePath(QStringLiteral("test-output"));
    QDir().mkpath(out);
    const ScreenResolution screen = screenResolution();
    renderWidget(view).save(QDir(out).filePath(QStringLiteral("%1_dpi%2_x%3.png").arg(name).arg(screen.dpi).arg(screen.ratio)));
}

} // namespace

class TestViewLayout : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        appOpMode = AOM_Edit;
        appOnlineMode = AOOM_Offline;
        installStyle(CQuorvelStyle::CM_Night);
    }
    void cleanup()
    {
        appOpMode = AOM_Undefined;
        appOnlineMode = AOOM_Undefined;
    }

    void viewsFit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        const QList<QPair<const char *, DataModel::ViewType>> views {
            { "home", DataModel::VT_HomeView },
            { "devices", DataModel::VT_DeviceManagerView },
            { "groups", DataModel::VT_GroupManagerView },
            { "service", DataModel::VT_ServiceView },
            { "remote", DataModel::VT_RemoteView },
            { "tarvex", DataModel::VT_TarvexView },
            { "systemcheck", DataModel::VT_SystemCheckView },
        };
        for (const auto &view : views)
            for (const int width : { 1280, 1920 })
                QTest::addRow("%s_%d", view.first, width) << int(view.second) << width;
    }
    void viewsFit()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        SettingsSandbox settings;
        GuiFixture f;
        std::unique_ptr<AViewBase> view = makeView(f, DataModel::ViewType(type));
        QVERIFY(view);
        if (type == DataModel::VT_HomeView)
            addTiles(f, view.get());
        view->resize(viewSize(width));
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // The tuning views work in Tuning, the others are built in Configuration.
        const bool tuning = type == DataModel::VT_TarvexView || type == DataModel::VT_SystemCheckView;
        appOpMode = tuning ? AOM_Rehearse : AOM_Edit;
        view->onAppOpModeChanged(AOM_Edit, appOpMode);

        // The view as it opens, then each tab of each area.
        QList<QPair<CTabArea *, TableId>> cases { { nullptr, TID_None } };
        cases += tabsOf(view.get());
        QStringList faults;
        for (const auto &shown : qAsConst(cases)) {
            QString where = QStringLiteral("as opened");
            if (shown.first) {
                shown.first->setCurrentTableId(shown.second);
                where = QStringLiteral("table %1").arg(int(shown.second));
            }
            QCoreApplication::sendPostedEvents(); // layouts settle
            QCoreApplication::processEvents();
            const int before = faults.size();
            for (const QString &fault : widgetTextFaults(view.get()))
                faults << where + QStringLiteral(": ") + fault;
            for (const QString &fault : geometryFaults(view.get()))
                faults << where + QStringLiteral(": ") + fault;
            if (faults.size() > before || savesEveryRender()) {
                const QString tag = QString::fromLatin1(QTest::currentDataTag());
                save(view.get(), shown.first ? QStringLiteral("%1_table%2").arg(tag).arg(int(shown.second)) : tag);
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The toolkit's print dialog (the calibration report's) in the application's style, as the
    // system check opens it.
    void printDialogFits()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        Tabs::SystemCheckTabs::CSystemCheckSpeakerSelectionTab::fitPrintDialog(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::sendPostedEvents(); // layouts settle
        QCoreApplication::processEvents();
        // Its buttons' texts whole ("Pr…" and "Option…" before), and the printer box's
        // ("Print to File (PDF" before, cut by the box's arrow).
        QStringList faults;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->isVisible())
                faults += widgetTextFaults(button);
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            if (!box->isVisible())
                continue;
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                faults += widgetTextFaults(box);
            }
        }
        if (!faults.isEmpty() || savesEveryRender())
            save(&dialog, QStringLiteral("printdialog"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

TESK_GUI_TEST_MAIN(TestViewLayout)
#include "tst_viewlayout.moc"
