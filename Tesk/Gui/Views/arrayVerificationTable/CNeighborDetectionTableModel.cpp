// The array-verification table's cells: nominal positions from the stored values, the
// verification result from the devices, the marked rows' background and the sort keys.
#include "CNeighborDetectionTableModel.h"

#include "CQuorvelStyle.h"
#include "CRemoteDriver.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/sourceGroup.h"
#include "Gui/Views/sourceGroupTable/ASourceGroupTableModel.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QApplication>
#include <QBrush>
#include <QPixmap>

namespace P7742::GUI::Views::DeviceChannelTable {

using ChannelTable::CCOL_ActualPosition;
using ChannelTable::CCOL_LastVerified;
using ChannelTable::CCOL_NominalPosition;

using DataModel::CDeviceChannelRecord;
using DataModel::CSourceGroupRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace neighborDetectionInternal {

struct StoredRole
{
    int role;
    int missing;
};

// The roles kept per row on the nominal-position cell, with the value of a row without one.
constexpr StoredRole kStoredRoles[] = {
    { CNeighborDetectionTableModel::PositionRole, -1 },       { CNeighborDetectionTableModel::FirstCabinetRole, -1 },
    { CNeighborDetectionTableModel::StackIndexRole, -1 },     { CNeighborDetectionTableModel::StackOrderIndexRole, 1 },
    { CNeighborDetectionTableModel::StackCountRole, -1 },     { CNeighborDetectionTableModel::StackedCountRole, 1 },
};

int storedSlot(int role)
{
    for (int slot = 0; slot < int(std::size(kStoredRoles)); ++slot) {
        if (kStoredRoles[slot].role == role)
            return slot;
    }
    return -1;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The group's record with the members asked for; false when it cannot be read.
bool readSourceGroup(quint64 id, unsigned long long members, CSourceGroupRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setUniqueId(QVariant(id));
    return id && controller && controller->getRecord(&record, nullptr);
}

QList<quint64> loudspeakersOf(const CDeviceChannelKey &key)
{
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    return sources && key.isValid() ? sources->listLoudspeakers(key) : QList<quint64>();
}

const QString kPositionAV = QStringLiteral("En_En_PositionAV");
const QString kModeAV = QStringLiteral("En_En_ModeAV");
const QString kTimeStampAV = QStringLiteral("En_En_TimeStampAV");

} // namespace neighborDetectionInternal

namespace nd = neighborDetectionInternal;

CNeighborDetectionTableModel::CNeighborDetectionTableModel(const QStringList &ids, QObject *parent)
    : ANoiseGenChannelTableModel(ids, parent)
{
}

CNeighborDetectionTableModel::~CNeighborDetectionTableModel() = default;

void CNeighborDetectionTableModel::clearNominalPositions()
{
    for (QHash<QString, int> &map : m_stored)
        map.clear();
}

QString CNeighborDetectionTableModel::kindCaption(int kind) const
{
    switch (kind) {
    case CCOL_NominalPosition:
        return tr("Nominal position");
    case CCOL_ActualPosition:
        return tr("Actual position");
    case CCOL_LastVerified:
        return tr("Last verified");
    default:
        return ANoiseGenChannelTableModel::kindCaption(kind);
    }
}

int CNeighborDetectionTableModel::storedValue(int row, int role) const
{
    const int slot = nd::storedSlot(role);
    return m_stored[slot].value(uniqueId(row), nd::kStoredRoles[slot].missing);
}

quint64 CNeighborDetectionTableModel::sourceGroupForChannel(CDeviceChannelKey key) const
{
    Controller::AController *controller = CApplication::controller();
    if (!key.isValid() || !controller)
        return 0;
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_Flags | CDeviceChannelRecord::M_OutputMode);
    channel.setUniqueId(QVariant(key.toString()));
    if (controller->getRecord(&channel, nullptr) && channel.isMultiWay() && !channel.isFirstChMultiWay())
        key.setChannelNumber(quorvel::RemLib::RemoteDriver::CRemoteDriver::firstChannel(channel.outputMode(),
                                                                                         key.channelNumber()));
    return SourceGroupTable::ASourceGroupTableModel::loudspeakerGroup(key);
}

CNeighborDetectionTableModel::ActualState CNeighborDetectionTableModel::actualState(int row) const
{
    ActualState state;
    const QString id = uniqueId(row);
    state.noSourceGroup = sourceGroupForChannel(channelKey(id)) == 0;
    state.appOnline = appOnlineMode == AOOM_Online;
    state.deviceOnline = amplifierReachable(id);
    QVariant value;
    state.mode = readChannelProperty(id, false, nd::kModeAV, value) ? value.toInt() : 0;
    state.position = readChannelProperty(id, false, nd::kPositionAV, value) ? value.toInt() : -1;
    state.match = storedValue(row, PositionRole) == state.position;
    return state;
}

CNeighborDetectionTableModel::ResultIcon CNeighborDetectionTableModel::resultIcon(const ActualState &state,
                                                                                  bool &attentionOut)
{
    attentionOut = false;
    if (state.noSourceGroup)
        return ResultIcon::None;
    if (!state.appOnline || !state.deviceOnline)
        return ResultIcon::Waiting;
    if (state.mode != 0)
        return ResultIcon::None;
    switch (state.position) {
    case -2:
        return ResultIcon::Warning;
    case -1:
        return ResultIcon::Question;
    case -3:
    case -4:
        attentionOut = true;
        return ResultIcon::Critical;
    default:
        if (state.match)
            return ResultIcon::Activated;
        attentionOut = true;
        return ResultIcon::Critical;
    }
}

QString CNeighborDetectionTableModel::resultCodeText(int code)
{
    switch (code) {
    case -4:
        return tr("Error: faulty SUB stack integrity!");
    case -3:
        return tr("Error: levels too low!");
    case -2:
        return tr("Unable to determine loudspeaker position.");
    case -1:
        return tr("Unverified");
    default:
        return QString();
    }
}

QString CNeighborDetectionTableModel::resultToolTip(const ActualState &state)
{
    if (!state.appOnline || state.noSourceGroup)
        return QString();
    if (!state.deviceOnline)
        return tr("Please verify this device's network connection.");
    switch (state.position) {
    case -4:
        return tr("The SUBs within this stack are not positioned correctly.");
    case -3:
        return tr("Please verify that the loudspeaker is connected correctly.");
    case -2:
        return tr("This loudspeaker's position within the array could not be established.");
    case -1:
        return tr("This loudspeaker's position within the array has not been verified recently.");
    default:
        return state.match ? tr("This loudspeaker's position within the array has been verified and is correct.")
                           : tr("This loudspeaker's position within the array does not match the expected position.");
    }
}

QString CNeighborDetectionTableModel::resultIconPath(ResultIcon icon)
{
    const char *path = nullptr;
    switch (icon) {
    case ResultIcon::None:
        return QString();
    case ResultIcon::Waiting:
        path = ":/quorvel/signalIcons/images/ic_status_waiting_20x20.png";
        break;
    case ResultIcon::Warning:
        path = ":/quorvel/icons/images/ic_status_warning_20x20.png";
        break;
    case ResultIcon::Question:
        path = ":/quorvel/icons/images/ic_status_question_20x20.png";
        break;
    case ResultIcon::Critical:
        path = ":/quorvel/icons/images/ic_status_critical_20x20.png";
        break;
    case ResultIcon::Activated:
        path = ":/quorvel/icons/images/ic_status_activated_20x20.png";
        break;
    }
    return quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path));
}

QString CNeighborDetectionTableModel::stackPositionText(int stackIndex, int stackCount, int stackedCount,
                                                        int stackOrderIndex)
{
    const double centre = (stackCount - 1) * 0.5;
    QString text;
    if (centre > stackIndex)
        text = QLatin1Char('R') + nd::twoDigits(stackCount / 2 - stackIndex);
    else if (centre < stackIndex)
        text = QLatin1Char('L') + nd::twoDigits(stackIndex + stackCount / 2 - stackCount + 1);
    else
        text = QStringLiteral("C");
    return text + QLatin1Char('-') + nd::twoDigits(stackedCount - stackOrderIndex + 1);
}

bool CNeighborDetectionTableModel::attention(int row) const
{
    bool marked = false;
    resultIcon(actualState(row), marked);
    return marked;
}

bool CNeighborDetectionTableModel::isRowMarked(int row) const
{
    return row >= 0 && row < rowCount() && attention(row);
}

QVariant CNeighborDetectionTableModel::nominalDisplay(int row) const
{
    const int first = storedValue(row, FirstCabinetRole);
    if (first == -1)
        return QStringLiteral("--");
    const CDeviceChannelKey key = channelKey(uniqueId(row));
    CSourceGroupRecord group;
    if (!nd::readSourceGroup(sourceGroupForChannel(key), DataModel::VM_Type, group))
        return QVariant();
    if (group.type() == CSourceGroupRecord::SGT_SubArray)
        return stackPositionText(storedValue(row, StackIndexRole), storedValue(row, StackCountRole),
                                 storedValue(row, StackedCountRole), storedValue(row, StackOrderIndexRole));
    QString text = QString::number(first + 1);
    const int cabinets = nd::loudspeakersOf(key).count();
    if (cabinets >= 2)
        text += QLatin1Char('-') + QString::number(first + cabinets);
    return text;
}

QVariant CNeighborDetectionTableModel::actualDisplay(int row, const ActualState &state) const
{
    if (state.noSourceGroup)
        return QStringLiteral("--");
    if (!state.appOnline)
        return QVariant();
    if (!state.deviceOnline)
        return tr("Waiting for device data...");
    if (state.mode == 1)
        return tr("Listening...");
    if (state.mode != 0)
        return tr("Playing...");
    if (state.position >= -4 && state.position <= -1)
        return resultCodeText(state.position);
    if (state.match)
        return nominalDisplay(row);
    // A mismatch: the nominal text of the row that should be at the measured place.
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    const CDeviceChannelKey own = channelKey(uniqueId(row));
    const QList<CDeviceChannelKey> channels =
        sources ? sources->listChannels(CSourceGroupKey(sourceGroupForChannel(own)), false) : QList<CDeviceChannelKey>();
    if (rowCount() < channels.count())
        return QVariant();
    for (const CDeviceChannelKey &channel : channels) {
        if (channel == own)
            continue;
        const int other = rowOfUniqueId(channel.toString());
        if (other >= 0 && storedValue(other, PositionRole) == state.position)
            return nominalDisplay(other);
    }
    return QStringLiteral("%1?").arg(state.position + 1);
}

QVariant CNeighborDetectionTableModel::rowBackground(const QModelIndex &index) const
{
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (style && attention(index.row()))
        return style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0);
    return ANoiseGenChannelTableModel::data(index, Qt::BackgroundRole);
}

QVariant CNeighborDetectionTableModel::nominalCell(int row, int role) const
{
    if (role == Qt::DisplayRole)
        return nominalDisplay(row);
    return storedValue(row, role);
}

QVariant CNeighborDetectionTableModel::actualCell(const QModelIndex &index, int role) const
{
    const ActualState state = actualState(index.row());
    bool marked = false;
    const ResultIcon icon = resultIcon(state, marked);
    switch (role) {
    case Qt::DisplayRole:
        return actualDisplay(index.row(), state);
    case Qt::DecorationRole:
        return icon == ResultIcon::None ? QPixmap() : QPixmap(resultIconPath(icon));
    case Qt::ToolTipRole:
        return resultToolTip(state);
    case PositionRole:
        return state.position;
    case PositionMatchRole:
        return state.match;
    case VerificationModeRole:
        return state.mode;
    case DeviceOnlineRole:
        return state.deviceOnline;
    case NoSourceGroupRole:
        return state.noSourceGroup;
    case AttentionRole:
        return marked;
    default:
        return ANoiseGenChannelTableModel::data(index, role);
    }
}

QString CNeighborDetectionTableModel::lastVerifiedText(int row) const
{
    QVariant value;
    if (!readChannelProperty(uniqueId(row), false, nd::kTimeStampAV, value) || value.toString().isEmpty())
        return QStringLiteral("--");
    return value.toString();
}

QVariant CNeighborDetectionTableModel::data(const QModelIndex &index, int role) const
{
    if (!validCell(index))
        return QVariant();
    if (role == Qt::BackgroundRole)
        return rowBackground(index);
    const int row = index.row();
    switch (findCCOLByColumn(index.column())) {
    case CCOL_NominalPosition:
        if (role == Qt::DisplayRole || nd::storedSlot(role) >= 0)
            return nominalCell(row, role);
        break;
    case CCOL_ActualPosition:
        return actualCell(index, role);
    case CCOL_LastVerified:
        if (role == Qt::DisplayRole)
            return lastVerifiedText(row);
        break;
    default:
        break;
    }
    return ANoiseGenChannelTableModel::data(index, role);
}

bool CNeighborDetectionTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int slot = nd::storedSlot(role);
    if (!validCell(index) || findCCOLByColumn(index.column()) != CCOL_NominalPosition || slot < 0)
        return ANoiseGenChannelTableModel::setData(index, value, role);
    m_stored[slot].insert(uniqueId(index.row()), value.toInt());
    emit dataChanged(index, index, {});
    return true;
}

QString CNeighborDetectionTableModel::sortingString(int row, int kind) const
{
    if (kind != CCOL_NominalPosition && kind != CCOL_ActualPosition)
        return ANoiseGenChannelTableModel::sortingString(row, kind);
    const quint64 group = sourceGroupForChannel(channelKey(uniqueId(row)));
    if (!group)
        return QString();
    QString key;
    int position = -1;
    if (kind == CCOL_NominalPosition) {
        CSourceGroupRecord record;
        if (nd::readSourceGroup(group, DataModel::VM_Name | DataModel::VM_NextId | DataModel::VM_PreviousId, record)) {
            key = record.name();
            if (record.isFirstOfMultiSourceGroup())
                key += QLatin1Char('L');
            else if (record.isMultiSourceGroup())
                key += QLatin1Char('R');
        }
        position = storedValue(row, PositionRole);
    } else {
        const ActualState state = actualState(row);
        bool marked = false;
        resultIcon(state, marked);
        key = marked ? QStringLiteral("1") : QStringLiteral("0");
        position = state.position;
    }
    return key + QString::number(position + 14);
}

} // namespace P7742::GUI::Views::DeviceChannelTable
