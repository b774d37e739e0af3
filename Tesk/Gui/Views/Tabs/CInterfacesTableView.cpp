// The interfaces table's view: row editors, lock state and name choice.
#include "CInterfacesTableView.h"

#include "InterfaceRecords.h"
#include "CConnectButtonDelegate.h"
#include "CConnectButtonEditor.h"
#include "CInterfacesTableModel.h"
#include "CSelectNameEditor.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/interface.h"

#include <QHeaderView>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

namespace InterfacesTableViewParts {

constexpr quint64 kNamesMembers = DataModel::VM_Name | DataModel::VM_Data;
constexpr quint64 kNameChangeMask =
    DataModel::VM_Data | DataModel::VM_Name | CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex;

// Minimum width and extra width (-1: no limit) of each column. Where they do not fit, all but
// the Active column's buttons narrow down to their texts; the name takes what is left first.
const int kColumnSizes[ICOL_Count][2] = { { 70, 20 }, { 240, -1 }, { 55, 0 }, { 80, 20 }, { 110, -1 }, { 80, 20 } };

} // namespace InterfacesTableViewParts

CInterfacesTableView::CInterfacesTableView(QWidget *parent)
    : CTableView(parent)
{
    for (int column = 0; column < ICOL_Count; ++column)
        setColumnSizeParams(column, InterfacesTableViewParts::kColumnSizes[column][0],
                            InterfacesTableViewParts::kColumnSizes[column][1]);
    setTextElideMode(Qt::ElideLeft);
    // On a laptop's width the list fits without scrolling across (its "Bus load" cut), and
    // an interface's name shows whole ("can-amp-sim-TCP-SE..." before).
    setNarrowsToHeaders(true);
    setColumnFitsContents(ICOL_Name);
}

CInterfacesTableView::~CInterfacesTableView() = default;

void CInterfacesTableView::initSort()
{
    if (model())
        applyDefaultSort(ICOL_Model, Qt::AscendingOrder, true);
}

QString CInterfacesTableView::rowId(int row) const
{
    const auto *records = qobject_cast<const ARecordModel *>(model());
    return records ? records->uniqueId(row) : QString();
}

CConnectButtonEditor *CInterfacesTableView::connectEditor(int row) const
{
    return model() ? qobject_cast<CConnectButtonEditor *>(indexWidget(model()->index(row, ICOL_Active))) : nullptr;
}

CSelectNameEditor *CInterfacesTableView::nameEditor(int row) const
{
    return model() ? qobject_cast<CSelectNameEditor *>(indexWidget(model()->index(row, ICOL_Name))) : nullptr;
}

void CInterfacesTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        const QModelIndex active = model()->index(row, ICOL_Active, parent);
        openPersistentEditor(active);
        const QString id = rowId(row);
        if (auto *button = connectEditor(row)) {
            connect(button, QOverload<QPersistentModelIndex, bool>::of(&CConnectButtonEditor::clickedButton), this,
                    &CInterfacesTableView::onClickedConnect);
            // The button is made shortly after the editor: it starts from the record's state.
            button->onInterfaceDataChanged(id, ~0ULL);
        }
        CInterfaceRecord record;
        if (readInterfaceRecord(record, id, InterfacesTableViewParts::kNamesMembers) &&
            record.namesCount() > 1)
            createNameEditor(&record, model()->index(row, ICOL_Name, parent));
        updateLockState(row);
    }
    CTableView::rowsInserted(parent, start, end);
}

void CInterfacesTableView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        closePersistentEditor(model()->index(row, ICOL_Active, parent));
        closePersistentEditor(model()->index(row, ICOL_Name, parent));
    }
    CTableView::rowsAboutToBeRemoved(parent, start, end);
}

void CInterfacesTableView::createNameEditor(const CInterfaceRecord *record, const QModelIndex &index)
{
    Q_UNUSED(record)
    openPersistentEditor(index);
    if (auto *names = qobject_cast<CSelectNameEditor *>(indexWidget(index)))
        connect(names, &CSelectNameEditor::currentIndexChanged, this, &CInterfacesTableView::onChangedInterfaceSocket,
                Qt::UniqueConnection);
}

void CInterfacesTableView::updateLockState(int row)
{
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, rowId(row), DataModel::VM_Status))
        return;
    const bool online = appOnlineMode == AOOM_Online;
    const bool free = !online && !record.hasConflict();
    if (CConnectButtonEditor *button = connectEditor(row))
        button->setEnabled(free || (!online && record.isMarkedForOpen()));
    if (CSelectNameEditor *names = nameEditor(row))
        names->setEnabled(free && !record.isOpen());
    updateRow(row);
}

void CInterfacesTableView::onAppOnlineModeChanged()
{
    if (!model())
        return;
    for (int row = 0; row < model()->rowCount(); ++row)
        updateLockState(row);
}

void CInterfacesTableView::onInterfaceDataChanged(const QString &id, qulonglong changes)
{
    const auto *records = qobject_cast<const ARecordModel *>(model());
    const int row = records ? records->rowOfUniqueId(id) : -1;
    if (row == -1)
        return;
    updateLockState(row);
    if (changes & InterfacesTableViewParts::kNameChangeMask)
        onInterfaceSubnameChanged(row, id);
    if (qobject_cast<CConnectButtonDelegate *>(itemDelegateForColumn(ICOL_Active)))
        if (CConnectButtonEditor *button = connectEditor(row))
            button->onInterfaceDataChanged(id, changes);
    if (changes & DataModel::VM_Status)
        updateRow(row);
}

void CInterfacesTableView::onInterfaceSubnameChanged(int row, const QString &id)
{
    if (row == -1 || id.isEmpty() || !model())
        return;
    const QModelIndex index = model()->index(row, ICOL_Name);
    CSelectNameEditor *names = nameEditor(row);
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, id, InterfacesTableViewParts::kNamesMembers)) {
        if (names)
            closePersistentEditor(index);
        return;
    }
    if (!names && record.namesCount() > 1)
        createNameEditor(&record, index);
    else if (names && record.namesCount() <= 1)
        closePersistentEditor(index);
    else if (names)
        names->setNames(record.displayNames(), record.displayName());
}

void CInterfacesTableView::onChangedInterfaceSocket(const QString &newName, const QPersistentModelIndex &index)
{
    const QString id = rowId(index.row());
    CInterfaceRecord record;
    if (!index.isValid() ||
        !readInterfaceRecord(record, id, CInterfaceRecord::VM_ActiveIndex | DataModel::VM_Data))
        return;
    const CInterfaceRecord::Info *active = record.info();
    if (!active)
        return;
    CInterfaceRecord::Info copy = *active;
    copy.name = newName;
    record.setActiveIndex(Controller::AController::createUniqueInterfaceName(copy));
    if (Controller::AController *controller = CApplication::controller())
        controller->setRecord(QVariant(id), &record, nullptr, nullptr, true);
}

void CInterfacesTableView::onClickedConnect(const QPersistentModelIndex &index, bool checked)
{
    emit clickedConnectInterfaceButton(rowId(index.row()), checked);
}

void CInterfacesTableView::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTableView::updateStyleSettings(style);
    if (!model())
        return;
    for (int row = 0; row < model()->rowCount(); ++row)
        if (CConnectButtonEditor *button = connectEditor(row))
            button->setIcon(button->isChecked());
}

QItemSelectionModel::SelectionFlags CInterfacesTableView::selectionCommand(const QModelIndex &index,
                                                                          const QEvent *event) const
{
    if (index.isValid() && !(model()->flags(index) & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return CTableView::selectionCommand(index, event);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
