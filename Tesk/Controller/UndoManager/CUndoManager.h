#pragma once

// CUndoManager: the one undo stack of remote-item editing (at most 10 commands). Announces
// every undo and redo step before and after it with the stack position and the command's
// kind; setIndex moves without announcements. The GUI's undo and redo actions follow the
// stack through the GUI facade. Main thread only.

#include "Controller/AControllerManager.h"

#include "dataTypes/CDumpObject.h"

#include <QList>
#include <QMetaObject>

class QUndoCommand;
class QUndoStack;

namespace P7742::Controller::UndoManager {

class CUndoManager : public AControllerManager, public quorvel::CoreLib::CDumpObject
{
    Q_OBJECT

public:
    static constexpr int UndoLimit = 10;

    explicit CUndoManager(CController *controller);
    ~CUndoManager() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }
    static CUndoManager *getInstance();

    // Connects the stack to the GUI facade when the controller has one.
    int onInitController() override;
    void dump(int level) const override;

    // The command at the index, or null.
    const QUndoCommand *command(int index) const;
    // Only remote-control items (DataType 11) have an undo stack.
    bool canUndo(DataType dataType) const;
    bool canRedo(DataType dataType) const;
    int index() const;
    int count() const;
    void connectGuiSignals();
    void disconnectGuiSignals();

signals:
    void aboutToRedo(int index, int id);
    void aboutToUndo(int index, int id);
    void redone(int index, int id);
    void undone(int index, int id);

public slots:
    void clear();
    // Takes the command and carries out its redo; a null command is ignored.
    void push(QUndoCommand *command, bool showWaitCursor);
    void push(QUndoCommand *command) { push(command, true); }
    void redo(bool showWaitCursor);
    void redo() { redo(true); }
    void setIndex(int index, bool showWaitCursor);
    void setIndex(int index) { setIndex(index, true); }
    void undo(bool showWaitCursor);
    void undo() { undo(true); }

private:
    // One undo (forward false) or redo, announced before and after when the stack holds
    // a command there.
    void step(bool forward, bool showWaitCursor);

    static CUndoManager *m_singleton;
    QUndoStack *m_stack = nullptr; // child
    QList<QMetaObject::Connection> m_guiConnections;
};

} // namespace P7742::Controller::UndoManager
