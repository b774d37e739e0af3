// The properties table model: choosing the property set, cells, edits and their refreshes.
#include "CRemotePropertiesTableModel.h"

#include "CViewProperties.h"
#include "PropertiesDockFunctions.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>
#include <QFont>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

// The rows whose value column shows the value as text (no persistent editor shows them).
bool shownAsText(int row)
{
    return row == PTR_Separator || row == PTR_Header || row == PTR_DebugJoinedId || row == PTR_DebugFunctionKey
           || row == PTR_DebugUniqueId;
}

bool comboRow(int row)
{
    switch (row) {
    case PTR_Alignment: case PTR_Function: case PTR_Subfunction: case PTR_NameAlignment: case PTR_Orientation:
    case PTR_Target: case PTR_TargetType: case PTR_Value:
        return true;
    default:
        return false;
    }
}

bool textRow(int row)
{
    return row == PTR_ConfirmationOffMessage || row == PTR_ConfirmationOnMessage || row == PTR_Name
           || row == PTR_DebugJoinedId || row == PTR_DebugFunctionKey || row == PTR_DebugUniqueId;
}

// The rows refreshed after an edit of the target, in order; the last only without a repaint.
const PropertiesTableRow kTargetRefreshRows[] = { PTR_TargetType, PTR_Target,   PTR_Function, PTR_Subfunction,
                                                  PTR_LimitMin,   PTR_LimitMax, PTR_JoinSplit };

} // namespace

CRemotePropertiesTableModel::CRemotePropertiesTableModel(QObject *parent)
    : APropertiesTableModel(parent)
{
}

CRemotePropertiesTableModel::~CRemotePropertiesTableModel() = default;

std::unique_ptr<AProperties> CRemotePropertiesTableModel::createProperties(const QList<quint64> &ids) const
{
    if (ids.isEmpty()) {
        RemoteView::CRemoteView *view = currentView();
        if (!view)
            return nullptr;
        auto set = std::make_unique<CViewProperties>();
        set->init(QVariant::fromValue<qulonglong>(view->viewId()));
        return set;
    }
    // Items: the single-item and multi-selection property sets are built in the following
    // steps of the properties dock; until then a selection of items shows no rows.
    return nullptr;
}

void CRemotePropertiesTableModel::setColumnIds(const QList<quint64> &ids)
{
    // The ids shown are settled first (no ids: the active view's own selection when it has
    // one), so that the model is reset once.
    QList<quint64> shown = ids;
    if (shown.isEmpty()) {
        if (RemoteView::CRemoteView *view = currentView())
            shown = view->selectedItems();
    }
    beginResetModel();
    QList<QVariant> columnIds;
    for (quint64 id : qAsConst(shown))
        columnIds << QVariant::fromValue<qulonglong>(id);
    APropertiesTableModel::setColumnIds(columnIds);
    m_indexToRow.clear();
    m_rowToIndex.clear();
    m_properties = createProperties(shown);
    if (m_properties) {
        const QList<PropertiesTableRow> rows = m_properties->tableRows();
        for (int n = 0; n < rows.count(); ++n) {
            m_indexToRow.insert(n, rows.at(n));
            m_rowToIndex.insert(rows.at(n), n);
        }
    }
    endResetModel();
}

int CRemotePropertiesTableModel::rowCount(const QModelIndex &) const
{
    return m_indexToRow.count();
}

int CRemotePropertiesTableModel::mapTableRowToIndexRow(PropertiesTableRow row) const
{
    return m_rowToIndex.value(row, -1);
}

int CRemotePropertiesTableModel::mapIndexRowToTableRow(int modelRow) const
{
    return m_indexToRow.contains(modelRow) ? int(m_indexToRow.value(modelRow)) : -1;
}

QModelIndex CRemotePropertiesTableModel::substitute(const QModelIndex &index) const
{
    return createIndex(int(m_indexToRow.value(index.row(), PTR_Separator)), 1);
}

QString CRemotePropertiesTableModel::caption(int modelRow) const
{
    const PropertiesRowInfo *info = propertiesRowInfo(mapIndexRowToTableRow(modelRow));
    if (!info || !info->cellText) {
        qWarning("Unknown Control text requested in %s %d", __FILE__, __LINE__);
        return QString();
    }
    return tr(info->cellText);
}

QPair<double, double> CRemotePropertiesTableModel::limits(int modelRow) const
{
    if (!m_properties)
        return { -100.0, 100.0 };
    return m_properties->limits(m_indexToRow.value(modelRow, PTR_Separator));
}

double CRemotePropertiesTableModel::stepWidth(int modelRow) const
{
    if (!m_properties) {
        qWarning("Unknown Stepwidth requested in %s %d", __FILE__, __LINE__);
        return 0;
    }
    return m_properties->stepWidth(m_indexToRow.value(modelRow, PTR_Separator));
}

PropertiesChoiceList CRemotePropertiesTableModel::dropDownContent(int modelRow) const
{
    return m_properties ? m_properties->dropDownContent(m_indexToRow.value(modelRow, PTR_Separator))
                        : PropertiesChoiceList();
}

int CRemotePropertiesTableModel::simpleControlType(int row)
{
    const PropertiesRowInfo *info = propertiesRowInfo(row);
    if (!info) {
        qWarning("Unknown TableRowType found in %s %d", __FILE__, __LINE__);
        return 0;
    }
    return info->control;
}

QList<int> CRemotePropertiesTableModel::simpleControlTypes() const
{
    QList<int> types;
    for (int n = 0; n < rowCount(); ++n)
        types << simpleControlType(m_indexToRow.value(n));
    return types;
}

QVariant CRemotePropertiesTableModel::toolTip(const QModelIndex &index) const
{
    const int row = m_indexToRow.value(index.row(), PTR_Separator);
    if (index.column() == 1 && comboRow(row)) {
        const QVariant shown = m_properties->data(substitute(index), Qt::DisplayRole);
        for (const PropertiesChoice &choice : m_properties->dropDownContent(PropertiesTableRow(row))) {
            if (choice.first == shown)
                return choice.second.toString();
        }
        return QVariant();
    }
    if (index.column() == 1 && textRow(row))
        return m_properties->data(substitute(index), Qt::DisplayRole);
    if (index.column() == 1 && row == PTR_JoinSplit) {
        CMainWindow *window = GetMainWindow();
        QAction *join = window ? window->action(AA_JoinSplit) : nullptr;
        return tr("Group the selected items to form a single block or ungroup them. (%1)")
            .arg(join ? join->shortcut().toString(QKeySequence::NativeText) : QString());
    }
    return m_properties->rowCaption(PropertiesTableRow(row));
}

QVariant CRemotePropertiesTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || !m_properties)
        return QVariant();
    const int row = m_indexToRow.value(index.row(), PTR_Separator);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return m_properties->rowCaption(PropertiesTableRow(row));
        if (!propertiesRowInfo(row)) {
            qWarning("Unknown TableRowType found in %s %d", __FILE__, __LINE__);
            return m_properties->data(substitute(index), Qt::EditRole);
        }
        return shownAsText(row) ? m_properties->data(substitute(index), Qt::EditRole) : QVariant();
    case Qt::EditRole:
        if (index.column() == 0)
            return m_properties->rowCaption(PropertiesTableRow(row));
        return m_properties->data(substitute(index), Qt::EditRole);
    case Qt::ToolTipRole:
        return toolTip(index);
    case Qt::FontRole:
        if (index.row() == 0 && index.column() == 0) {
            QFont bold;
            bold.setWeight(QFont::Bold);
            return bold;
        }
        return QVariant();
    case Qt::BackgroundRole:
    case Qt::UserRole:
        return m_properties->data(index, role);
    default:
        return QVariant();
    }
}

void CRemotePropertiesTableModel::refreshRow(int modelRow, bool repaint)
{
    const QModelIndex value = index(modelRow, 1);
    emit rowDataChanged(value);
    if (!repaint)
        return;
    emit update(index(modelRow, 0));
    emit update(value);
}

bool CRemotePropertiesTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this || !m_properties)
        return false;
    if (role == Qt::UserRole) {
        m_properties->setData(index, value, role);
        emit rowDataChanged(index);
        emit update(this->index(index.row(), 0));
        emit update(this->index(index.row(), 1));
        return true;
    }
    if (role != Qt::EditRole || index.column() != 1 || !value.isValid() || value.isNull())
        return false;
    m_properties->setData(substitute(index), value, Qt::EditRole);
    const int row = m_indexToRow.value(index.row(), PTR_Separator);
    const bool targetEdit = row == PTR_Function || row == PTR_Subfunction || row == PTR_JoinSplit
                            || row == PTR_Target || row == PTR_TargetType;
    if (!targetEdit) {
        refreshRow(index.row(), true);
        return true;
    }
    for (PropertiesTableRow dependent : kTargetRefreshRows) {
        if (const int shown = mapTableRowToIndexRow(dependent); shown >= 0)
            refreshRow(shown, true);
    }
    if (const int relative = mapTableRowToIndexRow(PTR_RelativeControl); relative >= 0)
        refreshRow(relative, false);
    return true;
}

Qt::ItemFlags CRemotePropertiesTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemFlags();
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return m_properties ? m_properties->flags(substitute(index)) : Qt::ItemFlags();
}

void CRemotePropertiesTableModel::updateTargetDropDown()
{
    if (const int row = mapTableRowToIndexRow(PTR_Target); row >= 0)
        emit rowDataChanged(index(row, 1));
}

void CRemotePropertiesTableModel::updatePictureDropDown()
{
    for (PropertiesTableRow picture : { PTR_PictureDay, PTR_PictureNight }) {
        if (const int row = mapTableRowToIndexRow(picture); row >= 0)
            emit rowDataChanged(index(row, 1));
    }
}

void CRemotePropertiesTableModel::updateProperties(quint64 changes)
{
    if (!m_properties || !m_properties->updateProperties(changes, this))
        return;
    for (int n = 0; n < rowCount(); ++n)
        emit rowDataChanged(index(n, 1));
}

void CRemotePropertiesTableModel::clearPointer()
{
    m_properties.reset();
}

void CRemotePropertiesTableModel::clearInternalData()
{
    m_indexToRow.clear();
    m_rowToIndex.clear();
    m_properties.reset();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
