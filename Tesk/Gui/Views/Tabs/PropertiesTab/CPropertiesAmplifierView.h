#pragma once

// CPropertiesAmplifierView: the table of the amplifier comparison: sizes its columns itself,
// keeps a cell editor open on every writeable amplifier cell (enabled in operation modes 0
// and 1), writes committed values, follows the property records, and offers "Apply to all"
// on an editor's context menu while two or more amplifiers are compared.

#include "Gui/CTableView.h"

#include "DataType.h"

#include <QPersistentModelIndex>

class QMenu;

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierModel;

class CPropertiesAmplifierView : public CTableView
{
    Q_OBJECT

public:
    explicit CPropertiesAmplifierView(QWidget *parent = nullptr);
    ~CPropertiesAmplifierView() override;

    void resizeColumns() override;
    void updateEditorState();
    void updateRowEditorState(int row);
    // The menu of the last context request (null when none is open).
    QMenu *contextMenu() const;

public slots:
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changes, const QVariant &value);
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changes) { onDataChanged(type, id, changes, QVariant()); }
    void onDataChanged(P7742::DataType type, const QVariant &id) { onDataChanged(type, id, ~quint64(0), QVariant()); }
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onColumnsInserted(const QModelIndex &parent, int first, int last);
    void onColumnsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void recreateEditor(const QModelIndex &index);

protected slots:
    void onValueChanged(const QModelIndex &index, const QVariant &value);
    void onEditorCreated(const QModelIndex &index);
    void onDifferentValueFlagChanged(int row, bool newFlag);
    void onSectionCountChanged(int oldCount, int newCount);
    void onCustomContextMenuRequested(const QModelIndex &index);
    void onCustomContextMenuEntryTriggered(bool checked);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CPropertiesAmplifierModel *comparisonModel() const;
    // Opens and wires an editor on the cell when its record is writeable; the width its text
    // needs (CAmplifierPropertiesEditor::wholeTextWidth), 0 without an editor.
    int openEditor(const QModelIndex &index);
    int editorTextWidth(const QModelIndex &index) const;
    // Sizes the columns again when an editor needs more than the widest at the last sizing.
    void fitColumnsTo(int editorTextWidth);

    QPersistentModelIndex m_contextMenuIndex;
    int m_editorTextWidth = 0; // the widest editor text at the last column sizing
    QMenu *m_menu = nullptr; // child
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
