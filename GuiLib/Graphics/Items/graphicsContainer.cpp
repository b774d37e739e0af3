#include "graphicsContainer.h"

#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsScene>
#include <QMetaMethod>

namespace quorvel::Gui::Graphics::Items {

const QString AGraphicsContainer::m_typeId = QStringLiteral("CGraphicsContainer");

namespace {

QMetaMethod signalOf(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

QMetaMethod methodOf(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

} // namespace

AGraphicsContainer::AGraphicsContainer(RemoteControlType type, quint64 uniqueId,
                                       QGraphicsItem *parent, Qt::WindowFlags flags)
    : CControlDataWidget(type, uniqueId, parent, flags)
{
    initContainer();
    setUniqueId(uniqueId);
    setTargetType(TT_DirectAccess);
    setActionType(ActionType(1));
    setWorkMode(WM_Edit);
}

AGraphicsContainer::AGraphicsContainer(const AGraphicsContainer &other)
    : CControlDataWidget()
{
    initContainer();
    setTargetType(other.targetType());
    *this = other;
}

AGraphicsContainer &AGraphicsContainer::operator=(const AGraphicsContainer &other)
{
    if (this == &other)
        return *this;
    CControlDataWidget::operator=(other);
    setData(1, 3);
    setGeometry(other.geometry());
    setWorkMode(other.workMode());
    return *this;
}

AGraphicsContainer::~AGraphicsContainer() = default;

void AGraphicsContainer::initContainer()
{
    ensureSubItemList();
    setData(1, 3);
}

bool AGraphicsContainer::isTopLevel() const
{
    return topLevelControl(const_cast<AGraphicsContainer *>(this)) == this;
}

bool AGraphicsContainer::addControl(CControlData *item)
{
    QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
    if (!graphics || subItems()->item(item->uniqueId()))
        return false;
    if (!item->uniqueUserName().isEmpty() && subItems()->item(item->uniqueUserName()))
        return false;
    if (scene() && graphics->scene() != scene()) {
        if (graphics->scene())
            graphics->scene()->removeItem(graphics);
        scene()->addItem(graphics);
    }
    graphics->setParentItem(this);
    item->setWorkMode(workMode());
    item->setTargetType(targetType());
    item->setActionType(actionType());
    item->setExternalDragEnabled(externalDragEnabled());
    if (!appendSubItem(item))
        return false;
    if (auto *object = dynamic_cast<QObject *>(item))
        connectItemSignals(object, true);
    if (!signalsBlocked())
        onItemRectChanged(item->uniqueId(), item->rectangle());
    return true;
}

bool AGraphicsContainer::addItem(QGraphicsItem *item)
{
    if (!item)
        return false;
    if (auto *data = dynamic_cast<CControlData *>(item))
        return addControl(data);
    if (scene() && item->scene() != scene())
        scene()->addItem(item);
    return true;
}

CControlData *AGraphicsContainer::findControl(quint64 uniqueId) const
{
    return subItems()->item(uniqueId);
}

void AGraphicsContainer::removeControl(CControlData *item)
{
    if (!item)
        return;
    removeSubItem(item);
    QGraphicsItem *graphics = item->graphicsItem();
    if (graphics && graphics->scene())
        graphics->scene()->removeItem(graphics);
    delete item;
}

void AGraphicsContainer::removeControl(quint64 uniqueId)
{
    CControlData *item = findControl(uniqueId);
    if (!item)
        return;
    removeSubItem(item);
    QGraphicsItem *graphics = item->graphicsItem();
    if (graphics && scene() && graphics->scene() == scene())
        scene()->removeItem(graphics);
}

void AGraphicsContainer::removeItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (auto *data = dynamic_cast<CControlData *>(item))
        removeSubItem(data);
    if (scene() && item->scene() == scene())
        scene()->removeItem(item);
}

QStringList AGraphicsContainer::functionKeys() const
{
    return subItems()->functionKeys();
}

void AGraphicsContainer::OnViewChange(ViewChange change, const QVariant &value)
{
    CControlData::OnViewChange(change, value);
    forEachSubItem([change, &value](CControlData *sub) { sub->OnViewChange(change, value); });
}

QVariant AGraphicsContainer::remoteValue(const QVariant &key) const
{
    const QList<CControlData *> items = subItems()->itemsByKey(key.toString());
    return items.isEmpty() ? QVariant() : items.first()->remoteValue(key);
}

void AGraphicsContainer::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    for (CControlData *sub : subItems()->itemsByKey(key.toString()))
        sub->setRemoteValue(value, key, flag);
}

void AGraphicsContainer::setActionType(ActionType type)
{
    forEachSubItem([type](CControlData *sub) { sub->setActionType(type); });
    CControlData::setActionType(type);
}

void AGraphicsContainer::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, geometry().size()));
}

void AGraphicsContainer::setRect(const QRectF &rect)
{
    applyRect(rect, false);
}

void AGraphicsContainer::applyRect(const QRectF &rect, bool force)
{
    QSizeF size = rect.size().expandedTo(CControlData::minimumSize());
    if (CControlData::maximumSize().isValid())
        size = size.boundedTo(CControlData::maximumSize());
    applyGeometry(rect, QRectF(rect.topLeft(), size), force);
}

void AGraphicsContainer::setWorkMode(WorkMode mode)
{
    applyWidgetWorkMode(mode);
}

void AGraphicsContainer::serializeBinary(QDataStream &stream, bool load)
{
    CControlDataWidget::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion);
    QRectF rect = geometry();
    section.rect(rect);
    if (!load || !section.ok())
        return;
    QString text;
    quint16 alignment = Qt::AlignBottom;
    if (section.version() == 2 || section.version() == 3)
        section.field(text);
    if (section.version() == 3)
        section.field(alignment);
    if (!section.ok())
        return;
    setGeometry(rect);
    if (section.version() == 2 || section.version() == 3)
        setLabel(text, Qt::AlignBottom);
    if (section.version() == 3)
        setLabel(text, ItemRules::storedAlignment(alignment));
}

AGraphicsSelectionTracker *AGraphicsContainer::createSelectionTracker()
{
    return isTopLevel() ? CControlDataWidget::createSelectionTracker() : nullptr;
}

void AGraphicsContainer::onItemRectChanged(qulonglong uniqueId, const QRectF &rect)
{
    Q_UNUSED(uniqueId)
    Q_UNUSED(rect)
}

void AGraphicsContainer::onTryAction(CRemoteActionData &data)
{
    emit tryAction(data);
}

void AGraphicsContainer::onAction(CRemoteActionData &data)
{
    emit action(data);
}

void AGraphicsContainer::connectItemSignals(QObject *item, bool connect)
{
    if (!item)
        return;
    struct Link
    {
        const char *signal;
        const char *target;
    };
    static const Link links[] = {
        { "dragRequest(QPointF,Qt::DropAction*)", "dragRequest(QPointF,Qt::DropAction*)" },
        { "rectChanged(qulonglong,QRectF)", "onItemRectChanged(qulonglong,QRectF)" },
        { "tryAction(quorvel::Gui::CRemoteActionData&)",
          "onTryAction(quorvel::Gui::CRemoteActionData&)" },
        { "action(quorvel::Gui::CRemoteActionData&)", "onAction(quorvel::Gui::CRemoteActionData&)" },
    };
    for (const Link &link : links) {
        const QMetaMethod signal = signalOf(item, link.signal);
        const QMetaMethod target = methodOf(this, link.target);
        if (!signal.isValid() || !target.isValid())
            continue;
        if (connect)
            QObject::connect(item, signal, this, target);
        else
            QObject::disconnect(item, signal, this, target);
    }
}

QVariant AGraphicsContainer::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemVisibleChange:
        setAttribute(Qt::WA_Resized, true);
        break;
    case ItemSceneHasChanged:
        if (QGraphicsScene *own = scene())
            forEachSubItem([own](CControlData *sub) {
                QGraphicsItem *graphics = sub->graphicsItem();
                if (graphics && !graphics->scene())
                    own->addItem(graphics);
            });
        break;
    case ItemScenePositionHasChanged:
        // The geometry already moved with the item; apply it again so that the move is told.
        if (isTopLevel())
            applyRect(QRectF(value.toPointF(), boundingRect().size()), true);
        break;
    default:
        break;
    }
    return CControlDataWidget::itemChange(change, value);
}

bool AGraphicsContainer::sceneEvent(QEvent *event)
{
    if (workMode() != WM_Edit)
        return QGraphicsWidget::sceneEvent(event);
    if (isTopLevel())
        return CControlDataWidget::sceneEvent(event);
    event->ignore();
    return false;
}

} // namespace quorvel::Gui::Graphics::Items
