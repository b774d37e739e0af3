// The amplifiers' live side: a temperature that follows the amplifier on the device manager's
// details page, and an amplifier that vanishes and comes back.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "SimProcess.h"

#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Graphics/Items/controlData.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/deviceTable/CDeviceStatusDelegate.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QtTest>

#include <cmath>

namespace e2e {

namespace {

using quorvel::Gui::Graphics::Items::CControlData;

// The shown control of the property on the visible details pages under root, or null.
CControlData *shownControlOf(QWidget *root, const QString &property, QString *key)
{
    for (auto *page : root->findChildren<P7742::GUI::DetailsViews::ADetailsPage *>()) {
        if (!page->isVisible() || page->remoteScene() == nullptr)
            continue;
        for (CControlData *item : page->remoteScene()->itemList().items()) {
            // Keys are "<device>/<channel>/<property>/<record>".
            for (const QString &candidate : item->functionKeys()) {
                if (candidate.section(QLatin1Char('/'), 2, 2) == property) {
                    *key = candidate;
                    return item;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

QAbstractItemView *E2eDriver::amplifierList(int *row, int rigRow, int n)
{
    const QString model = QLatin1String(kRig[rigRow].model);
    const QString remId = rigRemId(rigRow, n);
    QWidget *manager = window()->findChild<P7742::GUI::Views::CDeviceManagerView *>();
    for (QAbstractItemView *view : manager ? visibleTables(manager) : QList<QAbstractItemView *>()) {
        QAbstractItemModel *m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QStringList cells = rowText(m, r).split(QLatin1Char('|'));
            if (cells.contains(model) && cells.contains(remId)) {
                *row = r;
                return view;
            }
        }
    }
    return nullptr;
}

bool E2eDriver::selectAmplifier(int rigRow, int n)
{
    // The view comes a moment after its tab.
    QWidget *manager = nullptr;
    if (!activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView))
        || !waitUntil(
            [&] {
                manager = window()->findChild<P7742::GUI::Views::CDeviceManagerView *>();
                return manager && manager->isVisible();
            },
            kStepMs)
        || !clickTab(manager, QStringLiteral("Amplifiers")))
        return false;
    int row = -1;
    QAbstractItemView *view = nullptr;
    if (!waitUntil([&] { return (view = amplifierList(&row, rigRow, n)) != nullptr; }, kStepMs))
        return false;
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolled to, as with the wheel, then clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return waitUntil([view, row] { return view->selectionModel() && view->selectionModel()->isRowSelected(row, QModelIndex()); },
                     5000);
}

// The amplifier's power supply temperature on the device manager's General details page
// follows the value the simulator gives it, for an OCA and a CAN amplifier.
QString E2eDriver::liveValueShown()
{
    // The details pages come in the Tuning mode; the session goes on in Configuration.
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    const QString property = QStringLiteral("Status_SmpsTemperature");
    for (int rigRow : { 0, 3 }) {
        const QString amp = QStringLiteral("%1 %2").arg(QLatin1String(kRig[rigRow].model), rigRemId(rigRow, 0));
        E2E_CHECK(selectAmplifier(rigRow, 0), amp + QStringLiteral(" cannot be selected"));
        auto *details = window()->findChild<P7742::GUI::Views::CDetailsArea *>();
        E2E_CHECK(details && clickTab(details, QStringLiteral("General")), amp + QStringLiteral(": no General details tab"));
        QString key;
        CControlData *meter = nullptr;
        E2E_CHECK(waitUntil([&] { return (meter = shownControlOf(details, property, &key)) != nullptr; }, kStepMs),
                  amp + QStringLiteral(": no temperature on the General page"));
        // Two values in turn, the wanted one last: a value the amplifier holds already is
        // not reported again.
        int simAmp = 0;
        SimProcess *sim = simulatorOf(rigRow, 0, &simAmp);
        E2E_CHECK(sim, amp + QStringLiteral(": no simulator"));
        for (int degrees : { 41, 47 }) {
            const bool followed = setUntilShown(
                sim, simAmp, property + QStringLiteral(" 0 0 %1"), degrees, degrees + 1,
                [&] {
                    meter = shownControlOf(details, property, &key);
                    const QVariant shown = meter ? meter->remoteValue(key) : QVariant();
                    return shown.isValid() && std::abs(shown.toDouble() - degrees) < 0.01;
                },
                kStepMs);
            E2E_CHECK(followed, QStringLiteral("%1: %2 degrees at the amplifier, %3 shown")
                                    .arg(amp)
                                    .arg(degrees)
                                    .arg(meter ? meter->remoteValue(key).toString() : QStringLiteral("nothing")));
            if (onFirstLiveValue) {
                onFirstLiveValue();
                onFirstLiveValue = nullptr;
            }
        }
        if (kRig[rigRow].oca) {
            // The page's clock selection offers the digital input's sources as its choices.
            QString modeKey;
            CControlData *clock = shownControlOf(details, QStringLiteral("Input_Digital_Mode"), &modeKey);
            QStringList choices;
            QString text;
            QVariant value;
            for (int i = 0; clock && clock->valueAt(i, text, value, QString()); ++i)
                choices << text;
            E2E_CHECK(choices.size() > 1 && choices.first() == QLatin1String("None"),
                      amp + QStringLiteral(": the clock selection offers \"%1\"").arg(choices.join(QLatin1Char('|'))));
        }
        picture(QStringLiteral("live-temperature-%1").arg(QString::fromLatin1(kRig[rigRow].model).toLower()));
    }
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    return QString();
}

SimProcess *E2eDriver::simulatorOf(int rigRow, int n, int *amp) const
{
    // The OCA models run one program each; the CAN models share one, numbered in rig order.
    int ocaIndex = 0;
    int canAmp = 1;
    for (int r = 0; r < rigRow; ++r) {
        if (kRig[r].oca)
            ++ocaIndex;
        else
            canAmp += kPerModel;
    }
    if (kRig[rigRow].oca) {
        *amp = n + 1;
        return ocaIndex < int(m_oca.size()) ? m_oca[size_t(ocaIndex)].get() : nullptr;
    }
    *amp = canAmp + n;
    return m_can.get();
}

bool E2eDriver::setUntilShown(SimProcess *sim, int amp, const QString &what, double value, double neighbour,
                              const std::function<bool()> &shown, int boundMs)
{
    QElapsedTimer resend;
    return waitUntil(
        [&] {
            if (!resend.isValid() || resend.elapsed() > 1000) {
                sim->set(amp, what.arg(neighbour));
                sim->set(amp, what.arg(value));
                resend.start();
            }
            return shown();
        },
        boundMs);
}

// What the device manager's list shows of the amplifier's connection: "connected", "not
// connected" (its status symbol says so), or "not listed".
QString E2eDriver::connectionShown(int rigRow, int n)
{
    int row = -1;
    QAbstractItemView *view = amplifierList(&row, rigRow, n);
    if (view == nullptr)
        return QStringLiteral("not listed");
    QAbstractItemModel *m = view->model();
    const int column = headerText(m).split(QLatin1Char('|')).indexOf(QStringLiteral("Status"));
    using P7742::GUI::Views::DeviceTable::CDeviceStatusDelegate;
    const QVector<CDeviceStatusDelegate::StatusSymbol> symbols =
        CDeviceStatusDelegate::statusSymbols(m->index(row, column).data(Qt::DisplayRole).toInt());
    const bool connected = !symbols.isEmpty() && symbols.first() == CDeviceStatusDelegate::StatusSymbol { P7742::CI_DeviceConnection, true };
    return connected ? QStringLiteral("connected") : QStringLiteral("not connected");
}

// One OCA and one CAN amplifier go away at the amplifier and come back with the same
// identity: the device manager's list shows each offline, then connected again. The
// observed times go into the log.
QString E2eDriver::amplifiersVanishAndReturn()
{
    struct Leaving
    {
        int rigRow;
        int n;
    };
    // Vantor 1.06 and Kelo 3.02: amplifiers the other steps leave alone.
    const Leaving leaving[] = { { 1, 1 }, { 3, 1 } };
    QStringList lines;
    for (const Leaving &l : leaving) {
        const QString amp = QStringLiteral("%1 %2").arg(QLatin1String(kRig[l.rigRow].model), rigRemId(l.rigRow, l.n));
        E2E_CHECK(selectAmplifier(l.rigRow, l.n), amp + QStringLiteral(" is not listed"));
        E2E_CHECK(connectionShown(l.rigRow, l.n) == QLatin1String("connected"), amp + QStringLiteral(" ") + connectionShown(l.rigRow, l.n));
        QElapsedTimer clock;
        clock.start();
        E2E_CHECK(ampCommand(l.rigRow, l.n, QStringLiteral("fault %1 vanish")), amp + QStringLiteral(": the simulator refused to let it vanish"));
        // A CAN amplifier is missed after two ident scans without its answer: Scan, as a
        // person checking would.
        QElapsedTimer sinceScan;
        E2E_CHECK(waitUntil(
                      [&] {
                          scanListsAgain(sinceScan, kCheckScanMs);
                          return connectionShown(l.rigRow, l.n) != QLatin1String("connected");
                      },
                      kVanishMs),
                  amp + QStringLiteral(" still shown connected after %1 ms").arg(clock.elapsed()));
        const qint64 offline = clock.elapsed();
        picture(QStringLiteral("vanished-%1").arg(QString::fromLatin1(kRig[l.rigRow].model).toLower()));
        clock.restart();
        E2E_CHECK(ampCommand(l.rigRow, l.n, QStringLiteral("clear %1")), amp + QStringLiteral(": the simulator refused to bring it back"));
        sinceScan.invalidate();
        E2E_CHECK(waitUntil(
                      [&] {
                          scanListsAgain(sinceScan, kCheckScanMs);
                          return connectionShown(l.rigRow, l.n) == QLatin1String("connected");
                      },
                      kVanishMs),
                  amp + QStringLiteral(" shown %1 %2 ms after its return").arg(connectionShown(l.rigRow, l.n)).arg(clock.elapsed()));
        lines << QStringLiteral("%1: offline after %2 ms, connected again after %3 ms").arg(amp).arg(offline).arg(clock.elapsed());
        picture(QStringLiteral("returned-%1").arg(QString::fromLatin1(kRig[l.rigRow].model).toLower()));
    }
    qInfo("%s", qPrintable(lines.join(QLatin1String("; "))));
    m_vanishTimes = lines;
    return QString();
}

bool E2eDriver::ampCommand(int rigRow, int n, const QString &command)
{
    int amp = 0;
    SimProcess *sim = simulatorOf(rigRow, n, &amp);
    return sim && sim->commandOk(command.arg(amp));
}

} // namespace e2e
