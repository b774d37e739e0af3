// The Ethernet-to-CAN box page's full load (device information, LAN and CAN pages) against a
// fake box on loopback, not pass/fail, beside the floor of three bare QTcpSocket request and
// reply exchanges with the same server in the same run.
// Usage: tesk-interfacetabs-bench [--rounds N]   (default 20)
#include "GuiFixture.h"
#include "HttpFixtureServer.h"
#include "OstraFixturePages.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "DataModel/commonData.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOstraTab.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOstraWdgt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

using P7742::GUI::Views::Tabs::InterfacesTabs::CInterfacesPropertiesOstraTab;
using P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra::CInterfacesPropertiesOstraWdgt;

namespace {

// One GET of the path on a fresh connection, read to "</html>" (the server answers on this
// thread: the wait is an event loop); false after 2 s.
bool bareExchange(quint16 port, const QByteArray &path)
{
    QTcpSocket socket;
    QByteArray answer;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        socket.write("GET /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        answer += socket.readAll();
        if (answer.contains("</html>"))
            loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    return answer.contains("</html>");
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int rounds = GuiBenchApplication::countOption("--rounds", 20);
    GuiFixture f;
    HttpFixtureServer server;
    if (!server.start())
        return 1;
    server.setBody("/index.shtml", OstraFixturePages::devicePage());
    server.setBody("/lanpar-adv.shtml", OstraFixturePages::lanPage());
    server.setBody("/canpar-adv.shtml", OstraFixturePages::canPage());
    quorvel::RemLib::CRemoteInterface info;
    info.interfaceId = QStringLiteral("box");
    info.name = QStringLiteral("box?box-1");
    info.type = QStringLiteral("Ostra");
    info.portId = QStringLiteral("IP=127.0.0.1:10001:UDP");
    const QString id = f.controller().currentProject()->dataSet().commonData()->addInterface(info)->uniqueId().toString();
    CInterfacesPropertiesOstraTab tab;
    tab.setPort(server.serverPort());
    tab.setInterface(id, false);
    CInterfacesPropertiesOstraWdgt *widget = tab.widget();

    const auto load = [widget] {
        QEventLoop loop;
        bool ok = false;
        const auto done = QObject::connect(widget, &CInterfacesPropertiesOstraWdgt::loadFinished, &loop, [&](bool result) {
            ok = result;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(done);
        return ok;
    };
    if (!load()) // the first load, queued by the new widget
        return 1;
    QElapsedTimer clock;
    clock.start();
    int loaded = 0;
    for (int i = 0; i < rounds; ++i) {
        widget->OnReloadQueried();
        loaded += load();
    }
    const double loadMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    clock.restart();
    int bare = 0;
    for (int i = 0; i < rounds; ++i)
        for (const char *page : { "index.shtml", "lanpar-adv.shtml", "canpar-adv.shtml" })
            bare += bareExchange(server.serverPort(), page);
    const double bareMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    std::printf("box page full load: %.2f ms (%d of %d complete); three bare exchanges: %.2f ms (%d of %d)\n", loadMs,
                loaded, rounds, bareMs, bare, 3 * rounds);
    return 0;
}
