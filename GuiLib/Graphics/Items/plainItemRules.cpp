#include "plainItemRules.h"

#include "controlData.h"
#include "graphicsSelectionTracker.h"
#include "itemRules.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace quorvel::Gui::Graphics::Items::ItemRules {

namespace {

constexpr TrackerHandles corners = TH_TopLeft | TH_TopRight | TH_BottomRight | TH_BottomLeft;

const PlainTracker plainTrackers[] = {
    { RCT_Led, false, corners, TMD_All },
    { RCT_Line, true, TH_Left | TH_Right, TMD_All },
    { RCT_Logo, false, corners, TMD_None },
    // The picture's directions follow its scale flag.
    { RCT_Picture, false, corners, TMD_None },
};
const PlainTracker anyKind = { RCT_Unknown, false, TH_All, TMD_All };

} // namespace

const PlainTracker &plainTracker(RemoteControlType type)
{
    for (const PlainTracker &row : plainTrackers)
        if (row.type == type)
            return row;
    return anyKind;
}

AGraphicsSelectionTracker *newPlainTracker(QGraphicsItem *item, const CControlData *data)
{
    if (!item || !data)
        return nullptr;
    const TrackerHandles handles = data->trackerHandles();
    const TrackerMovingDirections directions = data->trackerMovingDirections(TH_All);
    if (plainTracker(data->controlType()).lineTracker)
        return new CGraphicsSelectionTrackerLine(item, handles, directions);
    return new CGraphicsSelectionTrackerRect(item, handles, directions, Qt::NoPen, 0);
}

void applyPlainWorkFlags(QGraphicsItem *item, CControlData *data, WorkMode mode)
{
    item->setData(4, int(mode));
    applyWorkModeFlags(item, data, mode);
    item->setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    item->setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

void reselectInEditMode(QGraphicsItem *item, CControlData *data, WorkMode mode)
{
    if (mode != WM_Edit || !data->isItemSelected())
        return;
    data->setSelectionVisible(true);
    item->setSelected(true);
}

void keepPressPoint(CControlData *data, const QGraphicsSceneMouseEvent *event)
{
    if (data->workMode() == WM_Edit && (event->buttons() & Qt::LeftButton))
        data->setPressPos(event->scenePos());
}

QSizeF layoutSize(const QPixmap &pixmap)
{
    return QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
}

} // namespace quorvel::Gui::Graphics::Items::ItemRules
