// The details windows' steps: a channel strip's details button opens the channel's floating
// window, that window's device button the amplifier's; their controls, operated with the mouse
// and the keyboard, reach the simulated amplifier (read back there).
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "ChoiceControls.h"
#include "SimProcess.h"

#include "Controller/P7742Globals.h"
#include "DetailsViews/CPageInfo.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsChannelBase.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsProxyDigital.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/CViewHeaderNameEdit.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/RemoteView/Dock/CChannelsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CChannelsDockTabBar.h"
#include "Gui/Views/channelTable/CChannelTableDragRemoteItemView.h"
#include "CPushButton.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Graphics/Items/graphicsRadioButton.h"
#include "Graphics/Items/graphicsSwitch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <cmath>
#include <functional>

namespace e2e {

namespace {

using P7742::GUI::DetailsViews::ADetailsPage;
using P7742::GUI::DetailsViews::ADetailsWidget;
using quorvel::Gui::Graphics::Items::AGraphicsChannel;
using quorvel::Gui::Graphics::Items::CControlData;

// The channel strips on the remote views under main (the view the channels dock adds to is
// the one it last followed).
QList<AGraphicsChannel *> stripsOf(QWidget *main)
{
    QList<AGraphicsChannel *> found;
    for (auto *view : main->findChildren<P7742::GUI::Views::RemoteView::CRemoteView *>()) {
        for (QGraphicsItem *item : view->canvas()->scene()->items()) {
            if (auto *strip = dynamic_cast<AGraphicsChannel *>(item))
                found << strip;
        }
    }
    return found;
}

P7742::GUI::Views::RemoteView::CRemoteView *viewOf(QWidget *main, AGraphicsChannel *strip)
{
    for (auto *view : main->findChildren<P7742::GUI::Views::RemoteView::CRemoteView *>()) {
        if (strip->scene() == view->canvas()->scene())
            return view;
    }
    return nullptr;
}

QSet<ADetailsWidget *> shownDetailsWindows(QWidget *main)
{
    QSet<ADetailsWidget *> shown;
    QList<ADetailsWidget *> all = main->findChildren<ADetailsWidget *>();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<ADetailsWidget *>(top))
            all << window;
    }
    for (ADetailsWidget *window : all) {
        if (window->isVisible())
            shown.insert(window);
    }
    return shown;
}

// Waits for a details window that was not shown before; null when none came.
ADetailsWidget *newDetailsWindow(QWidget *main, const QSet<ADetailsWidget *> &before)
{
    ADetailsWidget *found = nullptr;
    waitUntil(
        [&] {
            for (ADetailsWidget *window : shownDetailsWindows(main)) {
                if (!before.contains(window))
                    found = window;
            }
            return found != nullptr;
        },
        kStepMs);
    return found;
}

// The window's page of that id made current by a click on its tab, once shown.
ADetailsPage *pageShown(ADetailsWidget *window, int pageId)
{
    auto *page = qobject_cast<ADetailsPage *>(window->page(pageId));
    if (page == nullptr)
        return nullptr;
    QTabWidget *tabs = window->tabWidget();
    const int tab = tabs->indexOf(page);
    if (tab < 0)
        return nullptr;
    if (tabs->currentIndex() != tab)
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    return waitUntil([page] { return page->isVisible(); }, kStepMs) ? page : nullptr;
}

// The page's control of the property on the channel and record, once it has read its value.
CControlData *readControl(ADetailsPage *page, const QString &property, int channel, int record, QString *key,
                          const std::function<bool(CControlData *)> &ofKind = {})
{
    CControlData *found = nullptr;
    waitUntil(
        [&] {
            found = nullptr;
            for (CControlData *item : page->remoteScene()->itemList().items()) {
                // Keys are "<device>/<channel>/<property>/<record>".
                for (const QString &candidate : item->functionKeys()) {
                    if ((!ofKind || ofKind(item)) && candidate.section(QLatin1Char('/'), 1, 1).toInt() == channel
                        && candidate.section(QLatin1Char('/'), 2, 2) == property
                        && candidate.section(QLatin1Char('/'), 3, 3).toInt() == record) {
                        *key = candidate;
                        found = item;
                    }
                }
            }
            return found && !(found->state() & quorvel::Gui::SF_NotRead) && found->remoteValue(*key).isValid();
        },
        kStepMs);
    return found && found->remoteValue(*key).isValid() ? found : nullptr;
}

QPoint centreOf(ADetailsPage *page, CControlData *item)
{
    return page->mapFromScene(item->graphicsItem()->sceneBoundingRect().center());
}

// Waits until the amplifier holds what the control shows, and that differs from before.
QString landed(SimProcess *sim, int amp, const QString &property, int channel, int record, CControlData *item,
               const QString &key, double before, const QString &how)
{
    double shown = 0;
    QString held;
    const bool reached = waitUntil(
        [&] {
            shown = item->remoteValue(key).toDouble();
            held = sim->get(amp, property, channel, record);
            return std::abs(shown - before) > 1e-6 && std::abs(held.toDouble() - shown) < 0.01;
        },
        kStepMs);
    return reached ? QString()
                   : QStringLiteral("%1 %2: the window shows %3 (before %4), the amplifier holds %5")
                         .arg(property, how)
                         .arg(shown)
                         .arg(before)
                         .arg(held);
}

// A switch clicked with the mouse: the amplifier follows; clicked again, back as it was.
QString switchClicked(ADetailsPage *page, SimProcess *sim, int amp, const QString &property, int channel)
{
    QString key;
    CControlData *item = readControl(page, property, channel, 0, &key);
    E2E_CHECK(item, property + QStringLiteral(": no control that has read its value"));
    for (int i = 0; i < 2; ++i) {
        const double before = item->remoteValue(key).toDouble();
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, centreOf(page, item));
        const QString seen = landed(sim, amp, property, channel, 0, item, key, before, QStringLiteral("clicked"));
        E2E_CHECK(seen.isEmpty(), seen);
    }
    return QString();
}

// A number stepped up twice with the Up key in its entry field, which the pointer opens.
// A number stepped up twice with the Up key in its entry field, which the pointer opens (a
// fader's number field below its slider, or a field of its own).
QString digitalStepped(ADetailsPage *page, SimProcess *sim, int amp, const QString &property, int channel, int record)
{
    using quorvel::Gui::Graphics::Items::CGraphicsDigital;
    using quorvel::Gui::Graphics::Items::CGraphicsFader;
    const auto fieldOf = [](CControlData *c) -> CGraphicsDigital * {
        if (auto *fader = dynamic_cast<CGraphicsFader *>(c))
            return fader->digitalItem();
        return dynamic_cast<CGraphicsDigital *>(c);
    };
    QString key;
    CControlData *item = readControl(page, property, channel, record, &key, [&](CControlData *c) { return fieldOf(c) != nullptr; });
    CGraphicsDigital *field = item ? fieldOf(item) : nullptr;
    E2E_CHECK(field, property + QStringLiteral(": no number field that has read its value"));
    const double before = item->remoteValue(key).toDouble();
    const QPoint at = page->mapFromScene(static_cast<CControlData *>(field)->graphicsItem()->sceneBoundingRect().center());
    QMouseEvent move(QEvent::MouseMove, at, page->viewport()->mapTo(page->window(), at), page->viewport()->mapToGlobal(at),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page->viewport(), &move);
    E2E_CHECK(waitUntil([field] { return field->entryField() != nullptr; }, kStepMs), property + QStringLiteral(": no entry field"));
    QTest::keyClick(field->entryField()->spinBox(), Qt::Key_Up);
    QTest::keyClick(field->entryField()->spinBox(), Qt::Key_Up);
    return landed(sim, amp, property, channel, record, item, key, before, QStringLiteral("stepped with the Up key"));
}

// A number stepped once while the amplifier refuses writes of it: the field goes back to what
// the amplifier holds, which has not changed, and the window's info bar says so.
QString refusedStepped(ADetailsWidget *window, ADetailsPage *page, SimProcess *sim, int amp, const QString &property,
                       int channel)
{
    using quorvel::Gui::Graphics::Items::CGraphicsDigital;
    QString key;
    CControlData *item = readControl(page, property, channel, 0, &key,
                                     [](CControlData *c) { return dynamic_cast<CGraphicsDigital *>(c) != nullptr; });
    auto *field = item ? dynamic_cast<CGraphicsDigital *>(item) : nullptr;
    E2E_CHECK(field, property + QStringLiteral(": no number field that has read its value"));
    const QString held = sim->get(amp, property, channel, 0);
    E2E_CHECK(!held.isEmpty(), property + QStringLiteral(": the amplifier answers no value"));
    sim->command(QStringLiteral("fault %1 status %2 0x0005").arg(amp).arg(property));
    const QPoint at = page->mapFromScene(item->graphicsItem()->sceneBoundingRect().center());
    QMouseEvent move(QEvent::MouseMove, at, page->viewport()->mapTo(page->window(), at), page->viewport()->mapToGlobal(at),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page->viewport(), &move);
    E2E_CHECK(waitUntil([field] { return field->entryField() != nullptr; }, kStepMs), property + QStringLiteral(": no entry field"));
    QTest::keyClick(field->entryField()->spinBox(), Qt::Key_Up);
    double shown = 0;
    QString now;
    const bool back = waitUntil(
        [&] {
            shown = item->remoteValue(key).toDouble();
            now = sim->get(amp, property, channel, 0);
            return window->infoBar()->notice().contains(QLatin1String("refused the change"))
                && std::abs(shown - held.toDouble()) < 0.01 && now == held;
        },
        kStepMs);
    sim->command(QStringLiteral("clear %1").arg(amp));
    return back ? QString()
                : QStringLiteral("%1 refused: the window shows %2 and \"%3\", the amplifier holds %4 (before %5)")
                      .arg(property)
                      .arg(shown)
                      .arg(window->infoBar()->notice(), now, held);
}

// The input mode's text as the driver database names the values of both input-mode
// properties (text 125).
QString inputModeText(int mode)
{
    static const char *const texts[] = { "Off", "Anlg", "Dig", "Anlg_DigMstr", "DigMstr_DigSlv" };
    return mode >= 0 && mode < 5 ? QLatin1String(texts[mode]) : QStringLiteral("Unknown");
}

} // namespace

QString E2eDriver::detailsWindowsWrite(int rigRow)
{
    using P7742::GUI::Views::RemoteView::CRemoteView;
    const QString remId = rigRemId(rigRow, 0);
    const QString amplifier = QStringLiteral("%1 %2: ").arg(QLatin1String(kRig[rigRow].model), remId);
    int amp = 0;
    SimProcess *sim = simulatorOf(rigRow, 0, &amp);
    E2E_CHECK(sim, amplifier + QStringLiteral("no simulator"));

    // The channel from the Channels dock's list put on the view with its "Add to view": a strip
    // bound to it, placed clear of the other controls.
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    E2E_CHECK(activateView(kViewName), QStringLiteral("no tab of the view"));
    CRemoteView *view = shownRemoteView(window());
    E2E_CHECK(view, QStringLiteral("the view is not shown"));
    auto *dock = window()->findChild<P7742::GUI::Views::RemoteView::Dock::CChannelsDockElement *>();
    E2E_CHECK(dock, QStringLiteral("no channels dock"));
    E2E_CHECK(clickTab(window(), QStringLiteral("Channels")), QStringLiteral("no Channels tab in the dock"));
    QAbstractItemView *channels = dock->tableView();
    E2E_CHECK(waitUntil([channels] { return channels->isVisible(); }, kStepMs), QStringLiteral("the dock's channels are not shown"));
    QAbstractItemModel *model = channels->model();
    int row = -1;
    E2E_CHECK(waitUntil(
                  [&] {
                      for (int r = 0; r < model->rowCount() && row < 0; ++r) {
                          const QStringList cells = rowText(model, r).split(QLatin1Char('|'));
                          if (cells.contains(remId) && cells.contains(QStringLiteral("A")))
                              row = r;
                      }
                      return row >= 0;
                  },
                  kStepMs),
              amplifier + QStringLiteral("not in the dock's channels:\n") + headerText(model) + QLatin1Char('\n') + tableText(model));
    const QModelIndex cell = model->index(row, 0);
    channels->scrollTo(cell);
    QTest::mouseClick(channels->viewport(), Qt::LeftButton, {}, channels->visualRect(cell).center());
    QAbstractButton *add = dock->tabBar()->addButton();
    E2E_CHECK(waitUntil([add] { return add->isVisible() && add->isEnabled(); }, kStepMs), QStringLiteral("Add to view stays disabled"));
    const QString chosen = rowText(model, row);
    QSet<AGraphicsChannel *> before;
    for (AGraphicsChannel *strip : stripsOf(window()))
        before.insert(strip);
    QTest::mouseClick(add, Qt::LeftButton);
    AGraphicsChannel *strip = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      for (AGraphicsChannel *candidate : stripsOf(window()))
                          strip = before.contains(candidate) ? strip : candidate;
                      return strip != nullptr && strip->sceneBoundingRect().width() > 10;
                  },
                  kStepMs),
              amplifier + QStringLiteral("no strip came for ") + chosen);
    const quint64 stripId = strip->uniqueId();
    auto stripNow = [&] {
        strip = nullptr;
        for (AGraphicsChannel *candidate : stripsOf(window()))
            strip = candidate->uniqueId() == stripId ? candidate : strip;
        return strip;
    };
    // The strip comes bound to the channel chosen in the list.
    E2E_CHECK(waitUntil([&] { return stripNow() && !strip->functionKey().isEmpty(); }, kStepMs),
              amplifier + QStringLiteral("the strip comes without its channel"));
    picture(QStringLiteral("strip-bound-%1").arg(remId));

    // Tuning mode: the strip's details button opens the channel's window.
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    E2E_CHECK(stripNow() && (view = viewOf(window(), strip)) != nullptr, QStringLiteral("the strip is on no view"));
    auto *viewName = view->findChild<P7742::GUI::Views::CViewHeaderNameEdit *>();
    E2E_CHECK(viewName && activateView(viewName->text()), QStringLiteral("no tab of the strip's view"));
    E2E_CHECK(waitUntil([&] { return shownRemoteView(window()) == view; }, kStepMs), QStringLiteral("the strip's view is not shown"));
    CControlData *details = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      details = stripNow() ? strip->subItem(AGraphicsChannel::SI_Details) : nullptr;
                      return details && details->graphicsItem()->isVisible() && details->graphicsItem()->isEnabled();
                  },
                  kStepMs),
              amplifier + QStringLiteral("no details button on the strip"));
    const QSet<ADetailsWidget *> shown = shownDetailsWindows(window());
    QGraphicsView *canvas = view->canvas();
    canvas->ensureVisible(details->graphicsItem());
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(details->graphicsItem()->sceneBoundingRect().center()));
    ADetailsWidget *channelWindow = newDetailsWindow(window(), shown);
    if (!channelWindow)
        picture(QStringLiteral("details-button-fault"));
    E2E_CHECK(channelWindow, amplifier + QStringLiteral("the details button opens no window (%1 in the manager, button at %2,%3 in %4x%5, its keys %6)")
                                             .arg(window()->detailsWidgetManager()->list().size())
                                             .arg(canvas->mapFromScene(details->graphicsItem()->sceneBoundingRect().center()).x())
                                             .arg(canvas->mapFromScene(details->graphicsItem()->sceneBoundingRect().center()).y())
                                             .arg(canvas->viewport()->width()).arg(canvas->viewport()->height())
                                             .arg(details->functionKeys().join(QLatin1Char(',')) + QStringLiteral(" strip ") + strip->functionKey()));
    ADetailsPage *general = pageShown(channelWindow, P7742::GUI::CDVP_General);
    E2E_CHECK(general, amplifier + QStringLiteral("no General page in the channel window"));

    // Level dragged, mute and delay switch clicked, delay stepped with the keyboard.
    QString seen = digitalStepped(general, sim, amp, QStringLiteral("Config_PotiLevel"), 1, 0);
    if (!seen.isEmpty())
        picture(QStringLiteral("channel-window-fault"), channelWindow);
    E2E_CHECK(seen.isEmpty(), amplifier + seen);
    for (const char *property : { "Config_Mute", "Config_DelayOn" }) {
        seen = switchClicked(general, sim, amp, QLatin1String(property), 1);
        E2E_CHECK(seen.isEmpty(), amplifier + seen);
    }
    seen = digitalStepped(general, sim, amp, QStringLiteral("ChStatus_MsDelay"), 1, 0);
    E2E_CHECK(seen.isEmpty(), amplifier + seen);
    picture(QStringLiteral("channel-window-%1").arg(remId), channelWindow);
    // A write the CAN amplifier refuses: the field shows what it still holds, the window says why.
    if (!kRig[rigRow].oca) {
        seen = refusedStepped(channelWindow, general, sim, amp, QStringLiteral("ChStatus_MsDelay"), 1);
        picture(QStringLiteral("channel-window-refused-%1").arg(remId), channelWindow);
        E2E_CHECK(seen.isEmpty(), amplifier + seen);
    }

    // The frequency generator's frequency and level, stepped with the keyboard on their page.
    ADetailsPage *generator = pageShown(channelWindow, P7742::GUI::CDVP_FrequencyGenerator);
    E2E_CHECK(generator, amplifier + QStringLiteral("no frequency generator page in the channel window"));
    for (const char *property : { "Config_FreqGenFreq", "Config_FreqGenLevel" }) {
        seen = digitalStepped(generator, sim, amp, QLatin1String(property), 1, 0);
        if (!seen.isEmpty())
            picture(QStringLiteral("generator-page-fault"), channelWindow);
        E2E_CHECK(seen.isEmpty(), amplifier + seen);
    }
    E2E_CHECK(pageShown(channelWindow, P7742::GUI::CDVP_General) == general, amplifier + QStringLiteral("the General page does not come back"));

    // The channel window's device button opens the amplifier's window.
    const QSet<ADetailsWidget *> withChannel = shownDetailsWindows(window());
    CControlData *deviceButton = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      deviceButton = nullptr;
                      for (CControlData *item : general->remoteScene()->itemList().items()) {
                          for (const QString &candidate : item->functionKeys())
                              deviceButton = candidate.contains(QLatin1String("ShowDeviceDetails")) ? item : deviceButton;
                      }
                      return deviceButton && deviceButton->graphicsItem()->isVisible();
                  },
                  kStepMs),
              amplifier + QStringLiteral("no device button in the channel window"));
    QTest::mouseClick(general->viewport(), Qt::LeftButton, {}, centreOf(general, deviceButton));
    ADetailsWidget *deviceWindow = newDetailsWindow(window(), withChannel);
    E2E_CHECK(deviceWindow, amplifier + QStringLiteral("the device button opens no window"));
    if (kRig[rigRow].oca) {
        ADetailsPage *gain = pageShown(deviceWindow, P7742::GUI::DDVP_InputGain);
        E2E_CHECK(gain, amplifier + QStringLiteral("no Input gain page"));
        seen = digitalStepped(gain, sim, amp, QStringLiteral("Input_Analog_Gain"), 0, 1);
        E2E_CHECK(seen.isEmpty(), amplifier + seen);
        picture(QStringLiteral("device-window-%1").arg(remId), deviceWindow);
    } else {
        ADetailsPage *devicePage = pageShown(deviceWindow, P7742::GUI::DDVP_General);
        E2E_CHECK(devicePage, amplifier + QStringLiteral("no General page in the device window"));
        // The input mode the page shows is the one the Amplifiers list shows and the
        // amplifier holds.
        QString key;
        CControlData *radio = readControl(devicePage, QStringLiteral("Settings_InputMode"), 0, 0, &key);
        E2E_CHECK(radio, amplifier + QStringLiteral("no input mode on the General page"));
        picture(QStringLiteral("device-window-%1").arg(remId), deviceWindow);
        const QString onPage = inputModeText(radio->remoteValue(key).toInt());
        const QString held = simulatorValue(rigRow, 0, QStringLiteral("Settings_InputMode"));
        E2E_CHECK(onPage == inputModeText(held.toInt()),
                  amplifier + QStringLiteral("the page shows the input mode %1, the amplifier holds %2").arg(onPage, held));
        E2E_CHECK(selectAmplifier(rigRow, 0), amplifier + QStringLiteral("not in the Amplifiers list"));
        const QString listed = columnShown(window()->findChild<P7742::GUI::Views::CDeviceManagerView *>(), QStringLiteral("Input mode"),
                                           { { QLatin1String(kRig[rigRow].model) + QLatin1Char('|') + remId, onPage } }, kStepMs);
        E2E_CHECK(listed.isEmpty(), amplifier + QStringLiteral("the page shows the input mode %1; ").arg(onPage) + listed);
    }
    channelWindow->close();
    deviceWindow->close();
    E2E_CHECK(waitUntil([&] { return shownDetailsWindows(window()) == shown; }, kStepMs), amplifier + QStringLiteral("the windows stay open"));

    // The strip goes again (Configuration mode, selected by a click, the Delete key): the view
    // is as the session made it.
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    E2E_CHECK(activateView(viewName->text()), QStringLiteral("no tab of the strip's view"));
    E2E_CHECK(waitUntil([&] { return stripNow() && viewOf(window(), strip) == view && view->isVisible(); }, kStepMs),
              QStringLiteral("the strip's view is not shown"));
    canvas = view->canvas();
    canvas->ensureVisible(strip);
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(strip->sceneBoundingRect().topLeft() + QPointF(4, 3)));
    E2E_CHECK(waitUntil([&] { return stripNow() && strip->isSelected(); }, kStepMs), amplifier + QStringLiteral("the strip is not selected by a click"));
    QApplication::setActiveWindow(window());
    QTest::keyClick(canvas->viewport(), Qt::Key_Delete);
    E2E_CHECK(waitUntil([&] { return stripNow() == nullptr; }, kStepMs), amplifier + QStringLiteral("the strip stays on the view"));
    return QString();
}

} // namespace e2e

// --- The input mode after a reopen, a refused write ---------------------------------------------

namespace e2e {

namespace {

using P7742::GUI::DetailsViews::ADetailsPage;
using quorvel::Gui::Graphics::Items::CControlData;

// The amplifiers whose input mode is switched, each with the property its General page shows.
struct InputModeRow
{
    int rigRow;
    const char *property;
};
const InputModeRow kInputModeRows[] = { { 2, "Settings_InputMode" }, { 0, "Settings_InputModes" } };

// The visible details page under root that shows the property of that channel, or null.
ADetailsPage *pageWith(QWidget *root, const QString &property, int channel)
{
    for (auto *page : root->findChildren<ADetailsPage *>()) {
        if (!page->isVisible() || page->remoteScene() == nullptr)
            continue;
        for (CControlData *item : page->remoteScene()->itemList().items()) {
            for (const QString &key : item->functionKeys()) {
                if (key.section(QLatin1Char('/'), 2, 2) == property && key.section(QLatin1Char('/'), 1, 1).toInt() == channel)
                    return page;
            }
        }
    }
    return nullptr;
}

} // namespace

QString E2eDriver::inputModeAfterReopen()
{
    using P7742::GUI::Views::CDetailsArea;
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    // The input mode's control on the amplifier's General details page, once read.
    const auto modeOnPage = [this](const InputModeRow &row, ADetailsPage **page, QString *key) -> CControlData * {
        auto *details = window()->findChild<CDetailsArea *>();
        if (!selectAmplifier(row.rigRow, 0) || details == nullptr || !clickTab(details, QStringLiteral("General")))
            return nullptr;
        const QString property = QLatin1String(row.property);
        if (!waitUntil([&] { return (*page = pageWith(details, property, 0)) != nullptr; }, kStepMs))
            return nullptr;
        return readControl(*page, property, 0, 0, key);
    };
    const auto amplifier = [](const InputModeRow &row) {
        return QStringLiteral("%1 %2: ").arg(QLatin1String(kRig[row.rigRow].model), rigRemId(row.rigRow, 0));
    };
    QMap<QString, QString> dig;
    for (const InputModeRow &row : kInputModeRows) {
        ADetailsPage *page = nullptr;
        QString key;
        CControlData *mode = modeOnPage(row, &page, &key);
        E2E_CHECK(mode, amplifier(row) + QStringLiteral("no input mode read on the General page"));
        E2E_CHECK(chooseValue(mode, 2), amplifier(row) + QStringLiteral("no choice \"Dig\" on the page"));
        QString held;
        E2E_CHECK(waitUntil([&] { return (held = simulatorValue(row.rigRow, 0, QLatin1String(row.property))) == QLatin1String("2"); }, kStepMs),
                  amplifier(row) + QStringLiteral("the page chose Dig, the amplifier holds %1 %2").arg(QLatin1String(row.property), held));
        picture(QStringLiteral("input-mode-dig-%1").arg(QString::fromLatin1(kRig[row.rigRow].model).toLower()));
        dig.insert(QLatin1String(kRig[row.rigRow].model) + QLatin1Char('|') + rigRemId(row.rigRow, 0), QStringLiteral("Dig"));
    }

    // Saved, Offline, opened again from the file.
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    QString seen = saveProjectTo(stepsProjectPath());
    E2E_CHECK(seen.isEmpty(), seen);
    seen = goOffline();
    E2E_CHECK(seen.isEmpty(), seen);
    // Whatever going Offline marked, the file holds the switched modes.
    if (window()->isWindowModified()) {
        seen = saveProjectTo(stepsProjectPath());
        E2E_CHECK(seen.isEmpty(), seen);
    }
    seen = openByMenu(stepsProjectPath());
    E2E_CHECK(seen.isEmpty(), seen);
    E2E_CHECK(activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)), QStringLiteral("no device manager tab"));
    auto *devices = window()->findChild<P7742::GUI::Views::CDeviceManagerView *>();
    E2E_CHECK(devices && clickTab(devices, QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));
    seen = columnShown(devices, QStringLiteral("Input mode"), dig, kStepMs);
    E2E_CHECK(seen.isEmpty(), QStringLiteral("offline after the reopen: ") + seen);
    picture(QStringLiteral("input-mode-reopened-offline"));

    // Online: once connected, the list's cell, the page and the amplifier agree.
    seen = goOnline();
    E2E_CHECK(seen.isEmpty(), seen);
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    for (const InputModeRow &row : kInputModeRows) {
        E2E_CHECK(waitUntil([&] { return connectionShown(row.rigRow, 0) == QLatin1String("connected"); }, kFoundMs),
                  amplifier(row) + QStringLiteral("shown %1 after the reopen").arg(connectionShown(row.rigRow, 0)));
        ADetailsPage *page = nullptr;
        QString key;
        CControlData *mode = modeOnPage(row, &page, &key);
        E2E_CHECK(mode, amplifier(row) + QStringLiteral("no input mode read on the General page after the reopen"));
        const QString model = QLatin1String(kRig[row.rigRow].model);
        QString onPage;
        QString held;
        const bool agree = waitUntil(
            [&] {
                onPage = shownChoice(mode, key);
                held = inputModeText(simulatorValue(row.rigRow, 0, QLatin1String(row.property)).toInt());
                return onPage == held;
            },
            kStepMs);
        E2E_CHECK(agree, amplifier(row) + QStringLiteral("the page shows %1, the amplifier holds %2").arg(onPage, held));
        E2E_CHECK(held == QLatin1String("Dig"), amplifier(row) + QStringLiteral("the amplifier holds %1 after the reopen").arg(held));
        seen = columnShown(devices, QStringLiteral("Input mode"), { { model + QLatin1Char('|') + rigRemId(row.rigRow, 0), onPage } }, kStepMs);
        E2E_CHECK(seen.isEmpty(), amplifier(row) + QStringLiteral("the page shows %1 after the reopen; ").arg(onPage) + seen);
    }
    picture(QStringLiteral("input-mode-reopened-online"));
    E2E_CHECK(chooseMode(P7742::AOM_Edit).isEmpty(), QStringLiteral("no Configuration mode"));
    return QString();
}

} // namespace e2e
