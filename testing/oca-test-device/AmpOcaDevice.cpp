#include "AmpOcaDevice.h"

#include "OcaStringSensor.h"

#include "AmpClearSettings.h"
#include "AmpEqBand.h"
#include "AmpLiveSensor.h"
#include "AmpPresets.h"
#include "AmpTextSensor.h"
#include "AmpValues.h"

#include "OcaBlock.h"
#include "OcaTestPopulation.h"

#include <QStringList>

#include <cstring>
#include <string>

using quorvel::Testing::AmpObject;

namespace {
// The population row of a driver object: its name, its range and its default within it.
OcaTestPopulation::Row rowOf(const OcaTestPopulation::Row &base, const AmpOcaTable::Entry &entry,
                             const std::string &name)
{
    OcaTestPopulation::Row row = base;
    row.objectNumber = entry.objectNumber;
    row.role = name.c_str();
    row.label = name.c_str();
    const AmpObject &object = *entry.object;
    if (object.isText()) {
        // A string's maximum is its length.
        row.value = 0;
        row.minimum = 0;
        row.maximum = object.length;
        return row;
    }
    row.minimum = object.min;
    row.maximum = object.max > object.min ? object.max : object.min;
    bool ok = false;
    const double value = object.defaultValue.toDouble(&ok);
    row.value = qBound(row.minimum, ok ? value : row.minimum, row.maximum);
    if (std::strcmp(base.deviceClass, "OcaMute") == 0)
        row.value = row.value != 0 ? 1 : 2; // muted 1, unmuted 2
    if (std::strcmp(base.deviceClass, "CqvOcaWinkActuator") == 0)
        row.value = ok ? value : 0;
    return row;
}
} // namespace

AmpOcaDevice::AmpOcaDevice(const quorvel::Testing::AmpModel &model,
                           const QMap<QString, QString> &texts)
    : m_model(model)
    , m_texts(texts)
    , m_entries(AmpOcaTable::entries(model))
{ }

AmpOcaDevice::~AmpOcaDevice()
{
    for (const auto &object : m_objects)
        OcaBlock::GetRootBlock()->RemoveObject(object->GetObjectNumber());
}

bool AmpOcaDevice::build(QStringList &failed)
{
    for (const AmpOcaTable::Entry &entry : m_entries) {
        const OcaTestPopulation::Row *base = OcaTestPopulation::Find(entry.deviceClass);
        if (base == nullptr) {
            failed << entry.name;
            continue;
        }
        const std::string name = entry.name.toStdString();
        std::unique_ptr<OcaRoot> object;
        if (std::strcmp(entry.deviceClass, "CqvOcaAmpPreset") == 0) {
            // Presets act on this device's values.
            auto presets = std::make_unique<AmpPresets>(
                entry.objectNumber, OcaString(name), [this] { return snapshot(); },
                [this](const AmpPresets::Snapshot &values) { restore(values); });
            m_presets = presets.get();
            object = std::move(presets);
        } else if (std::strcmp(entry.deviceClass, "CqvOcaClearSettings") == 0) {
            object = std::make_unique<AmpClearSettings>(
                entry.objectNumber, OcaString(name),
                [this](unsigned int clearWord) { return clear(clearWord); });
        } else if (std::strcmp(entry.deviceClass, "CqvOcaFilterLx") == 0) {
            object = makeAmpEqBand(m_model, entry.objectNumber, name);
        } else if (entry.object == nullptr) {
            object = base->make(*base);
        } else {
            const OcaTestPopulation::Row row = rowOf(*base, entry, name);
            // Every read-only number the amplifier reports can be set (by hand, or by its
            // routines); only the live ones move on their own.
            if (!entry.object->writable() && !entry.object->isText())
                object = makeLiveSensor(entry.deviceClass, row);
            if (!object && std::strcmp(entry.deviceClass, "OcaStringSensor") == 0) {
                auto text = std::make_unique<AmpTextSensor>(
                    entry.objectNumber, name, m_texts.value(entry.name).toStdString());
                if (text->SetLabel(OcaString(name)) == OCASTATUS_OK)
                    object = std::move(text);
            }
            if (!object)
                object = base->make(row);
            // A text the amplifier reports fits the driver object's length, which counts the
            // closing zero of the device coding.
            if (auto *text = dynamic_cast<OcaStringSensor *>(object.get()); text && entry.object->length > 1)
                text->SetMaxLen(entry.object->length - 1);
        }
        if (!object || !OcaBlock::GetRootBlock()->AddObject(*object)) {
            failed << entry.name;
            continue;
        }
        m_byNumber[entry.objectNumber] = object.get();
        if (auto *live = dynamic_cast<AmpLiveValue *>(object.get()); live && entry.object->isLive()
            && !quorvel::Testing::AmpRoutines::owns(entry.name))
            m_live.push_back({ &entry, live });
        m_objects.push_back(std::move(object));
    }
    // The EQ bands start at the defaults of their values (those within the band's ranges).
    restoreDefaults(
        [](const AmpObject &object, int, int) { return quorvel::Testing::isEqBandPart(object); });
    return failed.isEmpty();
}

void AmpOcaDevice::restoreDefaults(
    const std::function<bool(const AmpObject &, int channel, int record)> &matches)
{
    for (const AmpObject &object : m_model.objects) {
        const bool band = quorvel::Testing::isEqBandPart(object);
        if (!band && !object.writable())
            continue;
        for (int record : object.records()) {
            for (int channel : object.channels()) {
                if (!matches(object, channel, record))
                    continue;
                quint16 part = 0;
                if (const AmpOcaTable::Entry *entry = find(object.name, channel, record, &part))
                    setValue(*entry, object.defaultValue, part);
            }
        }
    }
}

OcaStatus AmpOcaDevice::clear(unsigned int clearWord)
{
    const unsigned int flag = clearWord & 0xFFFF;
    const int channel = int((clearWord >> 16) & 0xF);
    const int second = int(clearWord >> 20);
    switch (flag) {
    case 1: // all
    case 32: // settings
        restoreDefaults([](const AmpObject &, int, int) { return true; });
        break;
    case 2: // a channel's objects
        restoreDefaults([channel](const AmpObject &, int c, int) { return c == channel; });
        break;
    case 4: // a channel's EQ
        restoreDefaults([channel, second](const AmpObject &object, int c, int record) {
            return quorvel::Testing::isEqBandPart(object) && c == channel &&
                (second == 0 || record == second);
        });
        break;
    case 128:
        if (m_presets != nullptr)
            m_presets->clearAll();
        break;
    default:
        break;
    }
    return OCASTATUS_OK;
}

const AmpOcaTable::Entry *AmpOcaDevice::find(const QString &nameOrNumber, int channel, int record,
                                             quint16 *part) const
{
    const AmpObject *object = m_model.object(nameOrNumber);
    if (object != nullptr && quorvel::Testing::isEqBandPart(*object)) {
        if (!object->channels().contains(channel) || !object->records().contains(record))
            return nullptr;
        if (part != nullptr)
            *part = object->number;
        return find(QStringLiteral("0x%1").arg(
                        quorvel::Testing::ocaObjectNumber(*object, channel, record), 0, 16),
                    0, 0);
    }
    bool isNumber = false;
    const quint32 number = nameOrNumber.toUInt(&isNumber, 0);
    for (const AmpOcaTable::Entry &entry : m_entries) {
        if (isNumber ? entry.objectNumber == number
                     : (entry.name == nameOrNumber && entry.channel == channel &&
                        entry.record == record))
            return m_byNumber.count(entry.objectNumber) != 0 ? &entry : nullptr;
    }
    return nullptr;
}

QString AmpOcaDevice::value(const AmpOcaTable::Entry &entry, quint16 part) const
{
    const auto found = m_byNumber.find(entry.objectNumber);
    QString text;
    if (found == m_byNumber.end())
        return QStringLiteral("-");
    if (part != 0)
        return AmpValues::getBandPart(*found->second, part, text) ? text : QStringLiteral("-");
    if (const auto *live = dynamic_cast<const AmpLiveValue *>(found->second))
        return QString::number(live->reading());
    if (!AmpValues::get(*found->second, entry.deviceClass, text))
        return QStringLiteral("-");
    return text;
}

QString AmpOcaDevice::setValue(const AmpOcaTable::Entry &entry, const QString &text, quint16 part)
{
    const auto found = m_byNumber.find(entry.objectNumber);
    if (found == m_byNumber.end())
        return QStringLiteral("no object 0x%1").arg(entry.objectNumber, 8, 16, QLatin1Char('0'));
    if (part != 0)
        return AmpValues::setBandPart(*found->second, part, text);
    if (auto *live = dynamic_cast<AmpLiveValue *>(found->second)) {
        // A status value set by hand is announced like a live step.
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            return QStringLiteral("bad value %1").arg(text);
        live->setReading(value);
        return QString();
    }
    return AmpValues::set(*found->second, entry.deviceClass, text);
}

QMap<quint32, QString> AmpOcaDevice::snapshot() const
{
    QMap<quint32, QString> values;
    for (const AmpOcaTable::Entry &entry : m_entries) {
        const auto found = m_byNumber.find(entry.objectNumber);
        QString text;
        if (found != m_byNumber.end() && AmpValues::get(*found->second, entry.deviceClass, text))
            values.insert(entry.objectNumber, text);
    }
    return values;
}

void AmpOcaDevice::restore(const QMap<quint32, QString> &values)
{
    for (const AmpOcaTable::Entry &entry : m_entries) {
        const auto value = values.constFind(entry.objectNumber);
        if (value != values.cend())
            setValue(entry, *value);
    }
}

void AmpOcaDevice::stepLive(std::mt19937 &random)
{
    for (const Live &live : m_live) {
        const AmpObject &object = *live.entry->object;
        const double low = object.min;
        const double high = object.max > object.min ? object.max : object.min + 1;
        const double now = live.value->reading();
        if (high - low <= 1) {
            // LEDs and flags toggle rarely.
            if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
                live.value->setReading(now != 0 ? 0 : 1);
            continue;
        }
        // Temperatures drift by small steps, meters walk further; both stay within the range.
        const bool temperature = object.name.contains(QLatin1String("Temp"));
        const double span = (high - low) * (temperature ? 0.01 : 0.1);
        double next = now + std::uniform_real_distribution<double>(-span, span)(random);
        if (next == now)
            next = now + span / 2;
        live.value->setReading(qBound(low, next, high));
    }
}

void AmpOcaDevice::stepRoutines()
{
    if (!m_routines)
        m_routines = std::make_unique<quorvel::Testing::AmpRoutines>(m_model);
    m_routines->step(
        [this](const QString &name, int channel, int record, double &value) {
            const AmpOcaTable::Entry *entry = find(name, channel, record);
            bool ok = false;
            if (entry)
                value = this->value(*entry).toDouble(&ok);
            return ok;
        },
        [this](const QString &name, int channel, int record, double value) {
            if (const AmpOcaTable::Entry *entry = find(name, channel, record))
                setValue(*entry, QString::number(value));
        });
}
