// The remote item view: construction, the item factory, adding, binding and removing items,
// work mode, zoom, selection and scrolling.
#include "CRemoteItemView.h"
#include "CRemoteControlsScene.h"
#include "CSelectionBlocks.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/view.h"
#include "Gui/GraphicsItems/CMultiSwitch.h"

#include "CControlFunctionInfo.h"
#include "CSpeakerSetupInfo.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsChannelBase.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsWidget>
#include <QScrollBar>

#include <cmath>
#include <memory>

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::Graphics::Items::AGraphicsChannel;
using quorvel::Gui::Graphics::Items::CGraphicsMultiSwitch;
using quorvel::Gui::Graphics::Items::CGraphicsSimpleText;
using GraphicsItems::CMultiSwitch;
namespace Gui = quorvel::Gui;

namespace {

// Members of the records the view reads.
constexpr quint64 kDeviceMembers = 0x20040;
constexpr quint64 kChannelWayMembers = 0x2000040;
constexpr quint64 kChannelRemIdMembers = 0x40000000;
constexpr quint64 kChannelSpeakerMembers = 0x2000840;
// Bit of a control function's flags: the property belongs to every way of the channel.
constexpr int kFunctionPerWay = 0x1;

Controller::CRemoteManager *remoteManager()
{
    Controller::AController *controller = CRemoteItemView::installedController();
    return controller ? controller->remoteManager() : nullptr;
}

// The channel record of a device-channel text with the members; false when it cannot be read.
bool readChannel(const QString &channelKey, quint64 members, DataModel::CDeviceChannelRecord &record)
{
    Controller::AController *controller = CRemoteItemView::installedController();
    record.setValidMembers(members);
    record.setUniqueId(channelKey);
    return controller && controller->getRecord(&record);
}

// The device-channel text of an item's function key (a Channel item's key is one already).
QString channelText(const Gui::Graphics::Items::CControlData *item)
{
    if (item->controlType() == Gui::RCT_Channel)
        return item->functionKey();
    const CDevicePropertyKey key(CKey(KeyType::DeviceProperty, item->functionKey()));
    return CDeviceChannelKey(key.deviceId(), key.channelNumber()).toString();
}

} // namespace

Controller::AController *CRemoteItemView::installedController()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    return gui ? gui->controller() : nullptr;
}

CRemoteItemView::CRemoteItemView(QWidget *parent, bool userView)
    : QGraphicsView(parent)
    , m_scene(new CRemoteControlsScene)
    , m_mainWidget(new QGraphicsWidget)
    , m_userView(userView)
{
    setScene(m_scene);
    m_scene->addItem(m_mainWidget);
    connect(m_scene, &QGraphicsScene::sceneRectChanged, this, &CRemoteItemView::onSceneRectChanged);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &CRemoteItemView::onSelectionChanged);
    connect(m_scene, &CRemoteControlsScene::currentBlockIdChanged, this, &CRemoteItemView::currentBlockIdChanged);
    setFrameShape(QFrame::NoFrame);
}

CRemoteItemView::~CRemoteItemView()
{
    disconnect(m_scene, nullptr, this, nullptr);
    while (CControlData *item = m_scene->firstItem()) {
        connectItemSignals(item, false);
        m_scene->deleteItem(item);
    }
    m_scene->QGraphicsScene::removeItem(m_mainWidget);
    delete m_mainWidget;
    setScene(nullptr);
    delete m_scene;
}

// ---- The item factory -----------------------------------------------------------------

CControlData *CRemoteItemView::createItem(RemoteControlType type, const CControlData *source)
{
    CControlData *item = nullptr;
    if (type == Gui::RCT_SwitchMultiple) {
        auto *multi = CMultiSwitch::createItem(dynamic_cast<const CMultiSwitch *>(source));
        multi->setExternalDragEnabled(true);
        auto *control = new CGraphicsMultiSwitch(0, nullptr);
        control->init();
        if (!source)
            multi->setRect(control->boundingRect());
        if (multi->colorIndex(CControlData::CT_MainColor) < 0)
            multi->setColorIndex(CControlData::CT_MainColor, kNewMultipleMainColor);
        multi->setMultiSwitchControl(control);
        item = multi;
    } else {
        item = CControlData::createItem(type, source);
        if (auto *text = dynamic_cast<CGraphicsSimpleText *>(item); text && type == Gui::RCT_Text) {
            QFont font = text->font();
            font.setWeight(QFont::Normal);
            text->setFont(font);
        }
    }
    if (item && !source)
        item->setColorIndex(CControlData::CT_LabelFont, kNewLabelFontIndex);
    return item;
}

// ---- Adding and removing items ------------------------------------------------------------

bool CRemoteItemView::addItem(CRemoteControlRecord *record, QGraphicsItem *parent, QGraphicsItem **created)
{
    if (!record || !record->isValid(DataModel::VM_Type))
        return false;
    CControlData *item = CControlData::createItem(record->controlType(), nullptr);
    if (!item)
        return false;
    item->setUniqueId(record->uniqueId().toULongLong());
    item->setExternalDragEnabled(true);
    connectItemSignals(item, true);
    QGraphicsItem *graphics = item->graphicsItem();
    if (graphics)
        graphics->setParentItem(parent ? parent : m_mainWidget);
    QObject *object = dynamic_cast<QObject *>(item);
    const bool wasBlocked = object && object->blockSignals(true);
    CControlData *before = item;
    fillItem(&item, record);
    if (!item)
        return false;
    if (item == before && object)
        object->blockSignals(wasBlocked);
    const RemoteControlType type = item->controlType();
    if (type != Gui::RCT_Meter && type != Gui::RCT_SwitchMultiple) {
        item->setMinimumSize(Controller::CRemoteManager::remoteControlSizeMinimum(type));
        item->setMaximumSize(Controller::CRemoteManager::remoteControlSizeMaximum(type));
    }
    item->setWorkMode(m_workMode);
    // An item whose unique id the scene holds already (a second notice of the same record) is
    // refused and deleted there.
    if (!m_scene->appendItem(item)) {
        if (created)
            *created = nullptr;
        return false;
    }
    if (created)
        *created = item->graphicsItem();
    return true;
}

quint64 CRemoteItemView::addItemToView(const CControlData *source, bool serializable)
{
    if (!source || !installedController())
        return 0;
    CControlData *item = CControlData::createItem(source->controlType(), source);
    if (!item)
        return 0;
    // The copy only carries the source's settings into the new record: the record's notice
    // brings the view's own item (addItem), so the copy goes again once registered, and the
    // placement is settled before the record is made from it.
    const std::unique_ptr<CControlData> copy(item);
    item->setNextUniqueId(true);
    if (!targetExists(item))
        item->setFunctionKey(QString());
    const QPointF pos = item->position();
    if (std::abs(pos.x() + 1) < 1e-12 && std::abs(pos.y() + 1) < 1e-12)
        item->setPos(QPointF(0, 0));
    return registerItem(item, serializable) ? item->uniqueId() : 0;
}

bool CRemoteItemView::targetExists(const CControlData *item) const
{
    Controller::AController *controller = installedController();
    const QString key = item->functionKey();
    switch (item->targetType()) {
    case Gui::TT_Snapshot:
    case Gui::TT_SystemSettings: {
        DataModel::CSnapshotRecord record;
        record.setUniqueId(QVariant::fromValue<qulonglong>(key.toULongLong()));
        return controller->getRecord(&record);
    }
    case Gui::TT_DirectAccess: {
        quint16 device = 0;
        if (item->controlType() == Gui::RCT_Channel) {
            const CDeviceChannelKey channel(CKey(KeyType::DeviceChannel, key));
            device = channel.isValid() ? channel.deviceId() : 0;
        } else {
            device = CDevicePropertyKey(CKey(KeyType::DeviceProperty, key)).deviceId();
        }
        if (device == 0)
            return false;
        DataModel::CDeviceRecord record(kDeviceMembers);
        record.setUniqueId(QVariant::fromValue<quint16>(device));
        return controller->getRecord(&record) && record.isInProject();
    }
    case Gui::TT_Group: {
        const CGroupPropertyKey group(CKey(KeyType::GroupProperty, key));
        Controller::CGroupManager *groups = controller->groupManager();
        return group.isValid() && groups && !groups->listGroupTreeDeviceChannels(group.groupId(), true).isEmpty();
    }
    default:
        return false;
    }
}

bool CRemoteItemView::registerItem(CControlData *item, bool serializable)
{
    Controller::CRemoteManager *remote = remoteManager();
    if (!item || !remote)
        return false;
    CRemoteControlRecord record;
    if (!record.fromItem(item))
        return false;
    record.setViewId(m_viewId);
    record.setSerializable(serializable);
    return remote->addRemoteItem(record);
}

void CRemoteItemView::fillItem(CControlData **item, const CRemoteControlRecord *record)
{
    if (!item || !record)
        return;
    record->toItem(item);
    if (*item && record->isValid(DataModel::VM_Key))
        setItemFunctionKey(*item, record->functionKey());
}

void CRemoteItemView::setItemFunctionKey(CControlData *item, const CKey &key)
{
    if (!item)
        return;
    m_scene->setItemFunctionKey(item, key);
    updateItemMultiWay(item);
    updateItemRemIdDisplay(item);
    updateItemSpeaker(item);
}

bool CRemoteItemView::fillRecord(const CControlData *item, CRemoteControlRecord &record) const
{
    if (!item)
        return false;
    const bool filled = record.fromItem(item);
    record.setViewId(m_viewId);
    return filled;
}

bool CRemoteItemView::updateItemMultiWay(CControlData *item)
{
    if (!item || item->actionType() == Gui::AT_AppCommand)
        return false;
    QVector<QString> ways;
    if (!item->functionKey().isEmpty() && item->targetType() == Gui::TT_DirectAccess) {
        DataModel::CDeviceChannelRecord channel;
        if (item->controlType() == Gui::RCT_Channel) {
            if (readChannel(channelText(item), kChannelWayMembers, channel) && channel.isMultiWay()
                && channel.isFirstChMultiWay())
                ways.fill(QString(), channel.speakerSetup().wayCount());
        } else {
            ways << QString();
            Controller::CRemoteManager *remote = remoteManager();
            quorvel::RemLib::RemoteDriver::CControlFunctionInfo info;
            const CDevicePropertyKey key(CKey(KeyType::DeviceProperty, item->functionKey()));
            if (!remote || !remote->controlFunctionInfo(item->controlType(), key.propertyName(), info))
                return false;
            if (info.m_flags & kFunctionPerWay) {
                if (!readChannel(channelText(item), kChannelWayMembers, channel))
                    return false;
                if (channel.isFirstChMultiWay()) {
                    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
                    if (!installedController()->speakerSetupInfo(channel.speakerSetupId(), setup))
                        return false;
                    if (setup.wayCount() > 1) {
                        ways.clear();
                        for (int i = 0; i < setup.wayCount(); ++i)
                            ways << setup.wayNameShort(i);
                    }
                }
            }
        }
    }
    const int before = item->speakerWayCount();
    item->setSpeakerWayCount(ways);
    return before != qMax(1, ways.size());
}

void CRemoteItemView::updateItemRemIdDisplay(CControlData *item)
{
    auto *channel = dynamic_cast<AGraphicsChannel *>(item);
    if (!channel || item->controlType() != Gui::RCT_Channel)
        return;
    QString text;
    DataModel::CDeviceChannelRecord record;
    if (!item->functionKey().isEmpty() && readChannel(item->functionKey(), kChannelRemIdMembers, record))
        text = record.remId().toString();
    if (text != channel->remoteId())
        channel->setRemoteId(text);
}

void CRemoteItemView::updateItemSpeaker(CControlData *item)
{
    auto *channel = dynamic_cast<AGraphicsChannel *>(item);
    if (!channel || item->controlType() != Gui::RCT_Channel)
        return;
    QString name;
    QString speaker;
    DataModel::CDeviceChannelRecord record;
    if (!item->functionKey().isEmpty() && readChannel(item->functionKey(), kChannelSpeakerMembers, record)) {
        name = record.channelName();
        speaker = record.speakerSetupDisplayName();
    }
    if (name != channel->channelName())
        channel->setChannelName(name);
    if (speaker != channel->speakerType())
        channel->setSpeakerType(speaker);
}

CControlData *CRemoteItemView::findItem(quint64 id) const
{
    return m_scene->findControl(id);
}

bool CRemoteItemView::removeItem(quint64 id)
{
    CControlData *item = findItem(id);
    if (!item)
        return false;
    if (QGraphicsItem *graphics = item->graphicsItem())
        m_scene->QGraphicsScene::removeItem(graphics);
    m_scene->removeItem(item);
    connectItemSignals(item, false);
    return true;
}

bool CRemoteItemView::deleteItem(quint64 id)
{
    CControlData *item = findItem(id);
    if (!item)
        return false;
    connectItemSignals(item, false);
    m_scene->deleteItem(item);
    return true;
}

// ---- Work mode, zoom and view changes ------------------------------------------------------

void CRemoteItemView::setWorkMode(WorkMode newMode)
{
    m_workMode = newMode;
    for (CControlData *item : m_scene->itemList().items())
        item->setWorkMode(newMode);
}

void CRemoteItemView::setZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    const double f = zoom / 100.0;
    ViewChange(CControlData::VC_None, f);
    resetTransform();
    scale(f, f);
    ViewChange(CControlData::VC_ViewShown, f);
}

void CRemoteItemView::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type != P7742::DT_View || !(changedMembers & DataModel::CRemoteViewPropertiesRecord::VM_Zoom)
        || id.toULongLong() != m_viewId)
        return;
    Controller::AController *controller = installedController();
    DataModel::CRemoteViewPropertiesRecord record(DataModel::CRemoteViewPropertiesRecord::VM_Zoom);
    record.setUniqueId(id);
    if (controller && controller->getRecord(&record)
        && record.isValid(DataModel::CRemoteViewPropertiesRecord::VM_Zoom) && zoomInRange(record.zoom()))
        setZoom(record.zoom());
}

void CRemoteItemView::ViewChange(CControlData::ViewChange change, QVariant value)
{
    for (CControlData *item : m_scene->itemList().items())
        if (item)
            item->OnViewChange(change, value);
}

void CRemoteItemView::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        m_scene->onColorPaletteChanged();
        updateStyleSettings();
    }
}

void CRemoteItemView::updateStyleSettings(Gui::CQuorvelStyle *)
{
}

void CRemoteItemView::updateStyleSettings()
{
    updateStyleSettings(qobject_cast<Gui::CQuorvelStyle *>(QApplication::style()));
}

void CRemoteItemView::onSceneRectChanged(const QRectF &rect)
{
    m_mainWidget->setGeometry(rect);
}

void CRemoteItemView::onTrackingFinished(qulonglong, TrackerHandle, QPointF)
{
}

void CRemoteItemView::onTrackingHandle(qulonglong, TrackerHandle, TrackerMoveReason, QRectF &)
{
}

// ---- Selection -------------------------------------------------------------------------------

void CRemoteItemView::clearSelection()
{
    m_scene->clearSelection();
}

CControlData *CRemoteItemView::currentItem() const
{
    return m_scene->currentItem();
}

void CRemoteItemView::selectItem(qulonglong itemId, bool select)
{
    if (CControlData *item = findItem(itemId))
        m_scene->selectItem(item, select);
}

void CRemoteItemView::setSelectedItems(QList<quint64> itemIds, qulonglong currentItemId)
{
    m_scene->clearSelection();
    for (quint64 id : itemIds)
        if (CControlData *item = findItem(id))
            m_scene->selectItem(item, true);
    if (currentItemId == 0)
        m_scene->setCurrentItem(quint64(0));
    else if (itemIds.contains(currentItemId))
        m_scene->setCurrentItem(quint64(currentItemId));
}

QList<quint64> CRemoteItemView::selectedItemIds() const
{
    QList<quint64> ids;
    for (CControlData *item : m_scene->selectedControls())
        ids << item->uniqueId();
    return ids;
}

void CRemoteItemView::onSelectionChanged()
{
    emit remoteItemSelectionChanged(selectedItemIds());
}

void CRemoteItemView::joinSelectedItems()
{
    m_scene->selectionBlocks()->addSelectionToCurrentBlock();
}

void CRemoteItemView::splitSelectedItems()
{
    m_scene->selectionBlocks()->clearCurrentBlock();
    m_scene->clearSelection();
}

bool CRemoteItemView::remoteItemFunctionKeys(quint64 id, QStringList &keys) const
{
    CControlData *item = findItem(id);
    if (!item)
        return false;
    keys = item->functionKeys();
    return true;
}

// ---- Scrolling -------------------------------------------------------------------------------

QPoint CRemoteItemView::scrollPosition() const
{
    const QScrollBar *h = horizontalScrollBar();
    const QScrollBar *v = verticalScrollBar();
    return QPoint(h ? h->value() : 0, v ? v->value() : 0);
}

QPoint CRemoteItemView::scrollSize() const
{
    const QScrollBar *h = horizontalScrollBar();
    const QScrollBar *v = verticalScrollBar();
    return QPoint(h ? h->maximum() - h->minimum() : 0, v ? v->maximum() - v->minimum() : 0);
}

void CRemoteItemView::scrollToPosition(const QPoint &p)
{
    if (p == scrollPosition())
        return;
    const QPoint size = scrollSize();
    // The bars take the clamped position, so that the contents and the bars stay in step.
    if (QScrollBar *h = horizontalScrollBar())
        h->setValue(h->minimum() + qBound(0, p.x(), size.x()));
    if (QScrollBar *v = verticalScrollBar())
        v->setValue(v->minimum() + qBound(0, p.y(), size.y()));
}

} // namespace P7742::GUI::Views::RemoteView
