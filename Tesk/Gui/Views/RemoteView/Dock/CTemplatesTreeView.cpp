// CTemplatesTreeView: selection memory, dragging templates out, placing them and removing nodes.
#include "CTemplatesTreeView.h"

#include "CTemplatesTreeModel.h"
#include "CTemplatesTreeModelItem.h"
#include "PropertiesDockFunctions.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "CPictureData.h"
#include "DataModel/picture.h"
#include "DataModel/templateRecord.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsPicture.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Gui/CCentralWidget.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/channelTable/ChannelDragRules.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CViewKey.h"
#include "MessageBoxButtons.h"
#include "remoteControl/ARemoteControl.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>

namespace P7742::GUI::Views::RemoteView::Dock {

using DataModel::Templates::CTemplateItemRecord;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {

int templatesExecDrag(QDrag *drag)
{
    return int(drag->exec(Qt::CopyAction));
}

CTemplatesTreeView::DragRunner g_templatesDragRunner = templatesExecDrag;

unsigned templatesTreeOpMode()
{
    return unsigned(int(appOpMode));
}

// Members a drag or a placement reads of a template.
constexpr quint64 kTemplateDragMembers = 0x209323;
constexpr quint64 kTemplatePlaceMembers = 0x209303;

// Whether the user agrees to empty the whole tree: templates live outside the project, so
// nothing brings them back. No answer, or no one to ask, keeps them.
bool confirmEmptyTree(int templates, int folders)
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!gui)
        return false;
    const QString text =
        QCoreApplication::translate("CTemplatesTreeView",
                                    "This deletes every user template and folder (templates: %1, folders: %2).\n"
                                    "Deleted templates cannot be restored.\n\nDelete them all?")
            .arg(templates)
            .arg(folders);
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::No;
    emit gui->displayMessage(text, QCoreApplication::translate("CTemplatesTreeView", "Delete all templates"), buttons,
                             Controller::AGuiInterface::MT_Warning);
    return buttons == CMessageBoxButtons::Yes;
}

} // namespace

CTemplatesTreeView::CTemplatesTreeView(QWidget *parent)
    : CTreeView(parent)
{ }

CTemplatesTreeView::DragRunner CTemplatesTreeView::setDragRunner(DragRunner runner)
{
    DragRunner old = g_templatesDragRunner;
    g_templatesDragRunner = runner ? runner : templatesExecDrag;
    return old;
}

CTemplatesTreeModel *CTemplatesTreeView::templatesModel() const
{
    return qobject_cast<CTemplatesTreeModel *>(model());
}

QModelIndexList CTemplatesTreeView::selectedRowIndexes() const
{
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

unsigned CTemplatesTreeView::addFolder(unsigned long long parentId, const QString &name)
{
    CTemplatesTreeModel *m = templatesModel();
    Controller::AController *controller = CApplication::controller();
    Controller::CTemplatesManager *manager = controller ? controller->templatesManager() : nullptr;
    if (!m || !manager || !m->itemFromIndex(m->indexFromId(parentId)))
        return 0;
    CTemplateItemRecord record;
    record.setDisplayName(name.isEmpty() ? QCoreApplication::translate("P7742Text", "New Folder") : name);
    record.setJoinedId(0);
    record.setParentId(parentId);
    return manager->addTemplate(record, m->table(), true);
}

bool CTemplatesTreeView::addTemplateToView(unsigned int templateId, unsigned long long viewId)
{
    CTemplatesTreeModel *m = templatesModel();
    const CTemplatesTreeModelItem *node = m ? m->itemFromIndex(m->indexFromId(templateId)) : nullptr;
    if (!node || node->joinedId() == 0)
        return false;
    CRemoteView *view = currentView();
    if (!view || view->viewId() != viewId)
        return false;
    CTemplateItemRecord record(kTemplatePlaceMembers);
    record.setUniqueId(node->id());
    record.setTable(node->table());
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record))
        return false;
    auto *undo = Controller::UndoManager::CUndoManager::getInstance();
    if (!undo)
        return false;
    CGraphicsRemoteItemMimeData payload;
    appendChildRecord(record, payload);
    QList<const CControlData *> items;
    for (CControlData *item : payload.remoteItems()) {
        item->setUniqueId(quorvel::Gui::ARemoteControl::nextUniqueId(true));
        items << item;
    }
    if (items.isEmpty())
        return false;
    auto *command = new Controller::UndoManager::CAddRemoteItemCommand(
        items, quorvel::CoreLib::DataTypes::CViewKey(viewId),
        QCoreApplication::translate("P7742Text", "Added one control"));
    command->setSelection(view->selectedItems());
    undo->push(command, true);
    return true;
}

void CTemplatesTreeView::appendChildRecord(const CTemplateItemRecord &record, CGraphicsRemoteItemMimeData &payload)
{
    const QList<DataModel::CRemoteControlRecord> &items = record.remoteItems();
    for (int i = 0; i < items.size(); ++i) {
        const DataModel::CRemoteControlRecord &r = items.at(i);
        CControlData *raw = CControlData::createItem(r.controlType());
        r.toItem(&raw);
        const std::unique_ptr<CControlData> item(raw);
        if (!item)
            continue;
        if (items.size() <= 1)
            item->setJoinedId(0);
        item->setUniqueId(r.uniqueId().toULongLong());
        if (r.checkValidMembers(DataModel::VM_Key))
            item->setFunctionKey(r.functionKey().toString());
        item->setExternalDragEnabled(true);
        item->setWorkMode(quorvel::Gui::Graphics::WM_Edit);
        if (r.controlType() == quorvel::Gui::RCT_Picture) {
            if (auto *picture = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsPicture *>(item.get())) {
                const QRectF geometry = r.geometry();
                DataModel::CPictureRecord stored;
                quorvel::Gui::Graphics::Items::CPictureData data;
                if (r.pictureIdDayMode() != 0 && record.pictureRecord(r.pictureIdDayMode(), stored)) {
                    stored.toPictureData(data);
                    picture->setPicture(data, quorvel::Gui::Graphics::Items::CGraphicsPicture::PM_Day);
                }
                if (r.pictureIdNightMode() != 0 && record.pictureRecord(r.pictureIdNightMode(), stored)) {
                    stored.toPictureData(data);
                    picture->setPicture(data, quorvel::Gui::Graphics::Items::CGraphicsPicture::PM_Night);
                }
                picture->setRect(QRectF(QPointF(0, 0), geometry.size()));
                picture->setPos(geometry.topLeft());
            }
        }
        payload.append(item.get());
        if (i == 0) {
            payload.setHotSpotItem(item.get());
            const QGraphicsItem *graphics = item->graphicsItem();
            const QRectF bounds = graphics ? graphics->boundingRect() : QRectF();
            payload.setDragStartPoint(bounds.topLeft() + QPointF(bounds.width() / 2, bounds.height() / 2));
        }
    }
}

bool CTemplatesTreeView::prepareMimeData(QMimeData *data)
{
    const QModelIndexList rows = selectedRowIndexes();
    if (rows.isEmpty())
        return false;
    prepareRemoteControlMimeData(data, rows);
    return true;
}

bool CTemplatesTreeView::prepareRemoteControlMimeData(QMimeData *data, const QList<QModelIndex> &rows)
{
    CTemplatesTreeModel *m = templatesModel();
    Controller::AController *controller = CApplication::controller();
    if (!data || rows.isEmpty() || !m || !controller)
        return false;
    CGraphicsRemoteItemMimeData payload;
    for (const QModelIndex &row : rows) {
        const CTemplatesTreeModelItem *node = m->itemFromIndex(row);
        if (!node)
            continue;
        CTemplateItemRecord record(kTemplateDragMembers);
        record.setUniqueId(node->id());
        record.setTable(node->table());
        if (controller->getRecord(&record))
            appendChildRecord(record, payload);
    }
    if (payload.remoteItems().isEmpty())
        return false;
    data->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload.data());
    return true;
}

int CTemplatesTreeView::startDrag()
{
    static bool busy = false;
    // Modes 0 and 1 drag; Tuning only on an editable active view.
    if (busy || !ChannelTable::channelDragAllowed(int(appOpMode), ChannelTable::currentActiveViewState()))
        return 0;
    busy = true;
    int action = 0;
    auto *data = new QMimeData;
    if (prepareMimeData(data)) {
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        m_ownDragRunning = true;
        action = g_templatesDragRunner(drag);
        m_ownDragRunning = false;
    } else {
        delete data;
    }
    busy = false;
    return action;
}

bool CTemplatesTreeView::isOwnDrag(const QDropEvent *event) const
{
    return m_ownDragRunning || (event && event->source() == this);
}

int CTemplatesTreeView::selectedFolderCount(int &folders) const
{
    folders = 0;
    if (!selectionModel())
        return 0;
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    CTemplatesTreeModel *m = templatesModel();
    for (const QModelIndex &index : indexes) {
        const CTemplatesTreeModelItem *node = m ? m->itemFromIndex(index) : nullptr;
        if (node && node->isFolder())
            ++folders;
    }
    return indexes.size();
}

QList<unsigned int> CTemplatesTreeView::selectedFolderIds() const
{
    QList<unsigned int> ids;
    CTemplatesTreeModel *m = templatesModel();
    if (!selectionModel() || !m)
        return ids;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        const CTemplatesTreeModelItem *node = m->itemFromIndex(index);
        if (node && node->isFolder())
            ids << unsigned(node->id());
    }
    return ids;
}

void CTemplatesTreeView::clear()
{
    if (CTemplatesTreeModel *m = templatesModel())
        m->reset(false);
}

void CTemplatesTreeView::removeSelection()
{
    CTemplatesTreeModel *m = templatesModel();
    Controller::AController *controller = CApplication::controller();
    const QModelIndexList rows = selectedRowIndexes();
    if (!m || !controller || rows.isEmpty())
        return;
    Controller::CTemplatesManager *manager = controller->templatesManager();
    const quint64 root = manager ? manager->rootTreeId(m->table()) : 1;
    QList<quint64> ids;
    for (const QModelIndex &row : rows) {
        if (const CTemplatesTreeModelItem *node = m->itemFromIndex(row))
            ids << node->id();
    }
    if (ids.contains(root)) {
        // The root stands for the whole tree: more than the user pointed at, so ask first.
        int templates = 0;
        int folders = 0;
        if (manager) {
            for (quint64 id : manager->listTreeChildNodes(unsigned(root), m->table(), true)) {
                const CTemplatesTreeModelItem *node = m->itemFromIndex(m->indexFromId(id));
                (node && node->isTemplate() ? templates : folders) += 1;
            }
        }
        if (templates + folders > 0 && confirmEmptyTree(templates, folders))
            m->reset(false);
        return;
    }
    // A node inside another selected node's subtree goes with that subtree.
    QList<quint64> removals;
    for (quint64 id : ids) {
        bool inside = false;
        for (quint64 up = m->itemFromIndex(m->indexFromId(id)) ? m->itemFromIndex(m->indexFromId(id))->parentId() : 0;
             up != 0 && !inside;) {
            inside = ids.contains(up);
            const CTemplatesTreeModelItem *parent = m->itemFromIndex(m->indexFromId(up));
            up = parent ? parent->parentId() : 0;
        }
        if (!inside && !removals.contains(id))
            removals << id;
    }
    const int table = int(m->table());
    for (quint64 id : removals) {
        QVariant extra(table);
        controller->removeRecord(Controller::DG_Template, QVariant::fromValue<quint64>(id), nullptr, &extra);
    }
}

void CTemplatesTreeView::restoreSelection()
{
    if (selectionModel())
        selectionModel()->select(m_storedSelection, QItemSelectionModel::ClearAndSelect);
}

void CTemplatesTreeView::storeSelection(bool clearSelection)
{
    if (!selectionModel())
        return;
    const QItemSelection current = selectionModel()->selection();
    if (current != m_storedSelection)
        m_storedSelection = current;
    if (clearSelection)
        selectionModel()->clearSelection();
}

bool CTemplatesTreeView::takeEditAction(AppAction action)
{
    switch (action) {
    case AA_Delete:
        removeSelectionOnDelete();
        return true;
    case AA_SelectAll:
        selectAll();
        return true;
    case AA_Copy:
    case AA_Cut:
    case AA_Paste:
        return true;
    default:
        return false;
    }
}

void CTemplatesTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        takeEditAction(AA_Delete);
        event->accept();
        return;
    }
    CTreeView::keyPressEvent(event);
}

void CTemplatesTreeView::mousePressEvent(QMouseEvent *event)
{
    if (templatesTreeOpMode() <= unsigned(AOM_Rehearse) && event->buttons().testFlag(Qt::LeftButton))
        m_pressPosition = event->pos();
    CTreeView::mousePressEvent(event);
}

void CTemplatesTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (templatesTreeOpMode() > unsigned(AOM_Rehearse) || !event->buttons().testFlag(Qt::LeftButton))
        return;
    if ((event->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
        startDrag();
}

void CTemplatesTreeView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    CTreeView::selectionChanged(selected, deselected);
    if (!selected.isEmpty())
        storeSelection(false);
    emit treeSelectionChanged();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
