// The amplifier property comparison model: rows by the property filter, cells read from and
// written to the property records, "Apply to all", the sort and the column names.
#include "CPropertiesAmplifierModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/P7742Globals.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using DataModel::CDevicePropertyRecord;

namespace PropertiesModelParts {

enum FixedColumn : int {
    FC_Name = 0,
    FC_Channel = 1,
    FC_Record = 2,
    FC_Count = 3,
};
// The value column of a device-property record.
constexpr int kValueColumn = 3;

Controller::AController *controller()
{
    return CApplication::controller();
}

} // namespace PropertiesModelParts

CPropertiesAmplifierModel::CPropertiesAmplifierModel(QObject *parent)
    : AAmplifierColumnsModel(TID_AmplifierPropertiesComparison, PropertiesModelParts::FC_Count, parent)
{
    CServiceAmplifierPropertyData::registerMetaType();
}

CPropertiesAmplifierModel::~CPropertiesAmplifierModel() = default;

QVariant CPropertiesAmplifierModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    using namespace PropertiesModelParts;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FC_Name:
        return tr("Name");
    case FC_Channel:
        return tr("Device/Ch.");
    case FC_Record:
        return tr("Rec.");
    default:
        return isAmpColumn(section) ? QVariant(ampPairs().at(section - firstAmpColumn()).second) : QVariant();
    }
}

bool CPropertiesAmplifierModel::readCell(int row, int column, quint64 members) const
{
    Controller::AController *controller = PropertiesModelParts::controller();
    if (controller == nullptr)
        return false;
    m_cell.setValidMembers(members);
    m_cell.setUniqueId(QVariant(cellKey(row, column)));
    return controller->getRecord(&m_cell, nullptr);
}

QVariant CPropertiesAmplifierModel::data(const QModelIndex &index, int role) const
{
    using namespace PropertiesModelParts;
    if (!index.isValid() || index.row() >= rowCount() || amplifierCount() == 0)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return AItemRecordModel::data(index, role);
    switch (index.column()) {
    case FC_Name:
        return propertyData(index.row()).displayName();
    case FC_Channel:
        return propertyData(index.row()).deviceChannel();
    case FC_Record:
        return int(propertyData(index.row()).record());
    default:
        break;
    }
    if (!isAmpColumn(index.column()) ||
        !readCell(index.row(), index.column(),
                  CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_ValueStringIndex) ||
        !m_cell.isLoaded())
        return QVariant();
    const QVariant value = m_cell.value();
    if (m_cell.valueStringIndex() > 0) {
        const QString text = controller()->valueToString(m_cell.valueStringIndex(), value);
        if (!text.isNull())
            return text;
    }
    return value;
}

bool CPropertiesAmplifierModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || amplifierCount() == 0)
        return false;
    if (role != Qt::EditRole)
        return AItemRecordModel::setData(index, value, role);
    Controller::AController *controller = PropertiesModelParts::controller();
    if (!isAmpColumn(index.column()) || !value.isValid() || value.isNull() || controller == nullptr)
        return false;
    return controller->setProperty(value, Controller::DG_AmplifierProperty, PropertiesModelParts::kValueColumn,
                                   cellKey(index.row(), index.column()));
}

Qt::ItemFlags CPropertiesAmplifierModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!isAmpColumn(index.column()) || index.row() >= rowCount())
        return shown;
    const bool modeAllows = appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit;
    if (modeAllows && readCell(index.row(), index.column(), CDevicePropertyRecord::M_Flags) &&
        m_cell.flags().testFlag(DataModel::DPF_Editable))
        return shown | Qt::ItemIsEditable;
    return shown;
}

void CPropertiesAmplifierModel::sort(int column, Qt::SortOrder order)
{
    using namespace PropertiesModelParts;
    if (rowCount() < 2 || column < FC_Name || column > FC_Record)
        return;
    // Rows whose keys are equal keep the order of their channels and records (numerically):
    // the sort is stable and runs over rows put in that order first.
    const auto number = [](qint64 value) {
        return QStringLiteral("%1").arg(value + (qint64(1) << 32), 12, 10, QLatin1Char('0'));
    };
    sortRowsByText(Qt::AscendingOrder, [this, &number](int row) {
        const CServiceAmplifierPropertyData data = propertyData(row);
        return number(data.deviceChannel()) + number(data.record());
    });
    const auto text = [this, column](int row) {
        const CServiceAmplifierPropertyData data = propertyData(row);
        if (column == FC_Channel)
            return QString::number(data.deviceChannel());
        if (column == FC_Record)
            return QString::number(data.record());
        return data.displayName();
    };
    sortRowsByText(order, text);
}

DataModel::ARecord *CPropertiesAmplifierModel::constructRecord(void *memory, std::size_t size) const
{
    return constructRecordIn<CDevicePropertyRecord>(memory, size, "Gui/Views/Tabs/propertiesDeviceTab", __LINE__,
                                                     BlockWarning::PlaceAndNeeded);
}

void CPropertiesAmplifierModel::setFilter(const QString &filterName)
{
    setAmplifers({});
    if (amplifierCount() == 0)
        m_filter = filterName;
}

CServiceAmplifierPropertyData CPropertiesAmplifierModel::propertyData(int row) const
{
    if (amplifierCount() == 0)
        return CServiceAmplifierPropertyData();
    return CServiceAmplifierPropertyData(rowData(row));
}

bool CPropertiesAmplifierModel::setRowData(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= rowCount() || !isAmpColumn(index.column()) ||
        !readCell(index.row(), index.column(), CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags) ||
        !m_cell.isLoaded())
        return false;
    const QVariant value = m_cell.value();
    for (int column = firstAmpColumn(); column <= lastAmpColumn(); ++column) {
        const QModelIndex cell = this->index(index.row(), column);
        if (flags(cell).testFlag(Qt::ItemIsEditable))
            setData(cell, value, Qt::EditRole);
    }
    return true;
}

bool CPropertiesAmplifierModel::getRecord(DataModel::ARecord *record, const QModelIndex &index) const
{
    Controller::AController *controller = PropertiesModelParts::controller();
    if (record == nullptr || controller == nullptr || !index.isValid() || index.model() != this ||
        index.row() >= rowCount() || !isAmpColumn(index.column()))
        return false;
    record->setUniqueId(QVariant(cellKey(index.row(), index.column())));
    return controller->getRecord(record, nullptr);
}

void CPropertiesAmplifierModel::updateAmpHeader(int column, const QString &name)
{
    if (column < firstAmpColumn()) {
        qWarning("updateAmpHeader column=%d no amp column", column);
        return;
    }
    const int position = column - firstAmpColumn();
    if (position >= amplifierCount()) {
        qWarning("updateAmpHeader amp=%d >= m_amps.size()=%d", position, amplifierCount());
        return;
    }
    setAmpName(position, name);
}

bool CPropertiesAmplifierModel::acceptsProperty(const QString &propertyName) const
{
    Controller::AController *controller = PropertiesModelParts::controller();
    const Controller::CPropertyFilter *filter = controller ? controller->propertiesFilter(m_filter) : nullptr;
    return filter && filter->filterProperty(propertyName);
}

void CPropertiesAmplifierModel::initRow(CAmplifierRowData &row, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_DisplayName);
    record.setUniqueId(QVariant(key.toString()));
    Controller::AController *controller = PropertiesModelParts::controller();
    if (controller && controller->getRecord(&record, nullptr))
        row.setDisplayName(record.displayName());
}

QVariant CPropertiesAmplifierModel::wrapRow(const CAmplifierRowData &row) const
{
    return QVariant::fromValue(CServiceAmplifierPropertyData(row));
}

bool CPropertiesAmplifierModel::unwrapRow(const QVariant &value, CAmplifierRowData &row) const
{
    if (!value.canConvert<CServiceAmplifierPropertyData>())
        return false;
    row = value.value<CServiceAmplifierPropertyData>();
    return true;
}

QVariant CPropertiesAmplifierModel::comparedValue(int row, int column) const
{
    return readCell(row, column, CDevicePropertyRecord::M_Value) ? m_cell.value() : QVariant();
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
