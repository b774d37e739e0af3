// The system-view tabs' suite, fifth source: night and day goldens of every tab with its bar,
// each over the fixture world online in Tuning, with the check that no text is elided or cut.
#include "systemviewtabs.h"

#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTab.h"
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSlotSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"

#include "Gui/Views/snapshotTable/CSnapshotTableView.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableView.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs;
using namespace SystemViewTabsTest;

namespace {

// Online in Tuning for the tab, and back to undefined at the end (the suite's cleanup too).
void onlineInTuning(TabPump &pump)
{
    pump.setOnlineMode(AOOM_Online);
    pump.setOpMode(AOM_Rehearse);
    pump.setInUse(true);
    pump.setActive(true);
}

QString shoot(int mode, QWidget *tab, const QString &name, const QSize &size)
{
    const TabScreenshot screenshot(mode);
    tab->resize(size);
    return screenshot.check(tab, QStringLiteral("systemviewtabs_") + name);
}

// A source list with its bar, its second row selected; inactive again before it goes.
template<typename Tab> QString sourceListShot(int mode, GuiFixture &f, const QString &widget, const QSize &size)
{
    Tab tab;
    tab.createTable();
    tab.createTabBar();
    TabPump pump({ &tab });
    pump.follow(f.gui());
    onlineInTuning(pump);
    tab.table()->selectRow(1);
    const QString fault = shoot(mode, &tab, widget, size);
    pump.setActive(false);
    return fault;
}

QString snapshotShot(int mode, const QString &widget)
{
    SnapshotWorld w;
    const quint64 first = w.add(QStringLiteral("Front of house"), 0, 2);
    w.add(QStringLiteral("Snapshot 1"), 0, 0);
    w.add(QStringLiteral("Stage monitors"), 1, 1);
    w.view(QStringLiteral("Main"), true, { quorvel::Gui::RCT_Fader });
    std::unique_ptr<P7742::GUI::Views::ATabWidgetContent> tab;
    if (widget == QLatin1String("snapshotproperties")) {
        auto properties = std::make_unique<SnapshotTabs::CSnapshotPropertiesTab>();
        properties->createTabBar();
        properties->createContent();
        tab = std::move(properties);
    } else if (widget == QLatin1String("controlsettings")) {
        auto list = std::make_unique<SnapshotTabs::CControlSettingsSelectionTab>();
        list->createTable();
        list->createTabBar();
        tab = std::move(list);
    } else {
        auto list = std::make_unique<SnapshotTabs::CSystemSettingsSelectionTab>();
        list->createTable();
        list->createTabBar();
        tab = std::move(list);
    }
    TabPump pump({ tab.get() });
    pump.follow(w.f.gui());
    onlineInTuning(pump);
    if (auto *properties = dynamic_cast<SnapshotTabs::CSnapshotPropertiesTab *>(tab.get()))
        properties->onExternalSelectionChanged({ QString::number(first) }, TID_ControlSnapshots);
    else if (auto *list = dynamic_cast<SnapshotTabs::ASnapshotSelectionTab *>(tab.get()))
        list->table()->selectRow(0);
    return shoot(mode, tab.get(), widget, widget == QLatin1String("snapshotproperties") ? QSize(1000, 520) : QSize(420, 260));
}

// The Tarvex sources, and the slots of the linked pair G2/G3 (G3 #2 hidden beside G2 #2, G3 #4
// with its profile mismatch) with the first row selected.
QString tarvexShot(int mode, const QString &widget)
{
    TarvexWorld w;
    if (widget == QLatin1String("tarvexsources"))
        return sourceListShot<TarvexTabs::CTarvexSourceSelectionTab>(mode, w.f, widget, QSize(620, 240));
    TarvexTabs::CTarvexSlotSelectionTab tab;
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    onlineInTuning(pump);
    tab.onExternalSelectionChanged({ QString::number(w.g2) }, TID_Sources);
    tab.table()->selectRow(0);
    const QString fault = shoot(mode, &tab, widget, QSize(760, 240));
    pump.setActive(false);
    return fault;
}

QString systemCheckShot(int mode, const QString &widget)
{
    SystemCheckWorld w;
    if (widget == QLatin1String("systemchecksources"))
        return sourceListShot<SystemCheckTabs::CSystemCheckSourceSelectionTab>(mode, w.f, widget, QSize(420, 240));
    w.addArray();
    std::unique_ptr<SystemCheckTabs::ASystemCheckSpeakerSelectionTab> tab;
    if (widget == QLatin1String("calibration"))
        tab = std::make_unique<SystemCheckTabs::CSystemCheckSpeakerSelectionTab>();
    else
        tab = std::make_unique<SystemCheckTabs::CNeighborDetectionSpeakerSelectionTab>();
    TabPump pump({ tab.get() });
    pump.follow(w.f.gui());
    onlineInTuning(pump);
    tab->onExternalSelectionChanged({ QStringLiteral("1"), QStringLiteral("3") }, TID_Sources);
    const QString fault = shoot(mode, tab.get(), widget, QSize(1100, 300));
    pump.setActive(false);
    return fault;
}

} // namespace

void TestSystemViewTabs::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "controlsettings", "systemsettings", "snapshotproperties", "tarvexsources",
                                            "tarvexslots", "systemchecksources", "calibration", "arrayverification" });
}

void TestSystemViewTabs::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const QStringList systemCheck = { "systemchecksources", "calibration", "arrayverification" };
    const QString fault = widget.startsWith(QLatin1String("tarvex")) ? tarvexShot(mode, widget)
        : systemCheck.contains(widget)                                ? systemCheckShot(mode, widget)
                                                                      : snapshotShot(mode, widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
