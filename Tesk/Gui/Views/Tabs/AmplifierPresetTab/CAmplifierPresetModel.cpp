// The preset slot model: amplifier columns, slot rows counted by their amplifiers, cells read
// from the property records, the disagreement check and the sort.
#include "CAmplifierPresetModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

using DataModel::CDevicePropertyRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

static_assert(sizeof(CDevicePropertyRecord) <= ARecordModel::RecordBufferSize, "a property record fits a cell read");

namespace PresetModelParts {

const QString kPresetName = QStringLiteral("Preset_PresetName");

bool readProperty(CDevicePropertyRecord &record, const QString &keyText, quint64 members)
{
    record.setValidMembers(members);
    record.setUniqueId(QVariant(keyText));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

// The value a disagreement check compares: numbers as doubles.
int comparisonType(const QVariant &value)
{
    bool isDouble = false;
    if (value.type() == QVariant::String) {
        value.toString().toDouble(&isDouble);
        if (isDouble && startsWithDigit(value.toString()))
            return QVariant::Double;
    }
    if (CAmplifierPresetModel::isVariantNumber(int(value.type())) && value.canConvert(QVariant::Double))
        return QVariant::Double;
    return int(value.type());
}

} // namespace PresetModelParts

CAmplifierPresetModel::CAmplifierPresetModel(QObject *parent)
    : AItemRecordModel(TID_AmplifierPropertiesComparison, parent)
{
}

CAmplifierPresetModel::~CAmplifierPresetModel() = default;

int CAmplifierPresetModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return amplifierCount() + 1;
}

QStringList CAmplifierPresetModel::amplifiers() const
{
    QStringList ids;
    for (const AmpPair &pair : m_amplifiers)
        ids << pair.first;
    return ids;
}

QVariant CAmplifierPresetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section >= 1 && section <= amplifierCount())
        return m_amplifiers.at(section - 1).second;
    return tr("Preset");
}

QString CAmplifierPresetModel::cellKey(int row, int column) const
{
    return QStringLiteral("%1/%2").arg(m_amplifiers.at(column - 1).first, uniqueId(row));
}

QVariant CAmplifierPresetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || m_amplifiers.isEmpty())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return AItemRecordModel::data(index, role);
    if (index.column() == 0)
        return propertyData(index.row()).displayName();
    if (index.column() > amplifierCount())
        return QVariant();
    CDevicePropertyRecord record;
    if (!PresetModelParts::readProperty(record, cellKey(index.row(), index.column()),
                                        CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value) ||
        !record.isLoaded())
        return QVariant();
    return record.value();
}

bool CAmplifierPresetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || m_amplifiers.isEmpty())
        return false;
    return AItemRecordModel::setData(index, value, role);
}

Qt::ItemFlags CAmplifierPresetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void CAmplifierPresetModel::sort(int column, Qt::SortOrder order)
{
    const QStringList ids = m_items.ids();
    const auto text = [this, column](int row) {
        if (column < 1 || column > amplifierCount())
            return propertyData(row).displayName();
        CDevicePropertyRecord record;
        return PresetModelParts::readProperty(record, cellKey(row, column), CDevicePropertyRecord::M_Value)
                   ? record.value().toString()
                   : QStringLiteral("-");
    };
    sortRows(order, text, [this, &ids](const QVector<int> &newOrder) {
        QStringList sorted;
        sorted.reserve(newOrder.count());
        for (const int oldRow : newOrder)
            sorted << ids.at(oldRow);
        m_items.resort(sorted);
    });
}

DataModel::ARecord *CAmplifierPresetModel::constructRecord(void *memory, std::size_t size) const
{
    return constructRecordIn<CDevicePropertyRecord>(memory, size, __FILE__, __LINE__);
}

void CAmplifierPresetModel::setAmplifers(const QStringList &ids)
{
    const QStringList shown = amplifiers();
    for (const QString &id : ids)
        if (!shown.contains(id))
            appendAmplifier(id);
    for (const QString &id : shown)
        if (!ids.contains(id))
            removeAmplifier(id);
}

int CAmplifierPresetModel::findAmp(const QString &id, AmpPair &pair) const
{
    for (int i = 0; i < m_amplifiers.count(); ++i)
        if (m_amplifiers.at(i).first == id) {
            pair = m_amplifiers.at(i);
            return i;
        }
    return -1;
}

bool CAmplifierPresetModel::ampPair(AmpPair &pair, const QString &id)
{
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Name);
    record.setUniqueId(QVariant(id));
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record, nullptr))
        return false;
    pair = AmpPair(record.uniqueId().toString(), record.name());
    return true;
}

bool CAmplifierPresetModel::insertAmplifier(int position, const QString &id)
{
    AmpPair pair;
    if (findAmp(id, pair) != -1)
        return true;
    CDeviceKey key;
    if (!ampPair(pair, id) || !key.fromString(id) || !key.isValid())
        return false;
    position = qBound(0, position, amplifierCount());
    QStringList keys;
    if (Controller::AController *controller = CApplication::controller())
        controller->listPropertyRecordIdentifiers(Controller::DG_AmplifierProperty, key.deviceId(), keys, 1);
    QStringList rowIds;
    for (const QString &text : qAsConst(keys)) {
        const CDevicePropertyKey property(text);
        if (property.propertyName() == PresetModelParts::kPresetName)
            rowIds << property.toChannelPropertyString();
    }
    const bool hadAmplifiers = !m_amplifiers.isEmpty();
    if (hadAmplifiers)
        addProperties(rowIds, id);
    beginInsertColumns(QModelIndex(), position + 1, position + 1);
    m_amplifiers.insert(position, pair);
    for (int row = 0; row < rowCount(); ++row) {
        CAmplifierPresetData data = propertyData(row);
        data.insertColumns(position, 1);
        setPropertyData(row, data);
    }
    endInsertColumns();
    if (!hadAmplifiers)
        addProperties(rowIds, id);
    return true;
}

bool CAmplifierPresetModel::removeAmplifier(const QString &id)
{
    AmpPair pair;
    const int position = findAmp(id, pair);
    return position != -1 && removeAmplifier(position);
}

bool CAmplifierPresetModel::removeAmplifier(int position)
{
    if (position < 0 || position >= amplifierCount())
        return false;
    const QString id = m_amplifiers.at(position).first;
    for (int row = 0; row < rowCount(); ++row) {
        CAmplifierPresetData data = propertyData(row);
        if (data.removeAmplifier(id))
            setPropertyData(row, data);
    }
    removeRowsWithoutAmplifiers();
    beginRemoveColumns(QModelIndex(), position + 1, position + 1);
    m_amplifiers.removeAt(position);
    for (int row = 0; row < rowCount(); ++row) {
        CAmplifierPresetData data = propertyData(row);
        data.removeColumns(position, 1);
        setPropertyData(row, data);
    }
    endRemoveColumns();
    for (int row = 0; row < rowCount(); ++row)
        checkForDifferentValues(row);
    return true;
}

void CAmplifierPresetModel::addProperties(const QStringList &rowIds, const QString &deviceId)
{
    QStringList added;
    for (const QString &rowId : rowIds) {
        const CDevicePropertyKey key(QStringLiteral("%1/%2").arg(deviceId, rowId));
        if (!key.isValid() || key.propertyName() != PresetModelParts::kPresetName)
            continue;
        const int row = rowOfUniqueId(rowId);
        if (row != -1) {
            CAmplifierPresetData data = propertyData(row);
            if (data.addAmplifier(deviceId))
                setPropertyData(row, data);
        } else if (!added.contains(rowId)) {
            added << rowId;
        }
    }
    if (added.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + added.count() - 1);
    for (const QString &rowId : qAsConst(added)) {
        const CDevicePropertyKey key(QStringLiteral("%1/%2").arg(deviceId, rowId));
        CAmplifierPresetData data;
        data.setDeviceChannel(key.channelNumber());
        data.setRecord(key.recordNumber());
        data.addAmplifier(deviceId);
        data.insertColumns(0, amplifierCount());
        data.setDisplayName(CAmplifierPresetData::slotName(key.recordNumber()));
        m_items.insert(m_items.count(), rowId, QVariant::fromValue(data));
    }
    endInsertRows();
}

void CAmplifierPresetModel::removeProperties(const QStringList &rowIds, const QString &deviceId)
{
    for (const QString &rowId : rowIds) {
        const int row = rowOfUniqueId(rowId);
        if (row == -1)
            continue;
        CAmplifierPresetData data = propertyData(row);
        if (data.removeAmplifier(deviceId))
            setPropertyData(row, data);
    }
    removeRowsWithoutAmplifiers();
}

void CAmplifierPresetModel::removeRowsWithoutAmplifiers()
{
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (propertyData(row).referenceCounter() > 0)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_items.removeAt(row);
        endRemoveRows();
    }
}

CAmplifierPresetData CAmplifierPresetModel::propertyData(int row) const
{
    const QVariant value = row >= 0 && row < m_items.count() ? m_items.dataAt(row) : QVariant();
    if (!value.canConvert<CAmplifierPresetData>()) {
        qWarning("Invalid data in CAmplifierPresetModel row %d", row);
        return CAmplifierPresetData();
    }
    return value.value<CAmplifierPresetData>();
}

void CAmplifierPresetModel::setPropertyData(int row, const CAmplifierPresetData &data)
{
    if (row >= 0 && row < m_items.count())
        m_items.setData(row, QVariant::fromValue(data));
}

bool CAmplifierPresetModel::anyDifferent(const QVector<QVariant> &values, const QVariant &value)
{
    for (const QVariant &other : values)
        if (other != value)
            return true;
    return false;
}

void CAmplifierPresetModel::checkForDifferentValues(int row)
{
    if (m_amplifiers.isEmpty() || row < 0 || row >= rowCount())
        return;
    bool different = false;
    if (amplifierCount() >= 2) {
        QVector<QVariant> seen;
        int type = QVariant::Invalid;
        for (int column = firstAmpColumn(); column <= lastAmpColumn() && !different; ++column) {
            QVariant value = data(index(row, column), Qt::DisplayRole);
            if (!value.isValid())
                continue;
            if (type == QVariant::Invalid)
                type = PresetModelParts::comparisonType(value);
            value.convert(type);
            different = anyDifferent(seen, value);
            seen << value;
        }
    }
    CAmplifierPresetData data = propertyData(row);
    const bool old = data.isDifferentValue(0);
    if (different)
        data.setDifferentValue(0, true);
    else
        data.clearDifferentValue();
    setPropertyData(row, data);
    if (old != different)
        emit differentValueFlagChanged(row, different);
}

bool CAmplifierPresetModel::isDifferentValue(int row) const
{
    return row >= 0 && row < rowCount() && propertyData(row).hasDifferentValues();
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
