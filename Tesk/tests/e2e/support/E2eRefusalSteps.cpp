// The refusal steps: a setting the project keeps, changed on a details page while the
// simulated amplifier refuses every write of it, goes back to what the amplifier holds and is
// not written again by itself; one the amplifier holds otherwise and refuses while the
// application goes Online ends at the amplifier's value.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "ChoiceControls.h"
#include "SimProcess.h"

#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Graphics/Items/controlData.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"

#include <QElapsedTimer>
#include <QStatusBar>

namespace e2e {

namespace {

using P7742::GUI::DetailsViews::ADetailsPage;
using quorvel::Gui::Graphics::Items::CControlData;

// The visible General page's control of the device property (channel 0) under root, once it
// has read its value; its key in key.
CControlData *deviceControlRead(QWidget *root, const QString &property, QString *key)
{
    CControlData *found = nullptr;
    waitUntil(
        [&] {
            found = nullptr;
            for (auto *page : root->findChildren<ADetailsPage *>()) {
                if (!page->isVisible() || page->remoteScene() == nullptr)
                    continue;
                for (CControlData *item : page->remoteScene()->itemList().items()) {
                    // Keys are "<device>/<channel>/<property>/<record>".
                    for (const QString &candidate : item->functionKeys()) {
                        if (candidate.section(QLatin1Char('/'), 1, 1) == QLatin1String("0")
                            && candidate.section(QLatin1Char('/'), 2, 2) == property) {
                            *key = candidate;
                            found = item;
                        }
                    }
                }
            }
            return found && !(found->state() & quorvel::Gui::SF_NotRead) && found->remoteValue(*key).isValid();
        },
        kStepMs);
    return found && found->remoteValue(*key).isValid() ? found : nullptr;
}

// The amplifier's faults end with the step, however it ends.
struct FaultsCleared
{
    SimProcess *sim;
    int amp;
    ~FaultsCleared() { sim->commandOk(QStringLiteral("clear %1").arg(amp)); }
};

// What a refusal step works with: the device manager's Amplifiers list, and the General page's
// input-mode control of the rig row's first amplifier with its key.
struct InputModePage
{
    P7742::GUI::Views::CDeviceManagerView *devices = nullptr;
    CControlData *mode = nullptr;
    QString key;
};

// In Tuning mode, the device manager's Amplifiers list and the General page of the rig row's
// first amplifier, its input mode read; empty then, else what was seen.
QString showInputModePage(E2eDriver &d, int rigRow, const QString &property, const QString &amplifier,
                          InputModePage &page)
{
    using P7742::GUI::Views::CDetailsArea;
    E2E_CHECK(d.chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(d.activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)),
              QStringLiteral("no device manager tab"));
    page.devices = d.window()->findChild<P7742::GUI::Views::CDeviceManagerView *>();
    auto *details = d.window()->findChild<CDetailsArea *>();
    E2E_CHECK(page.devices && details && d.clickTab(page.devices, QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));
    E2E_CHECK(d.selectAmplifier(rigRow, 0) && d.clickTab(details, QStringLiteral("General")),
              amplifier + QStringLiteral("no General page"));
    page.mode = deviceControlRead(details, property, &page.key);
    E2E_CHECK(page.mode, amplifier + QStringLiteral("no input mode read on the General page"));
    return QString();
}

} // namespace

QString E2eDriver::refusedInputMode(int rigRow)
{
    const QString property = QStringLiteral("Settings_InputMode");
    const QString model = QLatin1String(kRig[rigRow].model);
    const QString amplifier = QStringLiteral("%1 %2: ").arg(model, rigRemId(rigRow, 0));
    int amp = 0;
    SimProcess *sim = simulatorOf(rigRow, 0, &amp);
    E2E_CHECK(sim, amplifier + QStringLiteral("no simulator"));
    InputModePage page;
    const QString shown = showInputModePage(*this, rigRow, property, amplifier, page);
    E2E_CHECK(shown.isEmpty(), shown);
    auto *devices = page.devices;
    CControlData *mode = page.mode;
    const QString &key = page.key;
    const QString held = simulatorValue(rigRow, 0, property);
    const QString heldShown = shownChoice(mode, key);
    E2E_CHECK(mode->remoteValue(key).toString() == held,
              amplifier + QStringLiteral("the page shows %1, the amplifier holds %2").arg(heldShown, held));

    // Refused: the other mode chosen on the page.
    E2E_CHECK(sim->commandOk(QStringLiteral("fault %1 status %2 0x0005").arg(amp).arg(property)),
              amplifier + QStringLiteral("the simulator took no fault"));
    const FaultsCleared cleared { sim, amp };
    E2E_CHECK(chooseValue(mode, held == QLatin1String("2") ? 1 : 2), amplifier + QStringLiteral("no other choice on the page"));
    QStatusBar *status = window()->statusBar();
    E2E_CHECK(waitUntil([&] { return status->currentMessage().contains(QLatin1String("refused the change")); }, kStepMs),
              amplifier + QStringLiteral("the status line says \"%1\"").arg(status->currentMessage()));
    picture(QStringLiteral("input-mode-refused"));
    // Five seconds for writes that should not come; the line still holds the notice then.
    QElapsedTimer span;
    span.start();
    waitUntil([&] { return span.elapsed() >= 5000; }, 6000);
    const int writes = sim->refusedWrites(amp, property);
    E2E_CHECK(writes >= 1 && writes <= 2,
              amplifier + QStringLiteral("%1 writes of %2 refused in 5 s (one, or one more, expected)").arg(writes).arg(property));
    E2E_CHECK(status->currentMessage().contains(QLatin1String("refused the change")),
              amplifier + QStringLiteral("the status line lost the notice within 5 s: \"%1\"").arg(status->currentMessage()));
    const QString now = simulatorValue(rigRow, 0, property);
    E2E_CHECK(now == held, amplifier + QStringLiteral("the amplifier holds %1, before %2").arg(now, held));
    E2E_CHECK(mode->remoteValue(key).toString() == held,
              amplifier + QStringLiteral("the page shows %1, the amplifier holds %2").arg(shownChoice(mode, key), held));
    const QString seen = columnShown(devices, QStringLiteral("Input mode"), { { model + QLatin1Char('|') + rigRemId(rigRow, 0), heldShown } },
                                     kStepMs);
    E2E_CHECK(seen.isEmpty(), amplifier + seen);
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    return QString();
}

QString E2eDriver::refusedAtOnline(int rigRow)
{
    const QString property = QStringLiteral("Settings_InputMode");
    const QString model = QLatin1String(kRig[rigRow].model);
    const QString amplifier = QStringLiteral("%1 %2: ").arg(model, rigRemId(rigRow, 0));
    int amp = 0;
    SimProcess *sim = simulatorOf(rigRow, 0, &amp);
    E2E_CHECK(sim, amplifier + QStringLiteral("no simulator"));
    // What the project holds, which its init gave the amplifier; the amplifier comes to hold
    // the other mode while the application is Offline, and refuses to change it.
    const QString project = simulatorValue(rigRow, 0, property);
    E2E_CHECK(project == QLatin1String("1") || project == QLatin1String("2"),
              amplifier + QStringLiteral("the amplifier holds input mode %1").arg(project));
    const QString other = project == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("2");
    QString seen = goOffline();
    E2E_CHECK(seen.isEmpty(), seen);
    E2E_CHECK(sim->set(amp, QStringLiteral("%1 0 0 %2").arg(property, other)), amplifier + QStringLiteral("the simulator took no value"));
    E2E_CHECK(sim->commandOk(QStringLiteral("fault %1 refuse %2 0x0005").arg(amp).arg(property)),
              amplifier + QStringLiteral("the simulator took no fault"));
    const FaultsCleared cleared { sim, amp };
    seen = goOnline();
    E2E_CHECK(seen.isEmpty(), seen);
    QStatusBar *status = window()->statusBar();
    E2E_CHECK(waitUntil([&] { return status->currentMessage().contains(QLatin1String("refused the change of Input mode")); }, kFoundMs),
              amplifier + QStringLiteral("the status line says \"%1\"").arg(status->currentMessage()));

    // The page (in Tuning mode) and the Amplifiers list show what the amplifier holds.
    InputModePage page;
    seen = showInputModePage(*this, rigRow, property, amplifier, page);
    E2E_CHECK(seen.isEmpty(), seen);
    auto *devices = page.devices;
    CControlData *mode = page.mode;
    const QString &key = page.key;
    E2E_CHECK(waitUntil([&] { return mode->remoteValue(key).toString() == other; }, kStepMs),
              amplifier + QStringLiteral("the page shows %1, the amplifier holds %2").arg(shownChoice(mode, key), other));
    const QString shown = shownChoice(mode, key);
    const auto listed = [&] {
        return columnShown(devices, QStringLiteral("Input mode"), { { model + QLatin1Char('|') + rigRemId(rigRow, 0), shown } }, kStepMs);
    };
    seen = listed();
    E2E_CHECK(seen.isEmpty(), amplifier + seen);
    picture(QStringLiteral("refused-at-online"));

    // One write, refused once; nothing writes the project's mode again, neither meanwhile nor
    // once the amplifier takes writes again.
    QElapsedTimer span;
    span.start();
    waitUntil([&] { return span.elapsed() >= 5000; }, 6000);
    const int writes = sim->refusedWrites(amp, property);
    E2E_CHECK(writes == 1, amplifier + QStringLiteral("%1 writes of %2 refused at Online (one expected)").arg(writes).arg(property));
    E2E_CHECK(sim->commandOk(QStringLiteral("clear %1").arg(amp)), amplifier + QStringLiteral("the fault stays"));
    span.restart();
    waitUntil([&] { return span.elapsed() >= 5000; }, 6000);
    const QString now = simulatorValue(rigRow, 0, property);
    E2E_CHECK(now == other, amplifier + QStringLiteral("the amplifier holds %1 once it takes writes again, before %2").arg(now, other));
    E2E_CHECK(mode->remoteValue(key).toString() == other,
              amplifier + QStringLiteral("the page shows %1, the amplifier holds %2").arg(shownChoice(mode, key), other));
    seen = listed();
    E2E_CHECK(seen.isEmpty(), amplifier + seen);
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    return QString();
}

} // namespace e2e
