// The channel-strip drag: the strips' payload, start rules and the blocking drag.
#include "CChannelTableDragRemoteItemView.h"

#include "CAppSettings.h"
#include "Controller/CApplication.h"
#include "Controller/CRemoteManager.h"
#include "Gui/CGuiInterface.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsChannelBase.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"

#include <QItemSelectionModel>
#include <QMimeData>
#include <QStyle>

#include <memory>

namespace P7742::GUI::Views::ChannelTable {

using quorvel::Gui::Graphics::Items::AGraphicsChannel;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {

// One strip drag of the class at a time, also across nested event loops of a running drag.
bool g_stripChannelDragBusy = false;

} // namespace

CChannelTableDragRemoteItemView::CChannelTableDragRemoteItemView(QWidget *parent)
    : AChannelDragView(parent)
{
}

QItemSelectionModel::SelectionFlags CChannelTableDragRemoteItemView::selectionCommand(const QModelIndex &index,
                                                                                      const QEvent *event) const
{
    if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return AChannelDragView::selectionCommand(index, event);
}

void CChannelTableDragRemoteItemView::dragEnterEvent(QDragEnterEvent *)
{
}

void CChannelTableDragRemoteItemView::dragMoveEvent(QDragMoveEvent *)
{
}

void CChannelTableDragRemoteItemView::dropEvent(QDropEvent *)
{
}

int CChannelTableDragRemoteItemView::verticalSpacing() const
{
    Controller::CAppSettings settings;
    settings.beginGroup(QStringLiteral("UserPreferences"));
    return settings.value(QStringLiteral("GraphicsSpaceVer"), style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing))
        .toInt();
}

void CChannelTableDragRemoteItemView::fillPayload(const QStringList &channelKeys, int spacing,
                                                  CGraphicsRemoteItemMimeData &payload)
{
    CApplication *app = CApplication::instance();
    const bool sized = app && qobject_cast<CGuiInterface *>(app->guiInterface());
    for (int i = 0; i < channelKeys.count(); ++i) {
        const std::unique_ptr<CControlData> item(CControlData::createItem(quorvel::Gui::RCT_Channel));
        if (!item)
            continue;
        item->setExternalDragEnabled(true);
        if (sized) {
            item->setMinimumSize(Controller::CRemoteManager::remoteControlSizeMinimum(quorvel::Gui::RCT_Channel));
            item->setMaximumSize(Controller::CRemoteManager::remoteControlSizeMaximum(quorvel::Gui::RCT_Channel));
        }
        item->setFunctionKey(channelKeys.at(i));
        item->setWorkMode(quorvel::Gui::Graphics::WM_Edit);
        item->setColorIndex(CControlData::CT_LabelFont, 5);
        item->setUniqueId(quint64(i));
        if (auto *strip = dynamic_cast<AGraphicsChannel *>(item.get())) {
            strip->setPos(QPointF(1, 1));
            const QRectF bounds = strip->boundingRect();
            strip->setPos(QPointF(0, i * (spacing + bounds.height())));
        }
        payload.append(item.get());
        if (i == 0) {
            payload.setHotSpotItem(item.get());
            payload.setDragStartPoint(QPointF(0, 0));
        }
    }
}

void CChannelTableDragRemoteItemView::startDrag()
{
    const QStringList keys = draggableKeys(g_stripChannelDragBusy);
    if (keys.isEmpty())
        return;
    const CBusyDrag busy(g_stripChannelDragBusy);
    CGraphicsRemoteItemMimeData payload;
    fillPayload(keys, verticalSpacing(), payload);
    auto *mime = new QMimeData;
    mime->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload.data());
    runDrag(mime);
}

} // namespace P7742::GUI::Views::ChannelTable
