// The service ports table's view: row editors and the info button.
#include "CServicePortsTableView.h"

#include "CInfoButtonEditor.h"
#include "CServicePortsTableModel.h"

#include "Gui/ADialogOpener.h"
#include "Gui/CTabItemDelegate.h"

#include <QPushButton>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

namespace ServicePortsViewParts {
// Minimum width and extra width (-1: no limit) of each column.
const int kColumnSizes[SPCOL_Count][2] = { { 160, -1 }, { 40, 0 }, { 140, -1 }, { 80, 0 } };
} // namespace ServicePortsViewParts

CServicePortsTableView::CServicePortsTableView(QWidget *parent)
    : CTableView(parent)
{
    for (int column = 0; column < SPCOL_Count; ++column)
        setColumnSizeParams(column, ServicePortsViewParts::kColumnSizes[column][0],
                            ServicePortsViewParts::kColumnSizes[column][1]);
}

CServicePortsTableView::~CServicePortsTableView() = default;

void CServicePortsTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        openPersistentEditor(model()->index(row, SPCOL_Model, parent));
        const QModelIndex info = model()->index(row, SPCOL_Info, parent);
        openPersistentEditor(info);
        CTabItemDelegate *delegate = tabItemDelegate(info);
        if (auto *button = qobject_cast<CInfoButtonEditor *>(delegate ? delegate->editorAt(info) : nullptr))
            connect(button, QOverload<QPersistentModelIndex>::of(&CInfoButtonEditor::clickedButton), this,
                    &CServicePortsTableView::onClickedInfo, Qt::UniqueConnection);
    }
    CTableView::rowsInserted(parent, start, end);
}

void CServicePortsTableView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        closePersistentEditor(model()->index(row, SPCOL_Model, parent));
        closePersistentEditor(model()->index(row, SPCOL_Info, parent));
    }
    CTableView::rowsAboutToBeRemoved(parent, start, end);
}

void CServicePortsTableView::onClickedInfo(const QPersistentModelIndex &index)
{
    const auto *records = qobject_cast<const ARecordModel *>(model());
    if (!records || !index.isValid())
        return;
    ADialogOpener::current().openServicePortInfo(records->uniqueId(index.row()), this);
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
