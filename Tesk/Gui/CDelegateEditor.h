#pragma once

// CDelegateEditor: the base of the editor widgets that live in table cells. It knows its
// cell, names its inner control and the kind of that control, shows the row's selection by
// its colours and passes the navigation keys of its controls on to the table.

#include "CStyleWidget.h"

#include <QPersistentModelIndex>

namespace P7742::GUI {

class CDelegateEditor : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT
    Q_PROPERTY(QPersistentModelIndex ModelIndexId READ modelIndex)

public:
    // The kinds of control delegateControl names; the concrete editors define further
    // non-zero kinds.
    enum DelegateControl : int {
        DC_None = 0, // nothing for the keyboard to stop at
        DC_SingleButton = 3,
    };

    explicit CDelegateEditor(QWidget *parent = nullptr);
    // Emits destroying first.
    ~CDelegateEditor() override;

    QPersistentModelIndex modelIndex() const { return m_modelIndex; }
    void setModelIndex(const QPersistentModelIndex &index) { m_modelIndex = index; }
    bool isSelected() const { return m_selected; }

    // The focusable inner control; may be null.
    virtual QWidget *control() const = 0;
    virtual int delegateControl() const = 0;

public slots:
    // Shows or drops the selected look when the state changes.
    virtual void select(bool select);
    void select() { select(true); }

public:
    // The application palette, with Mid, Dark and Button in the Highlight colour for the
    // children while selected.
    virtual void updatePalette();

signals:
    void destroying(QObject *object);

protected:
    // Left and Right on a push button, and Shift+Up/Down, go on to the table; Up and Down on a
    // push button, Page Up and Page Down on any control are swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPersistentModelIndex m_modelIndex;
    bool m_selected = false;
};

} // namespace P7742::GUI
