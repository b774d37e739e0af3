#pragma once

// CTemplatesTreeView: a tree of templates. It remembers its selection over focus changes,
// drags the selected templates out as remote items, places a template on a remote view and
// adds folders and removes nodes through the templates manager. While it has the focus it takes
// the edit actions (Delete removes templates in the user's tree; the canvas is left alone).

#include "Gui/CTreeView.h"
#include "Gui/Views/RemoteView/AFocusedEditActions.h"

#include <QItemSelection>
#include <QPoint>

class QDropEvent;
class QMimeData;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsRemoteItemMimeData;
}

namespace P7742::DataModel::Templates {
class CTemplateItemRecord;
}

namespace P7742::GUI::Views::RemoteView::Dock {

class CTemplatesTreeModel;

class CTemplatesTreeView : public CTreeView, public AFocusedEditActions
{
    Q_OBJECT

public:
    explicit CTemplatesTreeView(QWidget *parent = nullptr);

    // The new folder's id under parent ("New Folder" for an empty name), 0 when none was made.
    virtual unsigned addFolder(unsigned long long parentId, const QString &name);
    // True when the template's items went to the undo stack as one addition to the view,
    // which must be the active remote view.
    virtual bool addTemplateToView(unsigned int templateId, unsigned long long viewId);
    // Whether a drag may start with this data.
    virtual bool prepareMimeData(QMimeData *data);
    // True when data received at least one item of the rows' templates.
    virtual bool prepareRemoteControlMimeData(QMimeData *data, const QList<QModelIndex> &rows);
    // The drop action of the drag started, or 0.
    using QAbstractItemView::startDrag;
    int startDrag();
    // Appends the template's items to the payload; the first item becomes the hot spot.
    static void appendChildRecord(const DataModel::Templates::CTemplateItemRecord &record,
                                  quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData &payload);
    // The number of selected indexes; folders receives how many are folders.
    int selectedFolderCount(int &folders) const;
    QList<unsigned int> selectedFolderIds() const;
    CTemplatesTreeModel *templatesModel() const;

    // Delete, Cut, Copy, Paste and Select all stay with the tree: Select all selects its rows,
    // Delete removes the selection where the tree allows it, the rest does nothing here.
    bool takeEditAction(AppAction action) override;

    // Runs a drag (QDrag::exec by default); tests replace it.
    using DragRunner = int (*)(QDrag *drag);
    static DragRunner setDragRunner(DragRunner runner);

public slots:
    void clear();
    void removeSelection();
    void restoreSelection();
    void storeSelection(bool clearSelection);
    void storeSelection() { storeSelection(false); }

signals:
    void treeSelectionChanged();

protected:
    // Removes the selection for Delete; the base tree's templates cannot be removed.
    virtual void removeSelectionOnDelete() {}
    // Delete and Backspace while the main window's Delete action is off (nothing selected on
    // the canvas) reach the tree as keys.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    // The selected rows of column 0.
    QModelIndexList selectedRowIndexes() const;
    // Whether a drag event comes from this tree: its source, or any event that arrives while
    // this tree's own drag runs (a platform may name no source for it).
    bool isOwnDrag(const QDropEvent *event) const;

private:
    QPoint m_pressPosition;
    bool m_ownDragRunning = false;
    QItemSelection m_storedSelection;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
