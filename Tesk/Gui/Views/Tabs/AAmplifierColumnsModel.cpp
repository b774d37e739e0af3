// The amplifier-columns model: amplifier columns, rows counted by their amplifiers, the
// disagreement check.
#include "Gui/Views/Tabs/AAmplifierColumnsModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace P7742::GUI::Views::Tabs {

using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace AmplifierColumnsParts {

// The type a disagreement check compares in: numbers, and texts that are numbers, as doubles.
int comparisonType(const QVariant &value)
{
    bool isDouble = false;
    if (value.type() == QVariant::String) {
        value.toString().toDouble(&isDouble);
        if (isDouble && startsWithDigit(value.toString()))
            return QVariant::Double;
    }
    if (AAmplifierColumnsModel::isVariantNumber(int(value.type())) && value.canConvert(QVariant::Double))
        return QVariant::Double;
    return int(value.type());
}

} // namespace AmplifierColumnsParts

AAmplifierColumnsModel::AAmplifierColumnsModel(TableId table, int fixedColumns, QObject *parent)
    : AItemRecordModel(table, parent)
    , m_fixedColumns(fixedColumns)
{
}

AAmplifierColumnsModel::~AAmplifierColumnsModel() = default;

int AAmplifierColumnsModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return amplifierCount() + m_fixedColumns;
}

QStringList AAmplifierColumnsModel::amplifiers() const
{
    QStringList ids;
    for (const AmpPair &pair : m_amplifiers)
        ids << pair.first;
    return ids;
}

int AAmplifierColumnsModel::columnOfAmplifier(const QString &id) const
{
    AmpPair pair;
    const int position = findAmp(id, pair);
    return position == -1 ? -1 : position + m_fixedColumns;
}

QString AAmplifierColumnsModel::cellKey(int row, int column) const
{
    return QStringLiteral("%1/%2").arg(m_amplifiers.at(column - m_fixedColumns).first, uniqueId(row));
}

void AAmplifierColumnsModel::setAmplifers(const QStringList &ids)
{
    const QStringList shown = amplifiers();
    for (const QString &id : ids)
        if (!shown.contains(id))
            appendAmplifier(id);
    QStringList dropped;
    for (const QString &id : shown)
        if (!ids.contains(id))
            dropped << id;
    removeAmplifiers(dropped);
}

int AAmplifierColumnsModel::findAmp(const QString &id, AmpPair &pair) const
{
    for (int i = 0; i < m_amplifiers.count(); ++i)
        if (m_amplifiers.at(i).first == id) {
            pair = m_amplifiers.at(i);
            return i;
        }
    return -1;
}

bool AAmplifierColumnsModel::ampPair(AmpPair &pair, const QString &id)
{
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Name);
    record.setUniqueId(QVariant(id));
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record, nullptr))
        return false;
    pair = AmpPair(record.uniqueId().toString(), record.name());
    return true;
}

bool AAmplifierColumnsModel::insertAmplifier(int position, const QString &id)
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
        if (acceptsProperty(property.propertyName()))
            rowIds << property.toChannelPropertyString();
    }
    const bool hadAmplifiers = !m_amplifiers.isEmpty();
    if (hadAmplifiers)
        addProperties(rowIds, id);
    const int column = position + m_fixedColumns;
    beginInsertColumns(QModelIndex(), column, column);
    m_amplifiers.insert(position, pair);
    for (int row = 0; row < rowCount(); ++row) {
        CAmplifierRowData data = rowData(row);
        data.insertColumns(position, 1);
        storeRowData(row, data);
    }
    endInsertColumns();
    if (!hadAmplifiers)
        addProperties(rowIds, id);
    return true;
}

bool AAmplifierColumnsModel::removeAmplifier(int position)
{
    return position >= 0 && position < amplifierCount() && removeAmplifiers({ m_amplifiers.at(position).first }) > 0;
}

int AAmplifierColumnsModel::removeAmplifiers(const QStringList &ids)
{
    QSet<QString> gone;
    std::vector<int> positions;
    for (const QString &id : ids) {
        AmpPair pair;
        const int position = findAmp(id, pair);
        if (position != -1 && !gone.contains(id)) {
            gone.insert(id);
            positions.push_back(position);
        }
    }
    if (positions.empty())
        return 0;
    for (int row = 0; row < rowCount(); ++row) {
        CAmplifierRowData data = rowData(row);
        bool counted = false;
        for (const QString &id : qAsConst(gone))
            counted = data.removeAmplifier(id) || counted;
        if (counted)
            storeRowData(row, data);
    }
    removeRowsWithoutAmplifiers();
    // The columns from the last run of neighbours up, so the runs before keep their places.
    std::sort(positions.begin(), positions.end());
    for (std::size_t end = positions.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && positions[start - 1] == positions[start] - 1)
            --start;
        const int first = positions[start];
        const int count = int(end - start);
        beginRemoveColumns(QModelIndex(), first + m_fixedColumns, first + m_fixedColumns + count - 1);
        m_amplifiers.erase(m_amplifiers.begin() + first, m_amplifiers.begin() + first + count);
        for (int row = 0; row < rowCount(); ++row) {
            CAmplifierRowData data = rowData(row);
            data.removeColumns(first, count);
            storeRowData(row, data);
        }
        endRemoveColumns();
        end = start;
    }
    for (int row = 0; row < rowCount(); ++row)
        checkForDifferentValues(row);
    return int(positions.size());
}

void AAmplifierColumnsModel::addProperties(const QStringList &rowIds, const QString &deviceId)
{
    QStringList added;
    for (const QString &rowId : rowIds) {
        const CDevicePropertyKey key(QStringLiteral("%1/%2").arg(deviceId, rowId));
        if (!key.isValid() || !acceptsProperty(key.propertyName()))
            continue;
        const int row = rowOfUniqueId(rowId);
        if (row != -1) {
            CAmplifierRowData data = rowData(row);
            if (data.addAmplifier(deviceId))
                storeRowData(row, data);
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
        CAmplifierRowData data;
        data.setDeviceChannel(key.channelNumber());
        data.setRecord(key.recordNumber());
        data.addAmplifier(deviceId);
        data.insertColumns(0, amplifierCount());
        initRow(data, key);
        m_items.insert(m_items.count(), rowId, wrapRow(data));
    }
    endInsertRows();
}

void AAmplifierColumnsModel::removeProperties(const QStringList &rowIds, const QString &deviceId)
{
    for (const QString &rowId : rowIds) {
        const int row = rowOfUniqueId(rowId);
        if (row == -1)
            continue;
        CAmplifierRowData data = rowData(row);
        if (data.removeAmplifier(deviceId))
            storeRowData(row, data);
    }
    removeRowsWithoutAmplifiers();
}

void AAmplifierColumnsModel::sortRowsByText(Qt::SortOrder order, const std::function<QString(int row)> &text)
{
    const QStringList ids = m_items.ids();
    sortRows(order, text, [this, &ids](const QVector<int> &newOrder) {
        QStringList sorted;
        sorted.reserve(newOrder.count());
        for (const int oldRow : newOrder)
            sorted << ids.at(oldRow);
        m_items.resort(sorted);
    });
}

void AAmplifierColumnsModel::removeRowsWithoutAmplifiers()
{
    removeRunsWhere([this](int row) { return rowData(row).referenceCounter() == 0; });
}

CAmplifierRowData AAmplifierColumnsModel::rowData(int row) const
{
    CAmplifierRowData data;
    const QVariant value = row >= 0 && row < m_items.count() ? m_items.dataAt(row) : QVariant();
    if (!unwrapRow(value, data)) {
        qWarning("Invalid data in %s row %d",
                 qPrintable(QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1)), row);
        return CAmplifierRowData();
    }
    return data;
}

void AAmplifierColumnsModel::storeRowData(int row, const CAmplifierRowData &data)
{
    if (row >= 0 && row < m_items.count())
        m_items.setData(row, wrapRow(data));
}

bool AAmplifierColumnsModel::anyDifferent(const QVector<QVariant> &values, const QVariant &value)
{
    for (const QVariant &other : values)
        if (other != value)
            return true;
    return false;
}

QVariant AAmplifierColumnsModel::comparedValue(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole);
}

void AAmplifierColumnsModel::checkForDifferentValues(int row)
{
    if (m_amplifiers.isEmpty() || row < 0 || row >= rowCount())
        return;
    bool different = false;
    if (amplifierCount() >= 2) {
        QVector<QVariant> seen;
        int type = QVariant::Invalid;
        for (int column = firstAmpColumn(); column <= lastAmpColumn() && !different; ++column) {
            QVariant value = comparedValue(row, column);
            if (!value.isValid())
                continue;
            if (type == QVariant::Invalid)
                type = AmplifierColumnsParts::comparisonType(value);
            value.convert(type);
            different = anyDifferent(seen, value);
            seen << value;
        }
    }
    CAmplifierRowData data = rowData(row);
    const bool old = data.isDifferentValue(0);
    if (different)
        data.setDifferentValue(0, true);
    else
        data.clearDifferentValue();
    storeRowData(row, data);
    if (old != different)
        emit differentValueFlagChanged(row, different);
}

bool AAmplifierColumnsModel::isDifferentValue(int row) const
{
    return row >= 0 && row < rowCount() && rowData(row).hasDifferentValues();
}

} // namespace P7742::GUI::Views::Tabs
