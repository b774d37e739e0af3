// The firmware table's view: row editors and download states.
#include "CFirmwareView.h"

#include "CFirmwareActionEditor.h"
#include "CFirmwareModel.h"
#include "CFirmwareTab.h"

#include "Gui/CTabItemDelegate.h"
#include "Gui/Views/Tabs/ServicePortsTab/CInfoButtonEditor.h"

#include <QPushButton>

namespace P7742::GUI::Views::Tabs::FirmwareTab {

using DataModel::CFirmwareRecord;

namespace FirmwareViewParts {
// Minimum width and extra width (-1: no limit) of each column.
const int kColumnSizes[FCOL_Count][2] = { { 60, 20 }, { 68, 20 }, { 75, 20 }, { 80, 20 }, { 84, 20 }, { 200, -1 } };
} // namespace FirmwareViewParts

CFirmwareView::CFirmwareView(FirmwareType type, QWidget *parent)
    : CTableView(parent)
    , m_type(type)
{
    for (int column = 0; column < FCOL_Count; ++column)
        setColumnSizeParams(column, FirmwareViewParts::kColumnSizes[column][0], FirmwareViewParts::kColumnSizes[column][1]);
}

CFirmwareView::~CFirmwareView() = default;

CFirmwareActionEditor *CFirmwareView::actionEditor(int row) const
{
    return model() ? qobject_cast<CFirmwareActionEditor *>(indexWidget(model()->index(row, FCOL_Action))) : nullptr;
}

void CFirmwareView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    auto *tab = qobject_cast<CFirmwareTab *>(parentWidget());
    for (int row = start; row <= end; ++row) {
        const QModelIndex info = model()->index(row, FCOL_ReleaseNotes, parent);
        openPersistentEditor(info);
        const QModelIndex action = model()->index(row, FCOL_Action, parent);
        if (!indexWidget(action)) {
            openPersistentEditor(action);
            if (auto *editor = qobject_cast<CFirmwareActionEditor *>(indexWidget(action)); editor && tab) {
                connect(editor, &CFirmwareActionEditor::downloadNow, tab, &CFirmwareTab::onDownloadFirmwareNow);
                connect(editor, &CFirmwareActionEditor::downloadCancelled, tab, &CFirmwareTab::onDownloadFirmwareCancel);
            }
        }
        if (auto *button = qobject_cast<ServicePortsTab::CInfoButtonEditor *>(indexWidget(info)))
            connect(button, QOverload<QPersistentModelIndex>::of(&ServicePortsTab::CInfoButtonEditor::clickedButton),
                    this, &CFirmwareView::onClickedInfo, Qt::UniqueConnection);
    }
    CTableView::rowsInserted(parent, start, end);
}

void CFirmwareView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        closePersistentEditor(model()->index(row, FCOL_ReleaseNotes, parent));
        closePersistentEditor(model()->index(row, FCOL_Action, parent));
    }
    CTableView::rowsAboutToBeRemoved(parent, start, end);
}

void CFirmwareView::onClickedInfo(const QPersistentModelIndex &index)
{
    if (const auto *records = qobject_cast<const ARecordModel *>(model()); records && index.isValid())
        emit clickedInfoButton(records->uniqueId(index.row()));
}

void CFirmwareView::onFirmwareLoadingProgressChanged(LoadingState state, int row, int progress)
{
    if (state == LS_None)
        return;
    if (state == LS_Running) {
        updateRow(row);
        return;
    }
    CFirmwareActionEditor *editor = actionEditor(row);
    if (!editor)
        return;
    const CFirmwareRecord::ActionState target =
        state == LS_Started ? CFirmwareRecord::AS_Downloading
                            : progress != 0 ? CFirmwareRecord::AS_DownloadOffered : CFirmwareRecord::AS_None;
    if (editor->actionState() != target) {
        editor->setActionState(target);
        updateRow(row);
    }
}

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
