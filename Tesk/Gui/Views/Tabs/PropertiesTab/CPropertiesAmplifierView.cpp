// The comparison table: column widths, cell editors, commits, record changes, Apply to all.
#include "CPropertiesAmplifierView.h"

#include "CAmplifierPropertiesEditor.h"
#include "CPropertiesAmplifierModel.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "Gui/CTabItemDelegate.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using DataModel::CDevicePropertyRecord;

namespace AmplifierViewParts {

constexpr int kFirstAmplifierColumn = 3;
constexpr int kChannelWidth = 90;
constexpr int kRecordWidth = 50;
constexpr int kNameReserve = 140; // left free beside the name column without amplifiers
constexpr int kNarrowest = 125;
constexpr int kWidest = 210;
constexpr int kNarrowestName = 120; // the name column shrinks to this for the amplifiers' cells

bool editorsEnabled()
{
    return appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit;
}

// The width the widest toggle button or list of the cell editors needs for its text whole
// (the editors open on the viewport, shown or scrolled out of view).
int widestEditorText(const QWidget *viewport)
{
    int widest = 0;
    for (const auto *editor : viewport->findChildren<CAmplifierPropertiesEditor *>(QString(), Qt::FindDirectChildrenOnly))
        widest = qMax(widest, editor->wholeTextWidth());
    return widest;
}

} // namespace AmplifierViewParts

CPropertiesAmplifierView::CPropertiesAmplifierView(QWidget *parent)
    : CTableView(parent)
{
    QHeaderView *header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setCascadingSectionResizes(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    resizeColumns();
    connect(header, &QHeaderView::sectionCountChanged, this, &CPropertiesAmplifierView::onSectionCountChanged);
}

CPropertiesAmplifierView::~CPropertiesAmplifierView() = default;

CPropertiesAmplifierModel *CPropertiesAmplifierView::comparisonModel() const
{
    return qobject_cast<CPropertiesAmplifierModel *>(model());
}

QMenu *CPropertiesAmplifierView::contextMenu() const
{
    return m_menu;
}

void CPropertiesAmplifierView::resizeColumns()
{
    using namespace AmplifierViewParts;
    QHeaderView *header = horizontalHeader();
    const int count = header->count();
    if (count == 0)
        return;
    int available = columnsWidth();
    const int amplifiers = qMax(0, count - kFirstAmplifierColumn);
    for (int column = 0; column < count; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    if (amplifiers > 0) {
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        available -= columnWidth(0);
    } else {
        setColumnWidth(0, qMax(0, available - kNameReserve));
    }
    if (count > 1) {
        setColumnWidth(1, kChannelWidth);
        available -= kChannelWidth;
    }
    if (count > 2) {
        setColumnWidth(2, kRecordWidth);
        available -= kRecordWidth;
    }
    if (amplifiers == 0)
        return;
    // Every amplifier column at least as wide as the widest button or list needs for its
    // text, past the usual widest share where it must; the name column gives way first below.
    m_editorTextWidth = widestEditorText(viewport());
    const int share = qMax(qBound(kNarrowest, available / amplifiers, kWidest), m_editorTextWidth);
    for (int column = kFirstAmplifierColumn; column < count; ++column)
        setColumnWidth(column, share);
    if (share * amplifiers < available) {
        const int name = columnWidth(0);
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        setColumnWidth(0, name + available - share * amplifiers);
    } else if (share * amplifiers > available) {
        // A long property name gives up width first, so that the amplifiers' cells with their
        // step buttons stay inside the pane as long as the name keeps a readable width. Where
        // a single amplifier's column still does not fit, the channel and record columns
        // narrow to their texts and the amplifier's column takes the room that is left, even
        // below its widest toggle's text (that text is elided, the step buttons stay in
        // view); several amplifiers scroll across.
        const int name = columnWidth(0);
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        const int narrowed = qMax(qMin(name, kNarrowestName), name - (share * amplifiers - available));
        setColumnWidth(0, narrowed);
        int over = share * amplifiers - (available + name - narrowed);
        for (int column = 1; amplifiers == 1 && column < kFirstAmplifierColumn && over > 0; ++column) {
            const int least = qMin(columnWidth(column), qMax(headerTextWidth(column), shownCellsWidth(column)));
            const int given = qMin(over, columnWidth(column) - least);
            setColumnWidth(column, columnWidth(column) - given);
            over -= given;
        }
        if (amplifiers == 1 && over > 0)
            setColumnWidth(kFirstAmplifierColumn, qMax(0, share - over));
    }
}

void CPropertiesAmplifierView::resizeEvent(QResizeEvent *event)
{
    resizeColumns();
    resizeColumns();
    QTableView::resizeEvent(event);
}

void CPropertiesAmplifierView::onSectionCountChanged(int, int)
{
    resizeColumns();
}

void CPropertiesAmplifierView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept(); // no editing starts by a double-click
}

int CPropertiesAmplifierView::openEditor(const QModelIndex &index)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    CDevicePropertyRecord record;
    record.setValidMembers(CDevicePropertyRecord::M_Flags);
    if (model == nullptr || !model->getRecord(&record, index) || !record.isWriteable())
        return 0;
    openPersistentEditor(index);
    onEditorCreated(index);
    return editorTextWidth(index);
}

int CPropertiesAmplifierView::editorTextWidth(const QModelIndex &index) const
{
    auto *delegate = qobject_cast<CTabItemDelegate *>(itemDelegate(index));
    auto *editor = delegate ? qobject_cast<CAmplifierPropertiesEditor *>(delegate->editorAt(index)) : nullptr;
    return editor ? editor->wholeTextWidth() : 0;
}

void CPropertiesAmplifierView::fitColumnsTo(int editorTextWidth)
{
    if (editorTextWidth > m_editorTextWidth)
        resizeColumns();
}

void CPropertiesAmplifierView::onRowsInserted(const QModelIndex &, int first, int last)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    if (model == nullptr)
        return;
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        for (int column = model->firstAmpColumn(); model->isAmpColumn(column); ++column)
            widest = qMax(widest, openEditor(model->index(row, column)));
        model->checkForDifferentValues(row);
    }
    fitColumnsTo(widest);
}

void CPropertiesAmplifierView::onColumnsInserted(const QModelIndex &, int first, int last)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    if (model == nullptr)
        return;
    int widest = 0;
    for (int column = qMax(first, AmplifierViewParts::kFirstAmplifierColumn); column <= last; ++column)
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            widest = qMax(widest, openEditor(cell));
            if (selectionModel() && selectionModel()->isSelected(model->index(row, 0)))
                selectionModel()->select(cell, QItemSelectionModel::Select);
        }
    for (int row = 0; row < model->rowCount(); ++row)
        model->checkForDifferentValues(row);
    fitColumnsTo(widest);
}

void CPropertiesAmplifierView::onColumnsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    if (model() == nullptr)
        return;
    for (int column = first; column <= last; ++column)
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex cell = model()->index(row, column);
            if (cell.isValid())
                closePersistentEditor(cell);
        }
}

void CPropertiesAmplifierView::recreateEditor(const QModelIndex &index)
{
    auto *delegate = qobject_cast<CTabItemDelegate *>(itemDelegate(index));
    if (delegate && qobject_cast<CAmplifierPropertiesEditor *>(delegate->editorAt(index)))
        closePersistentEditor(index);
    openPersistentEditor(index);
    onEditorCreated(index);
}

void CPropertiesAmplifierView::onEditorCreated(const QModelIndex &index)
{
    auto *delegate = qobject_cast<CTabItemDelegate *>(itemDelegate(index));
    auto *editor = delegate ? qobject_cast<CAmplifierPropertiesEditor *>(delegate->editorAt(index)) : nullptr;
    if (editor == nullptr)
        return;
    connect(editor, &CAmplifierPropertiesEditor::valueChanged, this, &CPropertiesAmplifierView::onValueChanged,
            Qt::UniqueConnection);
    connect(editor, &CAmplifierPropertiesEditor::customContextMenuRequested, this,
            &CPropertiesAmplifierView::onCustomContextMenuRequested, Qt::UniqueConnection);
}

void CPropertiesAmplifierView::updateRowEditorState(int row)
{
    if (model() == nullptr)
        return;
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QModelIndex cell = model()->index(row, column);
        auto *delegate = qobject_cast<CTabItemDelegate *>(itemDelegate(cell));
        if (QWidget *editor = delegate ? delegate->editorAt(cell) : nullptr)
            editor->setEnabled(AmplifierViewParts::editorsEnabled());
    }
    updateRow(row);
}

void CPropertiesAmplifierView::updateEditorState()
{
    for (int row = 0; model() && row < model()->rowCount(); ++row)
        updateRowEditorState(row);
}

void CPropertiesAmplifierView::onValueChanged(const QModelIndex &index, const QVariant &value)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    if (model == nullptr || !index.isValid())
        return;
    model->setData(index, value, Qt::EditRole);
    model->checkForDifferentValues(index.row());
    updateRow(index.row());
}

void CPropertiesAmplifierView::onDifferentValueFlagChanged(int, bool)
{
}

void CPropertiesAmplifierView::onDataChanged(DataType type, const QVariant &id, quint64 changes, const QVariant &)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    if (type != DT_DeviceProperty || model == nullptr)
        return;
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(id.toString());
    const int row = model->rowOfUniqueId(key.toChannelPropertyString());
    const int column = model->columnOfAmplifier(quorvel::CoreLib::DataTypes::CDeviceKey(key.deviceId()).toString());
    if (row == -1 && column == -1)
        return;
    CDevicePropertyRecord record(CAmplifierPropertiesEditor::RecordMembers);
    record.setUniqueId(id);
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr || !controller->getRecord(&record, nullptr))
        return;
    if (record.propertyName() == QLatin1String("Settings_DeviceName")) {
        model->updateAmpHeader(column, record.value().toString());
        if (isSortingEnabled())
            sortByColumn(horizontalHeader()->sortIndicatorSection(), horizontalHeader()->sortIndicatorOrder());
    }
    if (row == -1)
        return;
    updateRow(row);
    model->checkForDifferentValues(row);
    const QModelIndex cell = model->index(row, column);
    auto *delegate = qobject_cast<CTabItemDelegate *>(itemDelegate(cell));
    auto *editor = delegate && column != -1 ? qobject_cast<CAmplifierPropertiesEditor *>(delegate->editorAt(cell)) : nullptr;
    if (editor == nullptr)
        return;
    if (record.propertyName().startsWith(QLatin1String("Config_Filter")) &&
        quint32(record.controlType()) != editor->simpleControlType())
        recreateEditor(cell);
    else
        editor->onRecordChanged(record, changes);
    fitColumnsTo(editorTextWidth(cell)); // a new text or control may need wider columns
}

void CPropertiesAmplifierView::onCustomContextMenuRequested(const QModelIndex &index)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    if (model == nullptr || model->amplifierCount() < 2)
        return;
    delete m_menu;
    m_menu = new QMenu(this);
    QAction *apply = m_menu->addAction(tr("Apply to all"));
    m_contextMenuIndex = index;
    connect(apply, &QAction::triggered, this, &CPropertiesAmplifierView::onCustomContextMenuEntryTriggered);
    m_menu->popup(QCursor::pos());
}

void CPropertiesAmplifierView::onCustomContextMenuEntryTriggered(bool)
{
    CPropertiesAmplifierModel *model = comparisonModel();
    if (model && m_contextMenuIndex.isValid()) {
        const QModelIndex index(m_contextMenuIndex);
        model->setRowData(index);
        model->checkForDifferentValues(index.row());
        updateRow(index.row());
    }
    m_contextMenuIndex = QPersistentModelIndex();
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
