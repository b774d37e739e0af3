// The palette button: its click, the armed press, the drag's start and its payload.
#include "CRemoteControlDragButton.h"

#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "PropertiesDockFunctions.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/channelTable/ChannelDragRules.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "dataTypes/CViewKey.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {

// Shared by every palette button: set while a drag runs, also across the drag's nested loop.
bool g_paletteDragBusy = false;

// The operation mode as an unsigned number: the unset mode (-1) counts as above Tuning.
unsigned paletteOpMode()
{
    return unsigned(int(appOpMode));
}

} // namespace

CRemoteControlDragButton::CRemoteControlDragButton(QWidget *parent)
    : CTabContentButton(parent)
{
    init(quorvel::Gui::RCT_Unknown);
}

CRemoteControlDragButton::CRemoteControlDragButton(const QString &text, QWidget *parent)
    : CTabContentButton(text, parent)
{
    init(quorvel::Gui::RCT_Unknown);
}

CRemoteControlDragButton::CRemoteControlDragButton(const QIcon &icon, const QString &text, QWidget *parent)
    : CTabContentButton(icon, text, parent)
{
    init(quorvel::Gui::RCT_Unknown);
}

CRemoteControlDragButton::CRemoteControlDragButton(quorvel::Gui::RemoteControlType type, const QIcon &icon,
                                                   const QString &text, QWidget *parent)
    : CTabContentButton(icon, text, parent)
{
    init(type);
}

void CRemoteControlDragButton::init(quorvel::Gui::RemoteControlType type)
{
    m_dragStartPosition = QPoint();
    m_itemType = type;
    connect(this, &QAbstractButton::clicked, this, &CRemoteControlDragButton::onClicked);
}

bool CRemoteControlDragButton::itemCreationAllowed()
{
    return ChannelTable::channelDragAllowed(int(appOpMode), ChannelTable::currentActiveViewState());
}

void CRemoteControlDragButton::onClicked()
{
    if (m_itemType == quorvel::Gui::RCT_Unknown)
        return;
    RemoteView::CRemoteView *view = currentView();
    if (!view || !itemCreationAllowed())
        return;
    const std::unique_ptr<CControlData> item(CControlData::createItem(m_itemType));
    if (!item)
        return;
    item->setNextUniqueId(true);
    item->setColorIndex(CControlData::CT_LabelFont, 5);
    item->setPos(view->findAvailableViewPos());
    auto *command = new Controller::UndoManager::CAddRemoteItemCommand(
        item.get(), quorvel::CoreLib::DataTypes::CViewKey(view->viewId()),
        QCoreApplication::translate("P7742Text", "Added one control"));
    command->setSelection(view->selectedItems());
    if (auto *undo = Controller::UndoManager::CUndoManager::getInstance())
        undo->push(command, false);
    else
        delete command;
}

void CRemoteControlDragButton::mousePressEvent(QMouseEvent *event)
{
    CTabContentButton::mousePressEvent(event);
    if (m_itemType != quorvel::Gui::RCT_Unknown && paletteOpMode() <= unsigned(AOM_Rehearse)
        && event->buttons().testFlag(Qt::LeftButton))
        m_dragStartPosition = event->pos();
}

void CRemoteControlDragButton::mouseReleaseEvent(QMouseEvent *event)
{
    CTabContentButton::mouseReleaseEvent(event);
}

void CRemoteControlDragButton::mouseMoveEvent(QMouseEvent *event)
{
    CTabContentButton::mouseMoveEvent(event);
    if (QRect(0, 0, width(), height()).contains(event->pos()))
        return;
    if (m_itemType == quorvel::Gui::RCT_Unknown || paletteOpMode() > unsigned(AOM_Rehearse)
        || !event->buttons().testFlag(Qt::LeftButton) || m_dragStartPosition.isNull())
        return;
    if ((event->pos() - m_dragStartPosition).manhattanLength() >= QApplication::startDragDistance()) {
        if (startDrag() == 0)
            m_dragStartPosition = QPoint();
    }
}

bool CRemoteControlDragButton::fillDragPayload(quorvel::Gui::RemoteControlType type,
                                               CGraphicsRemoteItemMimeData &payload)
{
    const std::unique_ptr<CControlData> item(CControlData::createItem(type));
    if (!item)
        return false;
    item->setExternalDragEnabled(true);
    item->setWorkMode(quorvel::Gui::Graphics::WM_Edit);
    item->setColorIndex(CControlData::CT_LabelFont, 5);
    payload.append(item.get());
    payload.setHotSpotItem(item.get());
    const QGraphicsItem *graphics = item->graphicsItem();
    const QRectF bounds = graphics ? graphics->boundingRect() : QRectF();
    payload.setDragStartPoint(bounds.topLeft() + QPointF(bounds.width() / 2, bounds.height() / 2));
    return true;
}

int CRemoteControlDragButton::startDrag()
{
    if (g_paletteDragBusy || !itemCreationAllowed())
        return 0;
    g_paletteDragBusy = true;
    CGraphicsRemoteItemMimeData payload;
    int action = 0;
    if (fillDragPayload(m_itemType, payload)) {
        auto *mime = new QMimeData;
        mime->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload.data());
        action = execDrag(mime);
    }
    g_paletteDragBusy = false;
    return action;
}

int CRemoteControlDragButton::execDrag(QMimeData *data)
{
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    return int(drag->exec(Qt::CopyAction));
}

} // namespace P7742::GUI::Views::RemoteView::Dock
