// The preset slot model: the slot rows, cells read from the property records, the sort.
#include "CAmplifierPresetModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

using DataModel::CDevicePropertyRecord;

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

} // namespace PresetModelParts

CAmplifierPresetModel::CAmplifierPresetModel(QObject *parent)
    : AAmplifierColumnsModel(TID_AmplifierPropertiesComparison, 1, parent)
{
}

CAmplifierPresetModel::~CAmplifierPresetModel() = default;

QVariant CAmplifierPresetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (isAmpColumn(section))
        return ampPairs().at(section - firstAmpColumn()).second;
    return tr("Preset");
}

QVariant CAmplifierPresetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || amplifierCount() == 0)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return AItemRecordModel::data(index, role);
    if (index.column() == 0)
        return propertyData(index.row()).displayName();
    if (!isAmpColumn(index.column()))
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
    if (!index.isValid() || index.row() >= rowCount() || amplifierCount() == 0)
        return false;
    return AItemRecordModel::setData(index, value, role);
}

Qt::ItemFlags CAmplifierPresetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void CAmplifierPresetModel::sort(int column, Qt::SortOrder order)
{
    const auto text = [this, column](int row) {
        if (!isAmpColumn(column))
            return propertyData(row).displayName();
        CDevicePropertyRecord record;
        return PresetModelParts::readProperty(record, cellKey(row, column), CDevicePropertyRecord::M_Value)
                   ? record.value().toString()
                   : QStringLiteral("-");
    };
    sortRowsByText(order, text);
}

DataModel::ARecord *CAmplifierPresetModel::constructRecord(void *memory, std::size_t size) const
{
    return constructRecordIn<CDevicePropertyRecord>(memory, size, __FILE__, __LINE__, BlockWarning::PlaceAndNeeded);
}

bool CAmplifierPresetModel::acceptsProperty(const QString &propertyName) const
{
    return propertyName == PresetModelParts::kPresetName;
}

void CAmplifierPresetModel::initRow(CAmplifierRowData &row, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const
{
    row.setDisplayName(CAmplifierPresetData::slotName(key.recordNumber()));
}

QVariant CAmplifierPresetModel::wrapRow(const CAmplifierRowData &row) const
{
    return QVariant::fromValue(CAmplifierPresetData(row));
}

bool CAmplifierPresetModel::unwrapRow(const QVariant &value, CAmplifierRowData &row) const
{
    if (!value.canConvert<CAmplifierPresetData>())
        return false;
    row = value.value<CAmplifierPresetData>();
    return true;
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
