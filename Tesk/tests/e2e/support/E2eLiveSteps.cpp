// The amplifiers' live side: a temperature that follows the amplifier on the device manager's
// details page, and an amplifier that vanishes and comes back.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "SimProcess.h"

#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Graphics/Items/controlData.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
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
    E2E_CHECK(chooseMode(QStringLiteral("Tuning")), QStringLiteral("no Tuning mode"));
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
        for (int degrees : { 41, 47 }) {
            QElapsedTimer resend;
            const bool followed = waitUntil(
                [&] {
                    if (!resend.isValid() || resend.elapsed() > 1000) {
                        setAtAmplifier(rigRow, 0, QStringLiteral("%1 0 0 %2").arg(property).arg(degrees + 1));
                        setAtAmplifier(rigRow, 0, QStringLiteral("%1 0 0 %2").arg(property).arg(degrees));
                        resend.start();
                    }
                    meter = shownControlOf(details, property, &key);
                    const QVariant shown = meter ? meter->remoteValue(key) : QVariant();
                    return shown.isValid() && std::abs(shown.toDouble() - degrees) < 0.01;
                },
                kStepMs);
            E2E_CHECK(followed, QStringLiteral("%1: %2 degrees at the amplifier, %3 shown")
                                    .arg(amp)
                                    .arg(degrees)
                                    .arg(meter ? meter->remoteValue(key).toString() : QStringLiteral("nothing")));
        }
        picture(QStringLiteral("live-temperature-%1").arg(QString::fromLatin1(kRig[rigRow].model).toLower()));
    }
    E2E_CHECK(chooseMode(QStringLiteral("Configuration")), QStringLiteral("no Configuration mode"));
    return QString();
}

bool E2eDriver::chooseMode(const QString &mode)
{
    QAbstractButton *button = nullptr;
    for (QAbstractButton *candidate : window()->findChildren<QAbstractButton *>()) {
        if (candidate->isVisible() && candidate->text() == mode)
            button = candidate;
    }
    if (button == nullptr || !waitUntil([button] { return button->isEnabled(); }, kStepMs))
        return false;
    if (!button->isChecked())
        QTest::mouseClick(button, Qt::LeftButton);
    return waitUntil([button] { return button->isChecked(); }, kStepMs);
}

bool E2eDriver::setAtAmplifier(int rigRow, int n, const QString &what)
{
    int ocaIndex = 0;
    int canAmp = 1;
    for (int r = 0; r < rigRow; ++r) {
        if (kRig[r].oca)
            ++ocaIndex;
        else
            canAmp += kPerModel;
    }
    if (kRig[rigRow].oca)
        return ocaIndex < int(m_oca.size()) && m_oca[size_t(ocaIndex)]->set(n + 1, what);
    return m_can && m_can->set(canAmp + n, what);
}

} // namespace e2e
