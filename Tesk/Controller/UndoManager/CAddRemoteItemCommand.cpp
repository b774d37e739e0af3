// The add command of remote items.
#include "Controller/UndoManager/CAddRemoteItemCommand.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CViewManager.h"

namespace P7742::Controller::UndoManager {

using quorvel::CoreLib::DataTypes::CRemoteItemKey;
using quorvel::CoreLib::DataTypes::CViewKey;

CAddRemoteItemCommand::CAddRemoteItemCommand(const Item *item, const CViewKey &view, const QString &text,
                                             QUndoCommand *parent)
    : CAddRemoteItemCommand(QList<const Item *>{item}, view, text, parent)
{ }

CAddRemoteItemCommand::CAddRemoteItemCommand(const QList<const Item *> &items, const CViewKey &view,
                                             const QString &text, QUndoCommand *parent)
    : CRemoteItemCommand(items, view, parent)
{
    setText(text);
}

CAddRemoteItemCommand::~CAddRemoteItemCommand() = default;

void CAddRemoteItemCommand::setSelection(const QList<quint64> &ids)
{
    m_selection.clear();
    for (quint64 id : ids)
        m_selection.append(CRemoteItemKey(id));
}

void CAddRemoteItemCommand::redo()
{
    addItemsToProject(true);
}

void CAddRemoteItemCommand::undo()
{
    AController *controller = CApplication::controller();
    CViewManager *views = controller ? controller->viewManager() : nullptr;
    if (!views)
        return;
    views->clearSelection(viewKey());
    removeItemsFromProject(true);
    if (m_selection.isEmpty())
        return;
    selectItemsInView(*views, viewKey(), m_selection);
}

void CAddRemoteItemCommand::dump(int) const
{
    dumpCommon("** A CAddRemoteItemCommand at %p **");
    qWarning("Count of selected items: %d", int(m_selection.size()));
}

} // namespace P7742::Controller::UndoManager
