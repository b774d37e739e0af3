#pragma once
// What the online details suites share: going online over the OCA network and a simulated
// box, a device's channels present, and a details page's items found, read and operated with
// the pointer and the keyboard as a user does.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "SimProcess.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/interface.h"
#include "Graphics/Items/controlData.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/CGuiInterface.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTabWidget>

#include <initializer_list>
#include <memory>

namespace onlinePages {

constexpr int kFoundMs = 30000;
constexpr int kValueMs = 10000;
// The simulated box's address in the namespace of scripts/in-dnssd-ns.sh.
inline const QString kBoxAddress = QStringLiteral("192.0.2.2");

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using Item = quorvel::Gui::Graphics::Items::CControlData;
using Page = P7742::GUI::DetailsViews::ADetailsPage;

// Why the suite cannot run here (outside the private mDNS namespace, no oca-test-device), or
// empty.
inline QString missingRig()
{
    if (qgetenv("TESK_DNSSD_NETNS") != "1")
        return QStringLiteral("Needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
    return SimProcess::missingOcaDevice();
}

// One simulated OCA Tovan at remId, announced by DNS-SD, with serial numbers of this run's own
// from serialBase on (the daemon may still announce an earlier run's); not started.
inline std::unique_ptr<SimProcess> announcedTovan(const QString &remId, int serialBase)
{
    const QString serials = QString::number(serialBase + (QCoreApplication::applicationPid() % 100000) * 10);
    return std::make_unique<SimProcess>(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Tovan"), remId, 1, true)
            + QStringList({ QStringLiteral("--serial-base"), serials, QStringLiteral("--db"),
                            SimProcess::besideTheTest(QStringLiteral("qvRemLib.db3")),
                            QStringLiteral("--all-interfaces") }));
}

// The real controller and data model on a temporary project, with the application's own
// remote library, behind the real GUI facade (installed in the application).
inline std::unique_ptr<ControllerFixture> onlineGuiFixture()
{
    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    options.makeGui = [] { return std::make_unique<P7742::GUI::CGuiInterface>(); };
    auto fixture = std::make_unique<ControllerFixture>(options);
    P7742::CApplication::instance()->installGuiInterface(fixture->facade.get());
    return fixture;
}

// The interfaces found and opened (the OCA network's always, the box's when asked), then the
// application online; the reason when not.
inline QString goOnline(P7742::Controller::AController *c, bool box)
{
    using P7742::DataModel::CInterfaceRecord;
    QString oca;
    QString boxId;
    c->onScanInterfaces();
    const bool found = waitUntil(
        [&] {
            oca = interfaceRecord(c, [](const CInterfaceRecord::Info &info) {
                return info.name == QLatin1String("OCA") || info.type == QLatin1String("OCA");
            });
            if (box)
                boxId = interfaceRecord(c, [](const CInterfaceRecord::Info &info) {
                    return info.portId.startsWith(QStringLiteral("IP=") + kBoxAddress);
                });
            return !oca.isEmpty() && (!box || !boxId.isEmpty());
        },
        kFoundMs);
    if (!found)
        return oca.isEmpty() ? QStringLiteral("no OCA interface") : QStringLiteral("no box interface");
    c->onRequestInterfaceOpenChange(oca, true);
    if (box)
        c->onRequestInterfaceOpenChange(boxId, true);
    if (!waitUntil([&] { return c->checkForValidInterface() == 0; }, kValueMs))
        return QStringLiteral("no usable interface");
    c->onRequestAppOnlineModeChange(P7742::AOOM_Online);
    if (P7742::appOnlineMode == P7742::AOOM_Online)
        return QString();
    // What the remote library says of the OCA network's open, asked once more for the message.
    QString text;
    const int opened = c->remLib() ? c->remLib()->openInterface(QStringLiteral("OCA"), &text) : -1;
    return QStringLiteral("not online (the OCA interface's open asked again: %1, \"%2\")").arg(opened).arg(text);
}

// The device's channel count once every channel record is there; -1 before.
inline int channelCount(P7742::Controller::AController *c, quint16 id);

// Offline, the facade uninstalled and the fixture gone, then the simulators ended (null ones
// skipped); false when one did not end cleanly.
inline bool endOnline(std::unique_ptr<ControllerFixture> &fixture, std::initializer_list<SimProcess *> simulators)
{
    if (fixture) {
        P7742::CApplication::instance()->installGuiInterface(nullptr);
        fixture->controller->onRequestAppOnlineModeChange(P7742::AOOM_Offline);
    }
    fixture.reset();
    bool ended = true;
    for (SimProcess *sim : simulators)
        ended = (sim == nullptr || sim->stop()) && ended;
    return ended;
}

// A simulated Tovan announced at remId (1.number) and the real controller behind the GUI
// facade online with it, its four channels found: start() gives the reason when not; the
// destructor's stop() ends both.
struct OnlineTovan
{
    QString start(quint8 number, int serialBase)
    {
        amp = announcedTovan(QStringLiteral("1.%1").arg(number, 2, 10, QLatin1Char('0')), serialBase);
        if (!amp->start())
            return amp->description();
        fixture = onlineGuiFixture();
        P7742::Controller::AController *c = fixture->controller.get();
        const QString online = goOnline(c, false);
        if (!online.isEmpty())
            return online;
        const bool found = waitUntil(
            [&] {
                device = c->deviceManager()->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, number));
                return channelCount(c, device) == 4;
            },
            kFoundMs);
        return found ? QString() : QStringLiteral("the Tovan at 1.%1 was not found with its four channels").arg(number);
    }
    // Offline, the facade uninstalled, the amplifier ended; false when it did not end cleanly.
    bool stop()
    {
        const bool ended = endOnline(fixture, { amp.get() });
        amp.reset();
        return ended;
    }

    std::unique_ptr<SimProcess> amp;
    std::unique_ptr<ControllerFixture> fixture;
    quint16 device = 0;
};

// The device's channel count once every channel record is there; -1 before.
inline int channelCount(P7742::Controller::AController *c, quint16 id)
{
    P7742::DataModel::CDeviceRecord device(P7742::DataModel::CDeviceRecord::M_ChannelCount);
    device.setDeviceId(id);
    if (id == 0 || !c->getRecord(&device))
        return -1;
    for (int channel = 1; channel <= device.channelCount(); ++channel) {
        P7742::DataModel::CDeviceChannelRecord record(P7742::DataModel::CDeviceChannelRecord::M_Flags);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        if (!c->getRecord(&record))
            return -1;
    }
    return device.channelCount();
}

// The page's one item bound to the key; null for none or several.
inline Item *itemOf(Page *page, const CDevicePropertyKey &key)
{
    const QList<Item *> items = page ? page->remoteScene()->itemList().itemsByKey(key.toString()) : QList<Item *>();
    return items.size() == 1 ? items.first() : nullptr;
}

// The item's centre in the view's viewport.
inline QPoint viewPoint(QGraphicsView *view, const Item *item)
{
    return view->mapFromScene(item->graphicsItem()->sceneBoundingRect().center());
}

// The page made current in its window, polished.
inline Page *currentPage(P7742::GUI::DetailsViews::ADetailsWidget *window, int pageId)
{
    auto *page = window ? qobject_cast<Page *>(window->page(pageId)) : nullptr;
    if (!page)
        return nullptr;
    window->tabWidget()->setCurrentWidget(page);
    QCoreApplication::sendPostedEvents(page, QEvent::Polish);
    return page;
}

inline bool valueRead(const Item *item)
{
    return item && !(item->state() & quorvel::Gui::SF_NotRead) && item->remoteValue(QVariant()).isValid();
}

// A mouse event at a viewport point, carrying its window and screen positions (QTest's mouse
// moves only move the cursor on this platform).
inline void sendMouse(QGraphicsView *view, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    QWidget *viewport = view->viewport();
    QMouseEvent event(type, at, viewport->mapTo(viewport->window(), at), viewport->mapToGlobal(at), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The pointer moved onto the point, no button held.
inline void hover(QGraphicsView *view, const QPoint &at)
{
    sendMouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

// A left-button drag from one viewport point to another in steps.
inline void drag(QGraphicsView *view, const QPoint &from, const QPoint &to, int steps = 8)
{
    hover(view, from);
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        sendMouse(view, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    sendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}

} // namespace onlinePages
