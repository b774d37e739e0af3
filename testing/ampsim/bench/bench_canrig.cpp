// Frames per second a rig of simulated CAN amplifiers answers on the virtual bus, beside the
// about 900 frames/s that a 100 kbit/s CAN bus carries. Not a test: prints figures.
//   ampsim_bench_canrig [--db <qvRemLib.db3>] [--amps <n>] [--seconds <s>]
#include "AmpModelReader.h"
#include "SimulatedCanAmp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace quorvel::Testing;
using quorvel::CoreLib::DataTypes::CRemId;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&args](const char *name, const QString &fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const QString db = option("--db", QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3"));
    const int count = option("--amps", QStringLiteral("100")).toInt();
    const double seconds = option("--seconds", QStringLiteral("2")).toDouble();

    auto model = std::make_shared<AmpModel>();
    QString error;
    QList<AmpRigMember> members;
    if (!AmpModelReader::read(db, QStringLiteral("Kelo"), *model, &error)
        || !makeRig(model->model, CRemId(1, 1), count, CRemId::RemIdMode::Can, 0, members, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::vector<std::unique_ptr<SimulatedCanAmp>> amps;
    for (const AmpRigMember &m : members) {
        amps.push_back(std::make_unique<SimulatedCanAmp>(model, m, 1));
        amps.back()->attach(QStringLiteral("bench"));
    }
    int host = VirtualCanBus::attachNode(QStringLiteral("bench"), QStringLiteral("host"));
    const quint16 temperature = quint16(790 | 1 << 13);

    struct Run
    {
        const char *what;
        std::vector<quint8> request;
    };
    const Run runs[] = {
        { "single-frame object read (ChStatus_AmpTemperature)",
          { 0x01, quint8(temperature >> 8), quint8(temperature) } },
        { "ident request", { 0x00, 0x01 } },
    };
    for (const Run &run : runs) {
        qint64 answered = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(seconds * 1000)) {
            for (const auto &amp : amps) {
                CanFrame f;
                f.id = amp->canAddress();
                f.length = quint8(run.request.size());
                std::copy(run.request.begin(), run.request.end(), f.data.begin());
                VirtualCanBus::send(host, f);
            }
            for (const auto &amp : amps) {
                amp->pump();
                amp->clearTranscript();
            }
            answered += VirtualCanBus::take(host).size();
        }
        const double perSecond = answered * 1000.0 / double(clock.elapsed());
        std::printf("%d amplifiers, %s: %.0f answers/s (%.0f times a 100 kbit/s bus of ~900 frames/s)\n",
                    count, run.what, perSecond, perSecond / 900.0);
        VirtualCanBus::resetAll();
        for (const auto &amp : amps)
            amp->attach(QStringLiteral("bench"));
        host = VirtualCanBus::attachNode(QStringLiteral("bench"), QStringLiteral("host"));
    }
    return 0;
}
