// The add command of remote items.
#include "Controller/UndoManager/CAddRemoteItemCommand.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CViewManager.h"

namespace P7742::Controller::UndoManager {

using quorvel::CoreLib::DataTypes::CKey;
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
    QVector<CRemoteItemKey> selection = m_selection;
    QVector<CKey *> keys;
    for (CRemoteItemKey &id : selection)
        keys.append(&id);
    views->selectItems(viewKey(), &keys, true);
    views->setFocusItem(viewKey(), &selection.first());
}

void CAddRemoteItemCommand::dump(int) const
{
    qWarning("** A CAddRemoteItemCommand at %p **", static_cast<const void *>(this));
    qWarning("viewId:                  %lld", static_cast<long long>(viewKey().viewId()));
    qWarning("id:                      %d", id());
    qWarning("text:                    %s", text().toLocal8Bit().constData());
    qWarning("Count of items:          %d", int(items().size()));
    qWarning("Count of selected items: %d", int(m_selection.size()));
}

} // namespace P7742::Controller::UndoManager
