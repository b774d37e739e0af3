#include "AmpOcaTable.h"

#include "OcaTestPopulation.h"

#include <QSet>

#include <algorithm>

namespace AmpOcaTable {

using quorvel::Testing::AmpModel;
using quorvel::Testing::AmpObject;

namespace {
struct ClassRow
{
    const char *ocaClassId;
    const char *deviceClass;
};

// The classes the driver database names.
constexpr ClassRow ClassRows[] = {
    { "1.1.1.5", "OcaGain" },
    { "1.1.1.4", "OcaSwitch" },
    { "1.1.1.2", "OcaMute" },
    { "1.1.1.1.12", "OcaStringActuator" },
    { "1.1.1.7", "OcaDelay" },
    { "1.1.2.1.1", "OcaBooleanSensor" },
    { "1.1.2.5", "OcaTemperatureSensor" },
    { "1.1.2.2.1", "OcaAudioLevelSensor" },
    { "1.1.1.1.4", "OcaInt32Actuator" },
    { "1.1.1.1.10", "OcaFloat32Actuator" },
    { "1.1.2.1.4", "OcaInt32Sensor" },
    { "1.1.2.1.10", "OcaFloat32Sensor" },
    { "1.1.1.32768", "CqvOcaFilterLx" },
    { "1.1.1.21.32768", "CqvOcaWinkActuator" },
    { "1.1.1.32769", "CqvOcaTarvex" },
    { "1.1.2.1.12", "OcaStringSensor" },
};
} // namespace

const char *deviceClassOf(const QString &ocaClassId)
{
    for (const ClassRow &row : ClassRows) {
        if (ocaClassId == QLatin1String(row.ocaClassId))
            return row.deviceClass;
    }
    return nullptr;
}

QList<Entry> entries(const AmpModel &model)
{
    QList<Entry> out;
    QSet<quint32> taken;
    for (const AmpObject &object : model.objects) {
        const char *deviceClass = deviceClassOf(object.ocaClassId);
        if (deviceClass == nullptr)
            continue;
        const bool band = quorvel::Testing::isEqBandPart(object);
        for (int record : object.records()) {
            for (int channel : object.channels()) {
                const quint32 number = quorvel::Testing::ocaObjectNumber(object, channel, record);
                if (taken.contains(number))
                    continue;
                taken.insert(number);
                const QString name = band ? QStringLiteral("EqBand") : object.name;
                out.append({ number, deviceClass, name, channel, record, &object });
            }
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Entry &a, const Entry &b) { return a.objectNumber < b.objectNumber; });
    for (const OcaTestPopulation::Row &row : OcaTestPopulation::Rows()) {
        if (OcaTestPopulation::IsAgent(row))
            out.append({ row.objectNumber, row.deviceClass, QString::fromLatin1(row.role), 0, 0,
                         nullptr });
    }
    return out;
}

QString line(const Entry &entry)
{
    return QStringLiteral("0x%1 %2 %3 %4 %5")
        .arg(QString::number(entry.objectNumber, 16).toUpper().rightJustified(8, QLatin1Char('0')))
        .arg(QLatin1String(entry.deviceClass))
        .arg(entry.name)
        .arg(entry.channel)
        .arg(entry.record);
}

QString lineWithClassId(const Entry &entry)
{
    return line(entry) + QLatin1Char(' ') +
        (entry.object != nullptr ? entry.object->ocaClassId : QStringLiteral("-"));
}

} // namespace AmpOcaTable
