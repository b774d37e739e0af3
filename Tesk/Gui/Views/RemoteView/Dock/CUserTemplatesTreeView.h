#pragma once

// CUserTemplatesTreeView: the tree of the user's templates. Remote items dropped on a folder,
// or the items selected on a remote view, become a new template there.

#include "CTemplatesTreeView.h"

#include <QPersistentModelIndex>

namespace P7742::GUI::Views::RemoteView::Dock {

class CUserTemplatesTreeView : public CTemplatesTreeView
{
    Q_OBJECT

public:
    explicit CUserTemplatesTreeView(QWidget *parent = nullptr);

    // The new template's id in the folder, 0 when none was made (no readable item).
    unsigned addRemoteItemsToNewTemplate(unsigned int folderId, const QList<unsigned long long> &itemIds);
    // Fills record with a new template under folder from a dropped payload; false when the
    // payload is damaged or holds no item.
    bool parseRemoteItems(const QPersistentModelIndex &folder, const QMimeData *data,
                          DataModel::Templates::CTemplateItemRecord &record);
    bool prepareTemplateMimeData(QMimeData *data, const QList<QModelIndex> &rows);
    bool prepareMimeData(QMimeData *data) override;

public slots:
    virtual void editDisplayName(unsigned long long id);

protected:
    // Asks first when the root is among the selection, as the dock's button does.
    void removeSelectionOnDelete() override { removeSelection(); }
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
