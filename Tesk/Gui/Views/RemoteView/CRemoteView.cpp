// The remote view: its canvas, the application actions it carries out and enables, work
// mode, zoom and resolution from the stored view, items added and removed, help and preview.
#include "CRemoteView.h"
#include "AFocusedEditActions.h"
#include "CRemoteControlsScene.h"
#include "CRemoteViewContentWidget.h"
#include "CSelectionBlocks.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/mainWindow/AppAction.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CKey.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QPainter>
#include <QStringList>

namespace P7742::GUI::Views::RemoteView {

using DataModel::CRemoteViewPropertiesRecord;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {

constexpr quint64 kResolutionMember = 0x80;
constexpr quint64 kAllRecordMembers = 0xFFFFFFFFFFFF;
constexpr int kRemoteItemData = 11;

QAction *mainAction(AppAction which)
{
    CMainWindow *window = GetMainWindow();
    return window ? window->action(which) : nullptr;
}

void enable(AppAction which, bool on)
{
    if (QAction *action = mainAction(which))
        action->setEnabled(on);
}

// The zoom actions act in the modes up to Tuning only.
bool zoomAllowed()
{
    return int(P7742::appOpMode) <= int(AOM_Rehearse);
}

bool clipboardHoldsItems()
{
    const QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(CGraphicsRemoteItemMimeData::mimeFormat());
}

Controller::UndoManager::CUndoManager *undoManager()
{
    return Controller::UndoManager::CUndoManager::getInstance();
}

} // namespace

CRemoteView::CRemoteView(quint64 viewId, QWidget *parent)
    : AUserViewBase(viewId, parent)
{
    auto *canvas = new CRemoteViewContentWidget(viewId);
    m_viewContent = canvas;
    setViewContent(canvas);
    connectSignalsSlots();
}

// The canvas dies with the widget children, after this class's part: its items going may still
// signal a selection or current-item change, which must not reach the half-destroyed view.
CRemoteView::~CRemoteView()
{
    if (CRemoteViewContentWidget *canvas = m_viewContent) {
        canvas->disconnect(this);
        canvas->remoteScene()->disconnect(this);
    }
}

CRemoteViewContentWidget *CRemoteView::canvas() const
{
    return m_viewContent;
}

void CRemoteView::connectSignalsSlots()
{
    CRemoteViewContentWidget *canvas = m_viewContent;
    connect(canvas, &CRemoteItemView::remoteItemSelectionChanged, this, &CRemoteView::remoteItemSelectionChanged);
    connect(canvas, &CRemoteItemView::tryAction, this, &CRemoteView::tryAction);
    connect(canvas, &CRemoteItemView::action, this, &CRemoteView::action);
    connect(canvas, &CRemoteViewContentWidget::droppedRemoteItemCopy, this, &CRemoteView::updateViewActions,
            Qt::QueuedConnection);
    connect(canvas, &CRemoteItemView::currentBlockIdChanged, this, &CRemoteView::updateViewActions,
            Qt::QueuedConnection);
    connect(canvas, &CRemoteViewContentWidget::requestViewZoomChange, this, &CRemoteView::OnRequestViewZoomChange);
    if (CViewHeader *header = viewHeader())
        connect(header, &CViewHeader::editClicked, this, &CRemoteView::onRemoteEditClicked);
    if (QClipboard *clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::changed, this, &CRemoteView::onClipboardChanged);
    connect(canvas->remoteScene(), &CRemoteControlsScene::currentItemChanged, this, &CRemoteView::currentItemChanged);
}

// ---- Modes -----------------------------------------------------------------------------------

void CRemoteView::applyWorkMode(ApplicationOperationMode mode)
{
    if (!m_viewContent)
        return;
    using quorvel::Gui::Graphics::WM_Edit;
    using quorvel::Gui::Graphics::WM_Operate;
    switch (mode) {
    case AOM_Show:
    case AOM_ShowNLock:
        m_viewContent->setWorkMode(WM_Operate);
        break;
    case AOM_MonitoringOff:
    case AOM_Edit:
        m_viewContent->setWorkMode(WM_Edit);
        break;
    default:
        m_viewContent->setWorkMode(isEditable() ? WM_Edit : WM_Operate);
        break;
    }
}

void CRemoteView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    AUserViewBase::onAppOpModeChanged(oldMode, newMode);
    applyWorkMode(newMode);
}

void CRemoteView::onRemoteEditClicked(bool edit)
{
    if (m_viewContent)
        m_viewContent->setWorkMode(edit ? quorvel::Gui::Graphics::WM_Edit : quorvel::Gui::Graphics::WM_Operate);
    if (edit)
        updateViewActions();
    emit localEditOverwriteEnabled(edit, viewId());
}

// ---- Stored properties -----------------------------------------------------------------------

void CRemoteView::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    AUserViewBase::onDataChanged(type, id, changedMembers, extra);
    if (m_viewContent)
        m_viewContent->onDataChanged(type, id, changedMembers, extra);
}

bool CRemoteView::updateProperties(quint64 changedMembers)
{
    if (!AUserViewBase::updateProperties(changedMembers))
        return false;
    Controller::AController *controller = CRemoteItemView::installedController();
    bool result = true;
    if ((changedMembers & kResolutionMember) && controller) {
        CRemoteViewPropertiesRecord record(kResolutionMember);
        record.setUniqueId(QVariant::fromValue<qulonglong>(viewId()));
        result = controller->getRecord(&record);
        if (result)
            setResolution(record.resolution());
    }
    if ((changedMembers & CRemoteViewPropertiesRecord::VM_Zoom) && controller && m_viewContent) {
        CRemoteViewPropertiesRecord record(CRemoteViewPropertiesRecord::VM_Zoom);
        record.setUniqueId(QVariant::fromValue<qulonglong>(viewId()));
        if (controller->getRecord(&record) && zoomInRange(record.zoom()))
            m_viewContent->setZoom(record.zoom());
    }
    return result;
}

void CRemoteView::setResolution(const QSize &size)
{
    if (size == m_designResolution)
        return;
    m_designResolution = size;
    if (m_viewContent)
        m_viewContent->setResolution(size);
}

// ---- Zoom --------------------------------------------------------------------------------------

void CRemoteView::SetZoom(int zoom, bool persist)
{
    if (!zoomInRange(zoom) || !m_viewContent)
        return;
    if (!persist) {
        m_viewContent->setZoom(zoom);
        return;
    }
    Controller::AController *controller = CRemoteItemView::installedController();
    if (!controller)
        return;
    CRemoteViewPropertiesRecord record;
    record.setUniqueId(QVariant::fromValue<qulonglong>(viewId()));
    record.setZoom(zoom);
    controller->setRecord(QVariant::fromValue<qulonglong>(viewId()), &record, nullptr, nullptr, true);
}

int CRemoteView::GetZoom() const
{
    return m_viewContent ? m_viewContent->zoom() : -1;
}

void CRemoteView::OnActionZoomIn()
{
    if (zoomAllowed() && m_viewContent)
        SetZoom(GetZoom() + kZoomStep, true);
}

void CRemoteView::OnActionZoomOut()
{
    if (zoomAllowed() && m_viewContent)
        SetZoom(GetZoom() - kZoomStep, true);
}

void CRemoteView::OnActionZoomReset()
{
    if (zoomAllowed() && m_viewContent)
        SetZoom(100, true);
}

void CRemoteView::OnRequestViewZoomChange(QKeySequence::StandardKey zoom)
{
    if (zoom == QKeySequence::ZoomIn)
        OnActionZoomIn();
    else if (zoom == QKeySequence::ZoomOut)
        OnActionZoomOut();
}

// ---- Enabled actions -----------------------------------------------------------------------------

void CRemoteView::updateViewActions()
{
    AUserViewBase::updateViewActions();
    enable(AA_ZoomIn, true);
    enable(AA_ZoomOut, true);
    enable(AA_ZoomReset, true);
    if (!m_viewContent || m_viewContent->workMode() == quorvel::Gui::Graphics::WM_Operate)
        return;
    CRemoteControlsScene *scene = m_viewContent->remoteScene();
    const int selected = scene->selectedControls().size();
    const bool oneBlock = scene->selectionBlocks()->isOnlyOneBlockSelected();
    const bool several = selected >= 2 && !oneBlock;
    enable(AA_SelectAll, true);
    enable(AA_Copy, selected >= 1);
    enable(AA_Cut, selected >= 1);
    enable(AA_Delete, selected >= 1);
    enable(AA_Paste, clipboardHoldsItems());
    Controller::UndoManager::CUndoManager *undo = undoManager();
    enable(AA_Redo, undo && undo->canRedo(DataType(kRemoteItemData)));
    enable(AA_Undo, undo && undo->canUndo(DataType(kRemoteItemData)));
    if (QAction *join = mainAction(AA_JoinSplit)) {
        const bool on = several || oneBlock;
        join->setEnabled(on);
        join->setChecked(on && (scene->selectionBlocks()->currentBlockId() & 0xFFFF) != 0 && oneBlock);
    }
    for (AppAction which : { AA_AlignLeft, AA_AlignHCenter, AA_AlignRight, AA_AlignTop, AA_AlignVCenter,
                             AA_AlignBottom, AA_SameSize, AA_SpaceEvenlyH, AA_SpaceEvenlyV })
        enable(which, several);
    enable(AA_Escape, true);
}

void CRemoteView::onClipboardChanged(QClipboard::Mode mode)
{
    if (mode == QClipboard::Clipboard && isActive())
        enable(AA_Paste, clipboardHoldsItems());
}

// ---- Actions ------------------------------------------------------------------------------------
// The clipboard actions, Delete and Select all go to the widget that has the focus when it
// takes them (a templates tree), else to the canvas.

void CRemoteView::onActionAlign(Qt::AlignmentFlag alignment)
{
    if (m_viewContent)
        m_viewContent->alignSelectedItems(alignment, true);
}

void CRemoteView::onActionCopy()
{
    if (!AFocusedEditActions::focusTakes(AA_Copy) && m_viewContent)
        m_viewContent->copy(false);
}

void CRemoteView::onActionCut()
{
    if (!AFocusedEditActions::focusTakes(AA_Cut) && m_viewContent)
        m_viewContent->copy(true);
}

void CRemoteView::onActionDelete()
{
    if (!AFocusedEditActions::focusTakes(AA_Delete) && m_viewContent)
        m_viewContent->removeSelectedItems();
}

void CRemoteView::onActionPaste()
{
    if (!AFocusedEditActions::focusTakes(AA_Paste) && m_viewContent)
        m_viewContent->paste();
}

void CRemoteView::onActionEscape()
{
    if (m_viewContent)
        m_viewContent->remoteScene()->escapeAction();
}

void CRemoteView::onActionJoinSplit(bool join)
{
    if (!m_viewContent)
        return;
    if (join)
        m_viewContent->joinSelectedItems();
    else
        m_viewContent->splitSelectedItems();
    updateViewActions();
}

void CRemoteView::onActionRedo()
{
    if (auto *undo = undoManager())
        undo->redo(true);
}

void CRemoteView::onActionUndo()
{
    if (auto *undo = undoManager())
        undo->undo(true);
}

void CRemoteView::onActionSameSize()
{
    if (m_viewContent)
        m_viewContent->setSelectedItemsSameSize();
}

void CRemoteView::onActionSelectAll()
{
    if (!AFocusedEditActions::focusTakes(AA_SelectAll) && m_viewContent)
        m_viewContent->remoteScene()->selectAllItems(true);
}

void CRemoteView::onActionSpaceEvenly(Qt::Orientation orientation)
{
    if (m_viewContent)
        m_viewContent->spaceSelectedItemsEvenly(orientation, true);
}

void CRemoteView::onActionHelp()
{
    QWidget *widget = QApplication::widgetAt(QCursor::pos());
    bool overCanvas = false;
    for (; widget && !overCanvas; widget = widget->parentWidget())
        overCanvas = widget == m_viewContent.data();
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(overCanvas ? QStringLiteral("/P7742_RemoteViews_RemoteView.htm")
                                        : QStringLiteral("/P7742_RemoteViews.htm"));
}

// ---- Items and selection -----------------------------------------------------------------------------

void CRemoteView::onRemoteItemAdded(qulonglong id, QVariant)
{
    Controller::AController *controller = CRemoteItemView::installedController();
    if (!m_viewContent || !controller)
        return;
    DataModel::CRemoteControlRecord record(kAllRecordMembers);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    if (controller->getRecord(&record))
        m_viewContent->addItem(&record, nullptr, nullptr);
}

void CRemoteView::onRemoteItemAboutToBeRemoved(qulonglong id, QVariant)
{
    if (m_viewContent)
        m_viewContent->deleteItem(id);
}

void CRemoteView::onRemoteItemRemoved(qulonglong, QVariant)
{
}

void CRemoteView::clearSelection()
{
    if (m_viewContent)
        m_viewContent->clearSelection();
}

void CRemoteView::select(const CKey *key, bool setSelected)
{
    if (m_viewContent)
        m_viewContent->selectItem(key ? key->remoteItemId() : 0, key ? setSelected : true);
}

void CRemoteView::select(const CKey **keys, int count, bool setSelected)
{
    for (int i = 0; keys && i < count; ++i)
        select(keys[i], setSelected);
}

void CRemoteView::selectItem(qulonglong itemId, bool select)
{
    if (m_viewContent)
        m_viewContent->selectItem(itemId, select);
}

void CRemoteView::setCurrentItem(quint64 itemId)
{
    CKey key(quorvel::CoreLib::DataTypes::KeyType::RemoteItem);
    key.setRemoteItemId(itemId);
    setFocusItem(&key);
}

void CRemoteView::setFocusItem(const CKey *key)
{
    if (m_viewContent)
        m_viewContent->remoteScene()->setCurrentItem(quint64(key ? key->remoteItemId() : 0));
}

void CRemoteView::setSelectedItems(QList<quint64> itemIds, qulonglong currentItemId)
{
    if (m_viewContent)
        m_viewContent->setSelectedItems(itemIds, currentItemId);
}

QList<quint64> CRemoteView::selectedItems() const
{
    return m_viewContent ? m_viewContent->selectedItemIds() : QList<quint64>();
}

void CRemoteView::autoPositionItems(const QList<CControlData *> &items)
{
    if (m_viewContent)
        m_viewContent->autoPositionItems(items);
}

quint64 CRemoteView::currentItemId() const
{
    const CControlData *item = m_viewContent ? m_viewContent->currentItem() : nullptr;
    return item ? item->uniqueId() : 0;
}

QPointF CRemoteView::findAvailableViewPos() const
{
    return m_viewContent ? m_viewContent->findAvailableViewPos() : QPointF(-1, -1);
}

ushort CRemoteView::newBlockId() const
{
    return m_viewContent ? m_viewContent->remoteScene()->newBlockId() : 0;
}

bool CRemoteView::remoteItemFunctionKeys(quint64 itemId, QStringList &keys) const
{
    return m_viewContent && m_viewContent->remoteItemFunctionKeys(itemId, keys);
}

// ---- Preview ---------------------------------------------------------------------------------------------

QPixmap CRemoteView::contentPixmap()
{
    if (!m_viewContent)
        return QPixmap();
    const QRectF b = m_viewContent->remoteScene()->boundingRect(CRemoteControlsScene::BoundingRectOptions());
    const QSize size(int(b.width()), int(b.height()));
    if (size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(palette().brush(QPalette::Current, QPalette::Shadow).color());
    const QSize viewport = m_viewContent->viewport()->size();
    const QSize source = b.width() < viewport.width() && b.height() < viewport.height() ? viewport : size;
    QPainter painter(&pixmap);
    // Drawn from the pixmap's own origin, so items away from the scene origin are not cut off.
    m_viewContent->render(&painter, QRectF(QPointF(0, 0), size), QRect(QPoint(0, 0), source), Qt::KeepAspectRatio);
    return pixmap;
}

} // namespace P7742::GUI::Views::RemoteView
