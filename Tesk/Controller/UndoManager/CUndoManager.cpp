// The undo manager: the stack, its announced steps, the GUI connections and the dump.
#include "Controller/UndoManager/CUndoManager.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"

#include <QApplication>
#include <QUndoStack>

#include <optional>

namespace P7742::Controller::UndoManager {

namespace {
// The application's wait cursor for one step, when asked.
class StepCursor
{
public:
    explicit StepCursor(bool show)
        : m_shown(show && qobject_cast<QApplication *>(QCoreApplication::instance()))
    {
        if (m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~StepCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }
    StepCursor(const StepCursor &) = delete;
    StepCursor &operator=(const StepCursor &) = delete;

private:
    bool m_shown;
};
} // namespace

CUndoManager *CUndoManager::m_singleton = nullptr;

CUndoManager::CUndoManager(CController *controller)
    : AControllerManager(controller)
    , m_stack(new QUndoStack(this))
{
    m_stack->setUndoLimit(UndoLimit);
    m_singleton = this;
}

CUndoManager::~CUndoManager()
{
    disconnectGuiSignals();
    if (m_singleton == this)
        m_singleton = nullptr;
}

CUndoManager *CUndoManager::getInstance()
{
    return m_singleton;
}

int CUndoManager::onInitController()
{
    if (controller() && controller()->gui())
        connectGuiSignals();
    return 0;
}

void CUndoManager::connectGuiSignals()
{
    AGuiInterface *gui = controller() ? controller()->gui() : nullptr;
    if (!gui)
        return;
    disconnectGuiSignals();
    m_guiConnections = {
        connect(m_stack, &QUndoStack::canRedoChanged, gui, &AGuiInterface::onCanRedoChanged, Qt::QueuedConnection),
        connect(m_stack, &QUndoStack::canUndoChanged, gui, &AGuiInterface::onCanUndoChanged, Qt::QueuedConnection),
        connect(m_stack, &QUndoStack::cleanChanged, gui, &AGuiInterface::onCleanChanged, Qt::QueuedConnection),
        connect(m_stack, &QUndoStack::indexChanged, gui, &AGuiInterface::onIndexChanged, Qt::QueuedConnection),
        connect(m_stack, &QUndoStack::redoTextChanged, gui, &AGuiInterface::onRedoTextChanged),
        connect(m_stack, &QUndoStack::undoTextChanged, gui, &AGuiInterface::onUndoTextChanged),
    };
}

void CUndoManager::disconnectGuiSignals()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_guiConnections))
        disconnect(connection);
    m_guiConnections.clear();
}

const QUndoCommand *CUndoManager::command(int index) const
{
    return m_stack->command(index);
}

bool CUndoManager::canUndo(DataType dataType) const
{
    return dataType == DT_RemoteItem && m_stack->canUndo();
}

bool CUndoManager::canRedo(DataType dataType) const
{
    return dataType == DT_RemoteItem && m_stack->canRedo();
}

int CUndoManager::index() const
{
    return m_stack->index();
}

int CUndoManager::count() const
{
    return m_stack->count();
}

void CUndoManager::clear()
{
    m_stack->clear();
}

void CUndoManager::push(QUndoCommand *command, bool showWaitCursor)
{
    if (!command)
        return;
    const StepCursor cursor(showWaitCursor);
    m_stack->push(command);
}

void CUndoManager::undo(bool showWaitCursor)
{
    step(false, showWaitCursor);
}

void CUndoManager::redo(bool showWaitCursor)
{
    step(true, showWaitCursor);
}

void CUndoManager::step(bool forward, bool showWaitCursor)
{
    if (forward ? !m_stack->canRedo() : !m_stack->canUndo())
        return;
    const StepCursor cursor(showWaitCursor);
    // The command that undo takes back lies below the index, the one redo does at it.
    const int at = forward ? m_stack->index() : m_stack->index() - 1;
    const QUndoCommand *command = m_stack->command(at);
    const int kind = command ? command->id() : 0;
    if (command)
        emit(forward ? aboutToRedo(at, kind) : aboutToUndo(at, kind));
    if (forward)
        m_stack->redo();
    else
        m_stack->undo();
    if (command)
        emit(forward ? redone(at, kind) : undone(at, kind));
}

void CUndoManager::setIndex(int index, bool showWaitCursor)
{
    const StepCursor cursor(showWaitCursor);
    m_stack->setIndex(index);
}

void CUndoManager::dump(int level) const
{
    qWarning("** A CUndoManager at %p **", static_cast<const void *>(this));
    if (!m_stack) {
        qWarning("No undostack present!");
        return;
    }
    qWarning("Count of undo commands:  %d", m_stack->count());
    qWarning("index:                   %d", m_stack->index());
    qWarning("limit:                   %d", m_stack->undoLimit());
    if (level < 1)
        return;
    for (int i = 0; i < m_stack->count(); ++i) {
        const QUndoCommand *step = m_stack->command(i);
        if (const auto *dumpable = dynamic_cast<const quorvel::CoreLib::CDumpObject *>(step))
            dumpable->dump(level);
        else
            qWarning("A QUndoCommand at %p", static_cast<const void *>(step));
    }
}

} // namespace P7742::Controller::UndoManager
