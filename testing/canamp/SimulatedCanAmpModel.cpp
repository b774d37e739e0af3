// The simulated amplifier built from a model: objects, defaults, commands that act on the
// state, live values and garbled replies.
#include "SimulatedCanAmp.h"

#include "AmpRoutines.h"

#include "CanValueCoding.h"

#include <algorithm>

namespace quorvel::Testing {

SimulatedCanAmp::SimulatedCanAmp(std::shared_ptr<const AmpModel> model,
                                 const AmpRigMember &member, quint32 seed)
    : m_model(std::move(model))
    , m_member(member)
{
    std::mt19937 random(seed ^ (quint32(member.index) * 2654435761u));
    m_config.deviceClass = quint8(member.remId.subnet() & 0x7);
    m_config.id = member.remId.device();
    m_config.guid = m_model->guid;
    m_config.info = 0;
    m_config.random1 = quint8(random());
    m_config.random2 = quint8(random());
    m_config.serial = member.serial;
    m_config.hardwareType = m_model->hardwareType < 0 ? 0 : quint8(m_model->hardwareType);
    for (int i = 0; i < m_model->objects.size(); ++i) {
        const AmpObject &o = m_model->objects.at(i);
        if (o.flags & AmpObject::NotOnCan)
            continue;
        QString initial = o.defaultValue;
        if (o.name == QLatin1String("Fixed_SerNr"))
            initial = member.serial;
        else if (o.name == QLatin1String("Settings_DeviceName"))
            initial = member.deviceName;
        const QByteArray value = CanValueCoding::encode(o, initial);
        for (const int channel : o.channels()) {
            ObjectEntry entry;
            entry.records = quint16(o.maxRecord + 1);
            entry.size = o.length;
            entry.modelObject = i;
            entry.channel = quint8(channel);
            for (int r = 0; r < entry.records; ++r)
                entry.defaults.append(value);
            entry.values = entry.defaults;
            m_objects.insert(quint16(o.number | (o.maxChannel ? channel << 13 : 0)), entry);
        }
    }
}

QList<quint16> SimulatedCanAmp::objectNumbers() const
{
    QList<quint16> numbers = m_objects.keys();
    std::sort(numbers.begin(), numbers.end(), [](quint16 a, quint16 b) {
        return (a & 0x1FFF) != (b & 0x1FFF) ? (a & 0x1FFF) < (b & 0x1FFF) : a < b;
    });
    return numbers;
}

quint16 SimulatedCanAmp::numberOf(const QString &name, int channel) const
{
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        const AmpObject *o = definition(it.value());
        if (o && o->name == name && it->channel == channel)
            return it.key();
    }
    return 0;
}

SimulatedCanAmp::ObjectEntry *SimulatedCanAmp::objectEntry(quint16 number)
{
    auto it = m_objects.find(number);
    return it == m_objects.end() ? nullptr : &it.value();
}

const AmpObject *SimulatedCanAmp::definition(const ObjectEntry &entry) const
{
    if (!m_model || entry.modelObject < 0 || entry.modelObject >= m_model->objects.size())
        return nullptr;
    return &m_model->objects.at(entry.modelObject);
}

void SimulatedCanAmp::restoreDefaults()
{
    for (ObjectEntry &entry : m_objects) {
        const AmpObject *o = definition(entry);
        if (o && o->writable())
            entry.values = entry.defaults;
    }
}

QDateTime SimulatedCanAmp::clock() const
{
    return QDateTime::currentDateTime().addMSecs(m_clockOffsetMs);
}

void SimulatedCanAmp::liveStep(std::mt19937 &random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (ObjectEntry &entry : m_objects) {
        const AmpObject *o = definition(entry);
        if (!o || !o->isLive() || o->max <= o->min || AmpRoutines::owns(o->name))
            continue;
        for (QByteArray &bytes : entry.values) {
            double value = CanValueCoding::decode(*o, bytes).toDouble();
            if (o->max - o->min <= 1.0) {
                if (unit(random) < 0.02)
                    value = value > o->min ? o->min : o->max;
            } else if (o->name.contains(QLatin1String("Temp"))) {
                const double step = o->step > 0 ? o->step : 0.5;
                value += unit(random) < 0.5 ? -step : step;
            } else {
                value += (unit(random) - 0.5) * (o->max - o->min) / 5.0;
            }
            value = qBound(o->min, value, o->max);
            bytes = CanValueCoding::encode(*o, QString::number(value, 'f', o->decimals()));
        }
    }
}

void SimulatedCanAmp::stepRoutines()
{
    if (!m_model)
        return;
    if (!m_routines)
        m_routines = std::make_unique<AmpRoutines>(*m_model);
    const auto valueOf = [this](const QString &name, int channel, int record) -> QByteArray * {
        ObjectEntry *entry = objectEntry(numberOf(name, channel));
        return entry && record < entry->values.size() ? &entry->values[record] : nullptr;
    };
    m_routines->step(
        [&](const QString &name, int channel, int record, double &value) {
            const QByteArray *bytes = valueOf(name, channel, record);
            const AmpObject *o = m_model->object(name);
            bool ok = false;
            if (bytes && o)
                value = CanValueCoding::decode(*o, *bytes).toDouble(&ok);
            return ok;
        },
        [&](const QString &name, int channel, int record, double value) {
            QByteArray *bytes = valueOf(name, channel, record);
            const AmpObject *o = m_model->object(name);
            if (bytes && o)
                *bytes = CanValueCoding::encode(*o, QString::number(value, 'f', o->decimals()));
        });
}

QList<CanFrame> SimulatedCanAmp::handleDeviceCommand(const CanFrame &frame)
{
    const quint8 b0 = frame.data[0];
    if (b0 == 0x20 && frame.length >= 2) {
        ++m_winkCount;
        return {};
    }
    if (b0 != 0x60 || frame.length < 2)
        return {};
    switch (frame.data[1]) {
    case 0x01:
        if (frame.length >= 3)
            m_alarmLevel = frame.data[2];
        return {};
    case 0x02:
        return handlePreset(frame);
    case 0x03: {
        if (frame.length >= 8) {
            const QDateTime set(QDate(1900 + frame.data[4], frame.data[3], frame.data[2]),
                                QTime(frame.data[5], frame.data[6], frame.data[7]));
            if (set.isValid())
                m_clockOffsetMs = QDateTime::currentDateTime().msecsTo(set);
            return {};
        }
        const QDateTime now = clock();
        return { reply(2, { 0x60, 0x03, quint8(now.date().day()), quint8(now.date().month()),
                            quint8(now.date().year() - 1900), quint8(now.time().hour()),
                            quint8(now.time().minute()), quint8(now.time().second()) }) };
    }
    case 0xFF:
        // Reset of the device or of settings: the writable values go back to their defaults.
        if (frame.length >= 3 && frame.data[2] == 0xFF) {
            restoreDefaults();
            if (frame.length == 3)
                m_config.loginLevel = 0;
        }
        return {};
    default:
        return {};
    }
}

QList<CanFrame> SimulatedCanAmp::handlePreset(const CanFrame &frame)
{
    if (frame.length == 2)
        return { reply(2, { 0x60, 0x02, quint8(m_currentPreset) }) };
    if (frame.length < 4)
        return {};
    const int number = frame.data[3];
    const auto snapshot = [this] {
        QHash<quint16, QList<QByteArray>> values;
        for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
            const AmpObject *o = definition(it.value());
            if (o && o->writable())
                values.insert(it.key(), it->values);
        }
        return values;
    };
    const auto load = [this](int preset) {
        const auto it = m_presets.constFind(preset);
        if (it == m_presets.cend())
            return false;
        for (auto v = it->cbegin(); v != it->cend(); ++v) {
            if (ObjectEntry *entry = objectEntry(v.key()))
                entry->values = v.value();
        }
        m_currentPreset = preset;
        return true;
    };
    switch (frame.data[2]) {
    case 0x01:
        load(number);
        break;
    case 0x02:
        m_presets.insert(number, snapshot());
        m_currentPreset = number;
        break;
    case 0x03:
        // Load with backup: the values now are kept in the backup preset first.
        if (frame.length >= 5 && m_presets.contains(number))
            m_presets.insert(frame.data[4], snapshot());
        load(number);
        break;
    case 0x04:
        m_presets.remove(number);
        if (m_currentPreset == number)
            m_currentPreset = 0;
        break;
    default:
        break;
    }
    return {};
}

QList<CanFrame> SimulatedCanAmp::garbled(const ObjectEntry &entry, int type, quint16 record,
                                         QList<CanFrame> answers) const
{
    Q_UNUSED(entry);
    for (CanFrame &f : answers) {
        switch (type) {
        case 2:
            f.data[3] = quint8(record + 1);
            break;
        case 3:
            f.data[3] = quint8((record + 1) >> 8);
            f.data[4] = quint8(record + 1);
            break;
        case 0:
            // A length that carries no value.
            f.length = 6;
            break;
        default:
            f.data[0] = quint8((f.data[0] & 0x8F) | 0x50); // message type 5
            break;
        }
    }
    return answers;
}

} // namespace quorvel::Testing
