#include "HavrelFixture.h"

#include "CCanLib.h"
#include "SimulatedCanAmp.h"
#include "VirtualClock.h"
#include "dataTypes/CRemIdTally.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <thread>

using quorvel::RemLib::CanLib::CCanRemote;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace HavrelFixture {

namespace {
QString installedPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
}

bool copyFixture(const QString &to)
{
    QFile::remove(to);
    if (!QFile::copy(QStringLiteral(HAVREL_FIXTURE_DB), to))
        return false;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}
} // namespace

quorvel::RemLib::RemoteDriver::CDeviceProperty prop(quint16 device, int channel,
                                                        const QString &name, quint16 record)
{
    quorvel::RemLib::RemoteDriver::CDeviceProperty p;
    p.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(device, channel, name, record));
    return p;
}

void releaseTakes(quorvel::RemLib::ARemoteModule &module, quint16 device,
                  const quorvel::RemLib::ARemoteModule::PropertyTakeList &takes, int rounds)
{
    using quorvel::RemLib::ARemoteModule;
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> monitors;
    ARemoteModule::PropertyPollList polls;
    for (const ARemoteModule::CPropertyTake &take : takes) {
        for (int n = 0; n < rounds * take.monitors; ++n)
            monitors << prop(device, take.key.channelNumber(), take.key.propertyName());
        for (int n = 0; n < take.polls; ++n)
            polls << qMakePair(take.key, take.speaker);
    }
    module.setDevicePropertiesPolling(ARemoteModule::PM_Off, polls);
    module.monitorDeviceProperties(false, monitors);
}

quorvel::RemLib::CRemoteInterface loopInterface(const QString &name, const QString &bus)
{
    quorvel::RemLib::CRemoteInterface info;
    info.type = QStringLiteral("Loop");
    info.name = name;
    info.portId = quorvel::RemLib::CRemoteInterface::buildComPortStr(bus);
    return info;
}

bool runVirtual(quorvel::Testing::VirtualClock &clock,
                const QList<quorvel::Testing::SimulatedCanAmp *> &amps, int steps,
                const std::function<bool()> &done)
{
    for (int i = 0; i < steps; ++i) {
        clock.advance(1);
        for (quorvel::Testing::SimulatedCanAmp *amp : amps)
            amp->pump();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (done())
            return true;
    }
    return false;
}

QString tallyDifference(const quorvel::CoreLib::Tools::CRemIdTally &tally,
                        const QList<quint16> &remIds)
{
    QHash<quint16, int> listed;
    for (const quint16 remId : remIds)
        ++listed[remId];
    const int shared = int(std::count_if(listed.cbegin(), listed.cend(), [](int n) { return n >= 2; }));
    const QHash<quint16, int> tallied = tally.counts();
    if (tallied == listed && tally.sharedCount() == shared)
        return QString();
    const auto text = [](const QHash<quint16, int> &counts) {
        QStringList out;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            out << QStringLiteral("%1x%2").arg(it.key()).arg(it.value());
        out.sort();
        return out.join(QLatin1Char(' '));
    };
    return QStringLiteral("tallied [%1] shared %2, listed [%3] shared %4")
        .arg(text(tallied)).arg(tally.sharedCount()).arg(text(listed)).arg(shared);
}

QString foundRemIdsDifference(const quorvel::CoreLib::Tools::CRemIdTally &tally,
                              const quorvel::RemLib::ARemoteModule &module,
                              const QList<quint16> &expected)
{
    QList<quint16> counted = module.foundRemIds();
    if (counted != module.ARemoteModule::foundRemIds())
        return QStringLiteral("the module's list differs from the walk of its devices");
    const QString difference = tallyDifference(tally, counted);
    if (!difference.isEmpty())
        return difference;
    std::sort(counted.begin(), counted.end());
    return counted == expected ? QString() : QStringLiteral("listed other RemIds");
}

QString runTallySteps(const quorvel::CoreLib::Tools::CRemIdTally &tally,
                      const quorvel::RemLib::ARemoteModule &module, const QList<TallyStep> &steps)
{
    for (const TallyStep &step : steps) {
        step.change();
        const QString difference = foundRemIdsDifference(tally, module, step.counted);
        if (!difference.isEmpty())
            return QStringLiteral("%1: %2").arg(QLatin1String(step.what), difference);
    }
    return QString();
}

QString emptyPluginFolder()
{
    return QStringLiteral(HAVREL_EMPTY_PLUGIN_DIR);
}

QString loopPluginFolder()
{
    return QStringLiteral(HAVREL_LOOP_PLUGIN_DIR);
}

Driver::Driver()
{
    if (!dir.isValid() || !copyFixture(installedPath()))
        return;
    const QString copy = dir.filePath(QStringLiteral("qvRemLib.db3"));
    if (!copyFixture(copy))
        return;
    driver = std::make_unique<CRemoteDriver>();
    ok = driver->reOpenDatabase(copy) == 0;
    driver->setDeviceAccessLevel(1);
}

Driver::~Driver()
{
    driver.reset();
    QFile::remove(installedPath());
}

Module::Module(bool loopback)
{
    if (!ok)
        return;
    remote = std::make_unique<CCanRemote>(driver.get(),
                                          loopback ? loopPluginFolder() : emptyPluginFolder());
}

Module::~Module()
{
    remote.reset();
}

int Module::callerLockDepth() const
{
    quorvel::RemLib::CanLib::CCanLib *lib = remote->canLib();
    quorvel::RemLib::CanLib::CCanLib::CLocker probe(lib);
    return lib->lockDepth() - 1;
}

} // namespace HavrelFixture
