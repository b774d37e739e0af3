// The application actions routed to the active view: one row per action, connected in table
// order, and the maps of the align and space-evenly actions by their data.
#include "Gui/Views/AViewBase.h"

#include "Gui/mainWindow/AppAction.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>

namespace P7742::GUI::Views {

namespace {

struct ActionRow
{
    AppAction action;
    void (AViewBase::*slot)();           // for triggered()
    void (AViewBase::*checkedSlot)(bool); // for triggered(bool), else null
};

} // namespace

// The rows reach protected and private slots, so the table is built inside the class scope.
struct AViewBaseActionTable
{
    static void wire(AViewBase *view, bool on);
    static const QVector<ActionRow> &rows()
    {
        static const QVector<ActionRow> table = {
            { AA_Add, &AViewBase::onActionAdd, nullptr },
            { AA_AlignLeft, &AViewBase::onActionInternalAlign, nullptr },
            { AA_AlignHCenter, &AViewBase::onActionInternalAlign, nullptr },
            { AA_AlignRight, &AViewBase::onActionInternalAlign, nullptr },
            { AA_AlignTop, &AViewBase::onActionInternalAlign, nullptr },
            { AA_AlignVCenter, &AViewBase::onActionInternalAlign, nullptr },
            { AA_AlignBottom, &AViewBase::onActionInternalAlign, nullptr },
            { AA_Copy, &AViewBase::onActionCopy, nullptr },
            { AA_Cut, &AViewBase::onActionCut, nullptr },
            { AA_Delete, &AViewBase::onActionDelete, nullptr },
            { AA_Escape, &AViewBase::onActionEscape, nullptr },
            { AA_Export, &AViewBase::onActionExport, nullptr },
            { AA_Help, &AViewBase::onActionHelp, nullptr },
            { AA_Import, &AViewBase::onActionImport, nullptr },
            { AA_JoinSplit, nullptr, &AViewBase::onActionJoinSplit },
            { AA_New, &AViewBase::onActionNew, nullptr },
            { AA_Paste, &AViewBase::onActionPaste, nullptr },
            { AA_Print, &AViewBase::onActionPrint, nullptr },
            { AA_Redo, &AViewBase::onActionRedo, nullptr },
            { AA_Reset, &AViewBase::onActionReset, nullptr },
            { AA_Remove, &AViewBase::onActionRemove, nullptr },
            { AA_SameSize, &AViewBase::onActionSameSize, nullptr },
            { AA_SelectAll, &AViewBase::onActionSelectAll, nullptr },
            { AA_SpaceEvenlyH, &AViewBase::onActionInternalSpaceEvenly, nullptr },
            { AA_SpaceEvenlyV, &AViewBase::onActionInternalSpaceEvenly, nullptr },
            { AA_Undo, &AViewBase::onActionUndo, nullptr },
            { AA_ZoomIn, &AViewBase::OnActionZoomIn, nullptr },
            { AA_ZoomOut, &AViewBase::OnActionZoomOut, nullptr },
            { AA_ZoomReset, &AViewBase::OnActionZoomReset, nullptr },
        };
        return table;
    }
};

namespace {

struct AlignRow
{
    int data;
    Qt::AlignmentFlag alignment;
};

constexpr AlignRow kAlignments[] = {
    { AA_AlignLeft, Qt::AlignLeft },     { AA_AlignHCenter, Qt::AlignHCenter },
    { AA_AlignRight, Qt::AlignRight },   { AA_AlignTop, Qt::AlignTop },
    { AA_AlignVCenter, Qt::AlignVCenter }, { AA_AlignBottom, Qt::AlignBottom },
};

struct SpaceRow
{
    int data;
    Qt::Orientation orientation;
};

constexpr SpaceRow kSpacings[] = {
    { AA_SpaceEvenlyH, Qt::Horizontal },
    { AA_SpaceEvenlyV, Qt::Vertical },
};

// The sender's data as an unsigned number; -1 without an action.
long long senderData(const QObject *sender)
{
    const auto *action = qobject_cast<const QAction *>(sender);
    bool ok = false;
    const unsigned int data = action ? action->data().toUInt(&ok) : 0;
    return ok ? static_cast<long long>(data) : -1;
}

// The row of a map for an action's data; null for any other number.
template<typename Row, std::size_t N> const Row *rowOfData(const Row (&rows)[N], long long data)
{
    for (const Row &row : rows) {
        if (row.data == data)
            return &row;
    }
    return nullptr;
}

} // namespace

// Connects (or disconnects) each row whose action the main window has, in table order.
void AViewBaseActionTable::wire(AViewBase *view, bool on)
{
    const CMainWindow *window = GetMainWindow();
    if (window == nullptr)
        return;
    for (const ActionRow &row : rows()) {
        QAction *action = window->action(row.action);
        if (action == nullptr)
            continue;
        if (row.checkedSlot && on)
            QObject::connect(action, &QAction::triggered, view, row.checkedSlot);
        else if (row.checkedSlot)
            QObject::disconnect(action, &QAction::triggered, view, row.checkedSlot);
        else if (on)
            QObject::connect(action, &QAction::triggered, view, row.slot);
        else
            QObject::disconnect(action, &QAction::triggered, view, row.slot);
    }
}

void AViewBase::connectActionSignals()
{
    AViewBaseActionTable::wire(this, true);
}

void AViewBase::disconnectActionSignals()
{
    AViewBaseActionTable::wire(this, false);
}

void AViewBase::onActionInternalAlign()
{
    if (const AlignRow *row = rowOfData(kAlignments, senderData(sender())))
        onActionAlign(row->alignment);
}

void AViewBase::onActionInternalSpaceEvenly()
{
    if (const SpaceRow *row = rowOfData(kSpacings, senderData(sender())))
        onActionSpaceEvenly(row->orientation);
}

} // namespace P7742::GUI::Views
