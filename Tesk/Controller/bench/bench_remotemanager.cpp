// The remote manager on the real data model: 1,000 channel items and 200 group items over 64
// channels (16 amplifiers of four channels). Measured in one run: device-property changes per
// second through the controller's property road with the manager and with its slot empty,
// with the value writes per change and the state writes per second (the coalescing timers
// running on scaled waits); the lock status of every item with 200 EQ items among
// 2,000; the validation of every group item at N and 2N group items. Reference: one value
// write per change, one state write per item every 1 to 2 s. Not pass/fail.
// Usage: tesk-remote-manager-bench [--changes N]   (default 5000)
#include "BenchDriver.h"
#include "RemoteItemsRig.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "DataModel/remoteControl.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CRemoteManagerTables.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <memory>

using namespace P7742;
using namespace P7742::Controller;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;

namespace {

const QString kLevel = QStringLiteral("Config_PotiLevel");
constexpr int kDevices = 16;
constexpr int kChannels = 4;

struct Project
{
    std::unique_ptr<RemoteItemsRig> rig;
    QList<quint64> groups;
};

// Groups of four channels each (one per amplifier), items spread over channels and groups.
Project build(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int directItems, int groupItems, int eqItems,
              bool withManager)
{
    Project p;
    p.rig = std::make_unique<RemoteItemsRig>(driver, kDevices, DeviceRig::kTovan, withManager);
    RemoteItemsRig &rig = *p.rig;
    for (int d = 0; d < kDevices; ++d) {
        const quint64 group = rig.addGroup(rig.root, QStringLiteral("G%1").arg(d));
        for (int ch = 1; ch <= kChannels; ++ch)
            rig.addChannelNode(group, rig.devices.at(d), ch);
        p.groups << group;
    }
    if (!withManager)
        return p;
    for (int i = 0; i < directItems; ++i) {
        const int channel = i % (kDevices * kChannels);
        const CDevicePropertyKey key(rig.devices.at(channel / kChannels), channel % kChannels + 1, kLevel);
        rig.addItem(quorvel::Gui::RCT_Fader, quorvel::Gui::TT_DirectAccess, key, rig.viewInUse);
    }
    for (int i = 0; i < groupItems; ++i)
        rig.addItem(quorvel::Gui::RCT_Fader, quorvel::Gui::TT_Group,
                    CGroupPropertyKey(p.groups.at(i % p.groups.size()), kLevel, 0), rig.viewInUse);
    for (int i = 0; i < eqItems; ++i) {
        const bool onGroup = i % 2 == 0;
        const quint16 device = rig.devices.at(i % kDevices);
        if (onGroup)
            rig.addItem(quorvel::Gui::RCT_Eq, quorvel::Gui::TT_Group,
                        CGroupPropertyKey(p.groups.at(i % p.groups.size()), QStringLiteral("X_Eq1AB"), 0), rig.viewInUse);
        else
            rig.addItem(quorvel::Gui::RCT_Eq, quorvel::Gui::TT_DirectAccess,
                        CDevicePropertyKey(device, i % kChannels + 1, QStringLiteral("X_Eq1")), rig.viewInUse);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return p;
}

// The item record writes the facade heard whose members include the bit.
int writesWith(RemoteItemsRig &rig, quint64 bit)
{
    const QString head = QStringLiteral("gui:dataChanged 11 ");
    int n = 0;
    for (const QString &line : rig.gui().lines(head)) {
        const int hex = line.lastIndexOf(QLatin1String(" 0x"));
        n += (hex > 0 && (line.mid(hex + 3).toULongLong(nullptr, 16) & bit)) ? 1 : 0;
    }
    return n;
}

// Changes per second and item writes per change. The event loop runs between changes, so the
// coalescing timers fire; their waits are scaled by kTimingScale (1 to 2 s become 10 to 20 ms),
// and the state writes per second are given as measured and at the real waits.
constexpr double kTimingScale = 0.01;

void changes(const char *what, Project &p, int count)
{
    RemoteItemsRig &rig = *p.rig;
    RemoteTables::Timing &timing = RemoteTables::timing();
    const double oldScale = timing.scale;
    timing.scale = kTimingScale;
    rig.gui().log.clear();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const int channel = i % (kDevices * kChannels);
        quorvel::RemLib::RemoteDriver::CDeviceProperty property;
        property.setKey(CDevicePropertyKey(rig.devices.at(channel / kChannels), channel % kChannels + 1, kLevel));
        property.setValue(-double(i % 50));
        rig.controller().processDevicePropertyChanged(property, true);
        QCoreApplication::processEvents();
    }
    // The refreshes still pending run within one longest wait.
    QElapsedTimer tail;
    tail.start();
    const int longest = int((timing.coalesceBaseMs + timing.coalesceSpreadMs) * kTimingScale) + 5;
    while (tail.elapsed() < longest)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, longest);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    timing.scale = oldScale;
    const int values = writesWith(rig, DataModel::VM_Value);
    const int states = writesWith(rig, DataModel::VM_Status);
    std::printf("%-34s %10.0f changes/s  %6.2f value writes/change  %8.1f state writes/s (%6.1f at the real waits)\n",
                what, count / seconds, double(values) / count, states / seconds, states / seconds * kTimingScale);
}

double timedMs(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = 5000;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--changes"));
    if (at > 0 && at + 1 < args.size())
        count = std::max(1, args.at(at + 1).toInt());
    const std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver =
        BenchDriver::shipping(QStringLiteral(SHIPPING_DB));
    if (!driver) {
        std::fprintf(stderr, "no driver database\n");
        return 1;
    }
    {
        Project with = build(driver.get(), 1000, 200, 0, true);
        changes("with the remote manager", with, count);
    }
    {
        Project without = build(driver.get(), 0, 0, 0, false);
        changes("remote manager detached", without, count);
    }
    for (int scale : { 1, 2 }) {
        Project p = build(driver.get(), 1800 * scale, 0, 200 * scale, true);
        const double lock = timedMs([&] { p.rig->remote().updateLockStatus(0); });
        std::printf("updateLockStatus(0), %5d items %4d EQ  %10.2f ms\n", 2000 * scale, 200 * scale, lock);
    }
    for (int scale : { 1, 2 }) {
        Project p = build(driver.get(), 0, 200 * scale, 0, true);
        const double validate = timedMs([&] { p.rig->remote().onValidateRemoteItemsGroup(0); });
        std::printf("onValidateRemoteItemsGroup(0), %4d group items  %10.2f ms\n", 200 * scale, validate);
    }
    return 0;
}
