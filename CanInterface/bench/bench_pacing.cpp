// Interface list -> wrapper -> loopback plug-in over the virtual bus: frames per second per
// interface with fixed, capped automatic and no pacing, and the shares of three interfaces,
// beside what pacing allows and what a 100 kbit/s bus can carry. Sending is driven like the
// CAN device layer's dispatch: every millisecond up to 10 send passes.
#include "CCanInterfaceEx.h"
#include "CCanInterfaceList.h"
#include "CInterfaceModule.h"
#include "VirtualCanBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvel::Carnit;
using quorvel::Testing::VirtualCanBus;

namespace {

const QString kLoop = QStringLiteral("InterfaceLoopbackPlugin");
constexpr int kSeconds = 3;

void addLoop(CCanInterfaceList &list, CInterfaceModule &module, int n)
{
    std::unique_ptr<CCanInterface> ifc(
        module.createInterface(kLoop, CInterfaceModule::CreateByPluginName, QString()));
    CCommonInfo info;
    info.setUniqueName(QStringLiteral("bench-%1").arg(n));
    info.setPluginName(kLoop);
    info.setPort(CCommonInfo::buildComPortStr(QStringLiteral("bench-bus-%1").arg(n)));
    ifc->setCommonInfo(info);
    CCanInterfaceEx wrapper(ifc.get());
    wrapper.setChannel(IfcChannel(n));
    list.add(wrapper);
}

void keepQueued(CCanInterfaceList &list, int interfaces)
{
    for (int ch = 1; ch <= interfaces; ++ch) {
        while (list.txCount(IfcChannel(ch)) < 64) {
            static quint16 next = 0;
            CCanTxMessage m(0, MsgPriorityNormal, MsgQueueBehind, 0, 0, false);
            m.canId = quint16(0x400 | (next++ & 0x3F));
            const quint8 bytes[8] = {0x10, 1, 2, 3, 4, 5, 6, 7};
            m.setData(0, 8, bytes);
            TxState s;
            list.txPush(IfcChannel(ch), m, s);
        }
    }
}

void run(const char *name, int interfaces, const CCanInterfaceParams &params,
         CInterfaceModule &module)
{
    CCanInterfaceList list(false);
    for (int n = 1; n <= interfaces; ++n)
        addLoop(list, module, n);
    // Through fixed mode first: a change within automatic mode keeps the current counts.
    CCanInterfaceParams start = params;
    start.txMode = CCanInterfaceParams::TxFixed;
    list.setParams(IfcChannel(255), start);
    list.setParams(IfcChannel(255), params);
    list.open(IfcChannel(255));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSeconds * 1000) {
        keepQueued(list, interfaces);
        for (int pass = 0; pass < 10; ++pass) {
            TxState s;
            IfcChannel ch;
            list.txSend(s, ch);
        }
        QCoreApplication::processEvents();
        QThread::usleep(1000);
    }
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("%-34s", name);
    for (int ch = 1; ch <= interfaces; ++ch) {
        unsigned long long sent = 0, received = 0;
        list.messageCount(IfcChannel(ch), sent, received);
        CCanInterfaceParams now;
        list.params(IfcChannel(ch), now);
        std::printf("  ch%d %6.0f/s (%u per %u ms)", ch, sent / seconds, now.maxFramesPerWindow,
                    now.windowMs);
    }
    std::printf("\n");
    list.close(IfcChannel(255), CloseForced);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CInterfaceModule module;
    const QString plugin =
        QFileInfo(QStringLiteral(CARNIT_TEST_PLUGIN_DIR "/libcanloop.so")).canonicalFilePath();
    if (module.loadPlugin(plugin, CInterfaceModule::SelectByFileName) != 0) {
        std::fprintf(stderr, "cannot load the loopback plug-in %s\n", qPrintable(plugin));
        return 1;
    }
    const CCanInterfaceParams fixed(CanMaster0, 100, CCanInterfaceParams::TxFixed, 5, 31);
    const CCanInterfaceParams capped(CanMaster0, 100, CCanInterfaceParams::TxAuto, 14, 31);
    const CCanInterfaceParams none(CanMaster0, 100, CCanInterfaceParams::TxFixed, 1000000, 1000);

    std::printf("pacing allows %.0f/s at 5 per 31 ms, %.0f/s at 14 per 31 ms; a 100 kbit/s bus "
                "carries about 900 eight-byte frames/s\n", 5000.0 / 31, 14000.0 / 31);
    run("fixed 5/31 ms, one interface", 1, fixed, module);
    run("automatic (capped at 14), one", 1, capped, module);
    run("no pacing (dispatch-bound), one", 1, none, module);
    run("fixed 5/31 ms, three interfaces", 3, fixed, module);
    run("no pacing, three interfaces", 3, none, module);
    VirtualCanBus::resetAll();
    return 0;
}
