// The system check table's cells: status texts from the devices' state codes, impedances,
// the failed rows' background and the codes stored during a run.
#include "CSystemCheckTableModel.h"

#include "CQuorvelStyle.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSpeakerClass.h"

#include <QApplication>
#include <QBrush>

namespace P7742::GUI::Views::SystemCheckTable {

using ChannelTable::ANoiseGenChannelTableModel;
using ChannelTable::CCOL_SystemCheckStatus;
using ChannelTable::CCOL_ZHF;
using ChannelTable::CCOL_ZLF;
using ChannelTable::CCOL_ZMFLFRear;
using DataModel::CDeviceChannelRecord;
using DataModel::CDevicePropertyRecord;
using DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSpeakerClass;
using quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo;

namespace systemCheckInternal {

const QString kCalibrateState = QStringLiteral("En_En_CalibrateState");
const QString kLoadCheckState = QStringLiteral("En_En_LoadCheckState");

bool impedanceKind(int kind)
{
    return kind >= CCOL_SystemCheckStatus + 1 && kind <= CCOL_ZMFLFRear;
}

bool statusOrImpedanceKind(int kind)
{
    return kind >= CCOL_SystemCheckStatus && kind <= CCOL_ZMFLFRear;
}

// The loudspeaker setup of the channel; false when the channel record cannot be read.
bool readSetup(const QString &id, CSpeakerSetupInfo &setup)
{
    Controller::AController *controller = CApplication::controller();
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
    record.setUniqueId(QVariant(id));
    if (!controller || !controller->getRecord(&record, nullptr))
        return false;
    setup = record.speakerSetup();
    return true;
}

// A property record of the key with the members asked for; false when the read fails.
bool readProperty(const CDevicePropertyKey &key, unsigned long long members, CDevicePropertyRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setKey(key);
    return controller && controller->getRecord(&record, nullptr);
}

// A state record: read and loaded.
bool readState(const CDevicePropertyKey &key, CDevicePropertyRecord &record)
{
    return readProperty(key,
                        CDevicePropertyRecord::M_ValueStringIndex | CDevicePropertyRecord::M_Value |
                            CDevicePropertyRecord::M_Flags,
                        record) &&
        record.isLoaded();
}

QString stateText(const CDevicePropertyRecord &record, int code)
{
    Controller::AController *controller = CApplication::controller();
    return controller ? controller->valueToString(record.valueStringIndex(), QVariant(code)) : QString();
}

CSpeakerClass wayClass(const CSpeakerSetupInfo &setup, int way)
{
    CSpeakerClass speakerClass;
    setup.speakerClass(speakerClass, way);
    return speakerClass;
}

QString impedanceKey(double ohm)
{
    const QString text = QString::number(ohm, 'f', 1);
    return ohm < 10.0 ? QLatin1Char('0') + text : text;
}

} // namespace systemCheckInternal

CSystemCheckTableModel::CSystemCheckTableModel(const QStringList &ids, QObject *parent)
    : ANoiseGenChannelTableModel(ids, parent)
{
    CSystemCheckDelegateData::registerClass();
}

CSystemCheckTableModel::~CSystemCheckTableModel() = default;

QVariant CSystemCheckTableModel::data(const QModelIndex &index, int role) const
{
    if (!validCell(index))
        return QVariant();
    const int row = index.row();
    const int kind = findCCOLByColumn(index.column());
    if (role == LastErrorRole)
        return storedLastError(row, kind);
    if (role == Qt::BackgroundRole) {
        auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
        if (isRowMarked(row) && style)
            return style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0);
        return QVariant();
    }
    const bool served = role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole || role == Qt::UserRole;
    if (!served || !systemCheckInternal::statusOrImpedanceKind(kind))
        return ANoiseGenChannelTableModel::data(index, role);
    QString text;
    CSystemCheckDelegateData cell;
    const bool hasData = kind == CCOL_SystemCheckStatus ? statusCell(row, text, cell) : impedanceCell(row, kind, text, cell);
    if (kind != CCOL_SystemCheckStatus && !hasData)
        return QVariant();
    if (role == Qt::UserRole)
        return hasData ? QVariant::fromValue(cell) : QVariant(text);
    return text;
}

bool CSystemCheckTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != LastErrorRole)
        return ANoiseGenChannelTableModel::setData(index, value, role);
    if (!validCell(index))
        return false;
    const QPair<QString, int> key(uniqueId(index.row()), findCCOLByColumn(index.column()));
    if (value.isValid())
        m_lastErrors.insert(key, value);
    else
        m_lastErrors.remove(key);
    return true;
}

QVariant CSystemCheckTableModel::storedLastError(int row, int kind) const
{
    return m_lastErrors.value(qMakePair(uniqueId(row), kind));
}

bool CSystemCheckTableModel::statusCell(int row, QString &text, CSystemCheckDelegateData &data) const
{
    using namespace systemCheckInternal;
    text.clear();
    if (findColumnByCCOL(CCOL_SystemCheckStatus) < 0)
        return false;
    const QString id = uniqueId(row);
    if (!amplifierReachable(id))
        return false;
    CSpeakerSetupInfo setup;
    if (!readSetup(id, setup)) {
        text = tr("Reading...");
        return false;
    }
    const Controller::SystemCheckAction action = lastAction(id);
    // Two ways and more read both ways' states, fewer only the first way's.
    const bool twoWays = setup.wayCount() >= 2;
    const CDeviceChannelKey channel = channelKey(id);
    CDevicePropertyRecord states[4];
    const QString names[4] = { kCalibrateState, kCalibrateState, kLoadCheckState, kLoadCheckState };
    for (int i = 0; i < 4; ++i) {
        const bool secondWay = i % 2 == 1;
        if (secondWay && !twoWays)
            continue;
        const CDevicePropertyKey key(channel.deviceId(), channel.channelNumber() + (secondWay ? 1 : 0), names[i], 0);
        if (!readState(key, states[i])) {
            text = tr("Reading...");
            return false;
        }
    }

    data = CSystemCheckDelegateData();
    const QVariant stored = storedLastError(row, CCOL_SystemCheckStatus);
    if (stored.canConvert<CSystemCheckDelegateData>())
        data = stored.value<CSystemCheckDelegateData>();

    // Load check: the codes stored during a check win over the device's later ones.
    const auto loadCheckCode = [&](int way) {
        const int storedCode = data.lastError(way);
        return action == Controller::SCA_SystemCheck && storedCode > 0 ? storedCode
                                                                       : states[2 + way].value().toInt();
    };
    int code = loadCheckCode(0);
    data.setStatus(SystemCheckStatus(CSystemCheckDelegateData::mapToStatus(kLoadCheckState, code)));
    text = stateText(states[2], code);
    if (twoWays) {
        code = loadCheckCode(1);
        if (data.status() != SCS_Fault)
            data.setStatus(SystemCheckStatus(CSystemCheckDelegateData::mapToStatus(kLoadCheckState, code)));
        text += QStringLiteral(" / ") + stateText(states[3], code);
    }
    if (data.status() == SCS_Fault)
        return true;

    // Calibration: stored codes win whatever the action.
    CSystemCheckDelegateData calibration;
    const auto calibrationCode = [&](int way) {
        return data.lastError(way) > 0 ? data.lastError(way) : states[way].value().toInt();
    };
    code = calibrationCode(0);
    calibration.setStatus(SystemCheckStatus(CSystemCheckDelegateData::mapToStatus(kCalibrateState, code)));
    QString calibrationText = stateText(states[0], code);
    if (twoWays) {
        code = calibrationCode(1);
        if (calibration.status() != SCS_Fault)
            calibration.setStatus(SystemCheckStatus(CSystemCheckDelegateData::mapToStatus(kCalibrateState, code)));
        calibrationText += QStringLiteral(" / ") + stateText(states[1], code);
    }
    if (calibration.status() == SCS_Fault || action != Controller::SCA_SystemCheck) {
        data = calibration;
        text = calibrationText;
    }
    return true;
}

bool CSystemCheckTableModel::impedanceCell(int row, int kind, QString &text, CSystemCheckDelegateData &data) const
{
    using namespace systemCheckInternal;
    const QString id = uniqueId(row);
    CSpeakerSetupInfo setup;
    if (!readSetup(id, setup))
        return false;
    const CDeviceChannelKey channel = channelKey(id);
    const bool twoWays = setup.wayCount() >= 2;
    int way = 0;
    int bit = 1;
    quint16 record = 1;
    switch (kind) {
    case CCOL_ZLF:
        break;
    case CCOL_ZHF:
        way = twoWays ? 1 : 0;
        bit = 2;
        record = 2;
        break;
    case CCOL_ZMFLFRear:
        if (!twoWays)
            return false;
        way = 1;
        break;
    default:
        return false;
    }
    if (!(wayClass(setup, way).m_ways & bit))
        return false;
    const int channelNumber = channel.channelNumber() + way;
    const auto key = [&](const char *name) {
        return CDevicePropertyKey(channel.deviceId(), channelNumber, QString::fromLatin1(name), record);
    };
    CDevicePropertyRecord property;
    const auto number = [&](const char *name, bool &ok) {
        ok = readProperty(key(name), CDevicePropertyRecord::M_Value, property);
        return ok ? property.value() : QVariant();
    };
    bool ok = false;
    const double calibrate = number("En_ZCalibrate", ok).toDouble();
    const double loadCheck = number("En_ZLoadCheck", ok).toDouble();

    QString statusText;
    data = CSystemCheckDelegateData();
    statusCell(row, statusText, data);
    data.setCalibrate(calibrate);
    data.setLoadCheck(loadCheck);
    const QVariant zMin = number("En_PzMin", ok);
    if (ok)
        data.setZMin(zMin.toInt());
    const QVariant zMax = number("En_PzMax", ok);
    if (ok)
        data.setZMax(zMax.toInt());
    text = QString::asprintf("calib: %1.1f, check: %1.1f", calibrate, loadCheck);
    return true;
}

QString CSystemCheckTableModel::sortingString(int row, int kind) const
{
    if (kind == CCOL_SystemCheckStatus) {
        QString text;
        CSystemCheckDelegateData cell;
        statusCell(row, text, cell);
        return text;
    }
    if (systemCheckInternal::impedanceKind(kind)) {
        QString text;
        CSystemCheckDelegateData cell;
        if (!impedanceCell(row, kind, text, cell))
            cell = CSystemCheckDelegateData();
        return systemCheckInternal::impedanceKey(cell.calibrate()) + QLatin1Char(' ') +
            systemCheckInternal::impedanceKey(cell.loadCheck());
    }
    return ANoiseGenChannelTableModel::sortingString(row, kind);
}

QString CSystemCheckTableModel::kindCaption(int kind) const
{
    return kind == CCOL_SystemCheckStatus ? tr("System check status") : ANoiseGenChannelTableModel::kindCaption(kind);
}

bool CSystemCheckTableModel::isRowMarked(int row) const
{
    QString text;
    CSystemCheckDelegateData cell;
    return statusCell(row, text, cell) && cell.status() == SCS_Fault;
}

void CSystemCheckTableModel::clearLastErrorData()
{
    m_lastErrors.clear();
}

void CSystemCheckTableModel::setLastAction(const QList<QVariant> &ids, Controller::SystemCheckAction action)
{
    for (const QVariant &id : ids)
        m_lastActions.insert(id.toString(), action);
}

Controller::SystemCheckAction CSystemCheckTableModel::lastAction(const QVariant &id) const
{
    return m_lastActions.value(id.toString(), Controller::SCA_None);
}

} // namespace P7742::GUI::Views::SystemCheckTable
