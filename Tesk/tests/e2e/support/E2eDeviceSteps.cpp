// The device manager's steps: the interfaces made active, Online, the amplifiers listed.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "SimProcess.h"

#include "DataModel/view.h"
#include "Controller/P7742Text.h"
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/Tabs/CInterfacesTab.h"
#include "Gui/Views/Tabs/CInterfacesTableModel.h"
#include "Gui/Views/Tabs/CInterfacesTableView.h"
#include "Gui/Views/ServiceView/CServiceView.h"
#include "Gui/Views/channelTable/CChannelTableView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QMap>
#include <QPushButton>
#include <QtTest>

namespace e2e {

// The device manager's Interfaces tab: Scan, then both networks marked Active.
QString E2eDriver::activateInterfaces()
{
    E2E_CHECK(activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)), QStringLiteral("no device manager tab"));
    E2E_CHECK(clickTab(window(), QStringLiteral("Interfaces")), QStringLiteral("no Interfaces tab"));
    auto *interfaces = window()->findChild<P7742::GUI::Views::Tabs::InterfacesTab::CInterfacesTab *>();
    E2E_CHECK(interfaces && interfaces->isVisible(), QStringLiteral("the interfaces list is not shown"));
    QAbstractItemView *table = interfaces->tableView();
    QAbstractItemModel *model = table->model();
    QAbstractButton *scan = nullptr;
    for (QAbstractButton *button : interfaces->findChildren<QAbstractButton *>()) {
        if (shownText(button->text()) == QLatin1String("Scan"))
            scan = button;
    }
    E2E_CHECK(scan, QStringLiteral("no Scan button"));
    E2E_CHECK(waitUntil([scan] { return scan->isEnabled(); }, kStepMs), QStringLiteral("Scan stays disabled"));
    // The OCA network by its name, the box by its address; Scan again while one is missing,
    // as a person would.
    const QStringList wanted({ QStringLiteral("OCA"), kBoxAddress });
    auto rowOf = [&](const QString &name) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (rowText(model, row).contains(name))
                return row;
        }
        return -1;
    };
    QElapsedTimer sinceScan;
    auto found = [&] {
        if (rowOf(wanted[0]) >= 0 && rowOf(wanted[1]) >= 0)
            return true;
        if ((!sinceScan.isValid() || sinceScan.elapsed() > kRescanMs) && scan->isEnabled()) {
            QTest::mouseClick(scan, Qt::LeftButton);
            sinceScan.start();
        }
        return false;
    };
    E2E_CHECK(waitUntil(found, kStepMs), tableText(model));
    picture(QStringLiteral("interfaces-found"));
    for (const QString &name : wanted) {
        // The cell's button comes shortly after its row.
        QAbstractButton *active = nullptr;
        E2E_CHECK(waitUntil(
                      [&] {
                          const QModelIndex cell = model->index(rowOf(name), P7742::GUI::Views::Tabs::InterfacesTab::ICOL_Active);
                          QWidget *editor = table->indexWidget(cell);
                          active = editor ? editor->findChild<QAbstractButton *>() : nullptr;
                          return active && active->isVisible() && active->isEnabled();
                      },
                      kStepMs),
                  name);
        if (!active->isChecked())
            QTest::mouseClick(active, Qt::LeftButton);
        E2E_CHECK(waitUntil([active] { return active->isChecked(); }, kStepMs), name);
    }
    picture(QStringLiteral("interfaces-active"));
    return QString();
}

void E2eDriver::scanListsAgain(QElapsedTimer &since, int everyMs)
{
    if (since.isValid() && since.elapsed() <= everyMs)
        return;
    for (QAbstractButton *button : window()->findChildren<QAbstractButton *>(QStringLiteral("scanButton"))) {
        if (button->isVisible() && button->isEnabled() && !button->isChecked()) {
            QTest::mouseClick(button, Qt::LeftButton);
            since.start();
        }
    }
}

// Online through the tool bar's switch.
QString E2eDriver::goOnline()
{
    QPushButton *online = shownButton(window(), QStringLiteral("Online"));
    E2E_CHECK(online, QStringLiteral("no Online switch"));
    E2E_CHECK(waitUntil([online] { return online->isEnabled(); }, kStepMs), QStringLiteral("Online stays disabled"));
    QTest::mouseClick(online, Qt::LeftButton);
    // The interface dialog that may come ends by itself once the interfaces are ready.
    E2E_CHECK(waitUntil([online] { return online->isChecked(); }, kStepMs), QStringLiteral("not online"));
    picture(QStringLiteral("online"));
    return QString();
}

QString E2eDriver::goOffline()
{
    QPushButton *online = shownButton(window(), QStringLiteral("Online"));
    E2E_CHECK(online, QStringLiteral("no Online switch"));
    E2E_CHECK(waitUntil([online] { return online->isEnabled(); }, kStepMs), QStringLiteral("Online stays disabled"));
    if (online->isChecked())
        QTest::mouseClick(online, Qt::LeftButton);
    E2E_CHECK(waitUntil([online] { return !online->isChecked(); }, kStepMs), QStringLiteral("still online"));
    return QString();
}

// All eight amplifiers, OCA and CAN, in one of the device manager's lists, each with its model
// and remote id.
QString E2eDriver::amplifiersListed()
{
    E2E_CHECK(clickTab(window(), QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));
    QString listed;
    QElapsedTimer sinceDeviceScan;
    auto allListed = [&] {
        listed.clear();
        // The lists' Scan, again while amplifiers are missing, as a person would.
        scanListsAgain(sinceDeviceScan, kRescanMs);
        for (QAbstractItemView *view : visibleTables(window())) {
            QAbstractItemModel *m = view->model();
            listed += headerText(m) + QLatin1Char('\n') + tableText(m) + QLatin1Char('\n');
            int oca = 0;
            int can = 0;
            for (int row = 0; row < m->rowCount(); ++row) {
                oca += rigRowMatches(rowText(m, row), true) ? 1 : 0;
                can += rigRowMatches(rowText(m, row), false) ? 1 : 0;
            }
            if (oca == kOcaAmplifiers && can == kCanAmplifiers)
                return true;
        }
        return false;
    };
    E2E_CHECK(waitUntil(allListed, kFoundMs), listed);
    // Each with the name the amplifier gives itself, OCA ("Tovan 1") and CAN ("Mirra 1").
    const QString named = namesShown(window());
    E2E_CHECK(named.isEmpty(), named);
    picture(QStringLiteral("amplifiers-listed"));
    return QString();
}

// What the simulator holds for the rig's amplifier: model row, n-th of the model (0-based).
QString E2eDriver::simulatorValue(int rigRow, int n, const QString &name, int channel)
{
    int amp = 0;
    SimProcess *sim = simulatorOf(rigRow, n, &amp);
    QString value = sim ? sim->get(amp, name, channel) : QString();
    // Texts come quoted.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

QString E2eDriver::simulatorName(int rigRow, int n)
{
    if (!kRig[rigRow].oca)
        return simulatorValue(rigRow, n, QStringLiteral("Settings_DeviceName"));
    // The OCA amplifier's name is its device manager's: "<amp> name <text>".
    int amp = 0;
    SimProcess *sim = simulatorOf(rigRow, n, &amp);
    const QString prefix = QStringLiteral("%1 name ").arg(amp);
    const QString line = sim ? sim->command(QStringLiteral("name %1").arg(amp)).value(0) : QString();
    return line.startsWith(prefix) ? line.mid(prefix.size()) : QString();
}

QString E2eDriver::namesShown(QWidget *root)
{
    QMap<QString, QString> names;
    for (int r = 0; r < 4; ++r) {
        for (int n = 0; n < kPerModel; ++n) {
            const QString name = simulatorName(r, n);
            if (name.isEmpty())
                return QStringLiteral("%1 %2 reports no name").arg(QLatin1String(kRig[r].model)).arg(n + 1);
            names.insert(QStringLiteral("%1|%2").arg(QLatin1String(kRig[r].model), rigRemId(r, n)), name);
        }
    }
    return columnShown(root, QStringLiteral("Name"), names, kStepMs);
}

// The service view's amplifier list: every amplifier of the rig with the firmware version the
// amplifier itself reports.
QString E2eDriver::firmwareShown()
{
    E2E_CHECK(activateView(QStringLiteral("Service")), QStringLiteral("no Service tab"));
    QWidget *service = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      service = window()->findChild<P7742::GUI::Views::CServiceView *>();
                      return service && service->isVisible();
                  },
                  kStepMs),
              QStringLiteral("the service view is not shown"));
    E2E_CHECK(clickTab(service, QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));
    // What the amplifiers report, by model and remote id.
    QMap<QString, QString> wanted;
    for (int r = 0; r < 4; ++r) {
        for (int n = 0; n < kPerModel; ++n) {
            const QString version = simulatorValue(r, n, QStringLiteral("Fixed_FirmwareVersion"));
            // A version text ("V1.4.2 2301"), not a placeholder or the object's name.
            E2E_CHECK(version.size() > 1 && version.startsWith(QLatin1Char('V')) && version.at(1).isDigit(),
                      QStringLiteral("%1 %2 reports the firmware version \"%3\"").arg(QLatin1String(kRig[r].model)).arg(n + 1).arg(version));
            wanted.insert(QStringLiteral("%1|%2").arg(QLatin1String(kRig[r].model), rigRemId(r, n)), version);
        }
    }
    const QString seen = columnShown(service, QStringLiteral("Firmware"), wanted, kStepMs);
    E2E_CHECK(seen.isEmpty(), seen);
    // Their names as well.
    const QString named = namesShown(service);
    E2E_CHECK(named.isEmpty(), named);
    picture(QStringLiteral("firmware-shown"));
    return QString();
}

QString E2eDriver::columnShown(QWidget *root, const QString &column, const QMap<QString, QString> &wanted, int boundMs)
{
    QString seen;
    auto allShown = [&] {
        seen.clear();
        for (QAbstractItemView *view : visibleTables(root)) {
            QAbstractItemModel *m = view->model();
            const QStringList header = headerText(m).split(QLatin1Char('|'));
            const int model = header.indexOf(QStringLiteral("Model"));
            const int id = header.indexOf(QStringLiteral("ID"));
            const int shown = header.indexOf(column);
            if (model < 0 || id < 0 || shown < 0)
                continue;
            seen += headerText(m) + QLatin1Char('\n') + tableText(m) + QLatin1Char('\n');
            int matching = 0;
            for (int row = 0; row < m->rowCount(); ++row) {
                const QStringList cells = rowText(m, row).split(QLatin1Char('|'));
                const QString key = cells.value(model) + QLatin1Char('|') + cells.value(id);
                matching += wanted.contains(key) && wanted.value(key) == cells.value(shown) ? 1 : 0;
            }
            if (matching == wanted.size())
                return true;
        }
        return false;
    };
    if (waitUntil(allShown, boundMs))
        return QString();
    QStringList reported;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        reported << it.key() + QLatin1Char('|') + it.value();
    return QStringLiteral("the amplifiers report (%1):\n").arg(column) + reported.join(QLatin1Char('\n'))
        + QStringLiteral("\nthe lists show:\n") + seen;
}

// The device manager's Channels tab: the channels of every amplifier model of the project, the
// sensor system's never.
QString E2eDriver::channelsListed()
{
    E2E_CHECK(activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)), QStringLiteral("no device manager tab"));
    E2E_CHECK(clickTab(window(), QStringLiteral("Channels")), QStringLiteral("no Channels tab"));
    P7742::GUI::Views::Tabs::ChannelsTabs::CChannelsTab *tab = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      for (auto *candidate : window()->findChildren<P7742::GUI::Views::Tabs::ChannelsTabs::CChannelsTab *>()) {
                          if (candidate->isVisible() && candidate->table() && candidate->table()->model())
                              tab = candidate;
                      }
                      return tab != nullptr;
                  },
                  kStepMs),
              QStringLiteral("the channel list is not shown"));
    QAbstractItemModel *model = tab->table()->model();
    // Rows per model (a cell of its own); each amplifier model of the rig with at least one
    // channel per amplifier.
    const auto perModel = [model] {
        QMap<QString, int> rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStringList cells = rowText(model, row).split(QLatin1Char('|'));
            for (const RigRow &rig : kRig) {
                if (cells.contains(QLatin1String(rig.model)))
                    ++rows[QLatin1String(rig.model)];
            }
        }
        return rows;
    };
    const auto complete = [&] {
        const QMap<QString, int> rows = perModel();
        for (const RigRow &rig : kRig) {
            const bool sensor = QLatin1String(rig.model) == QLatin1String("Vantor");
            if (sensor ? rows.contains(QLatin1String(rig.model)) : rows.value(QLatin1String(rig.model)) < kPerModel)
                return false;
        }
        return true;
    };
    E2E_CHECK(waitUntil(complete, kStepMs), tableText(model));
    picture(QStringLiteral("channels"));
    // Back to the amplifiers, where the later steps look.
    E2E_CHECK(clickTab(window(), QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));
    return QString();
}

} // namespace e2e
