#include "ItemTestSupport.h"

#include "GuiTestSupport.h"
#include "RecordingPaintDevice.h"

#include "Graphics/Items/itemRules.h"
#include "remoteControl/CBinarySection.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>

#include <ctime>

namespace quorvel::Gui::Test {

using namespace Graphics::Items;

void prepareItemTests()
{
    QApplication::setStartDragDistance(10);
}

CTestItem::CTestItem(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , CControlData(type, uniqueId)
{
    QGraphicsRectItem::setPen(Qt::NoPen);
    setBrush(QColor(90, 120, 160));
    setData(1, 3);
    setUniqueId(uniqueId); // the graphics side exists now
    QGraphicsRectItem::setRect(0, 0, 100, 24);
}

CTestItem::~CTestItem() = default;

CTestItem *CTestItem::createItem(RemoteControlType type, const CTestItem *source)
{
    auto *item = new CTestItem(type);
    if (source) {
        static_cast<CControlData &>(*item) = *source;
        item->QGraphicsRectItem::setRect(source->rect());
        item->values = source->values;
        item->tailPen = source->tailPen;
        item->tailBrush = source->tailBrush;
    }
    return item;
}

void CTestItem::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, rect().size()));
}

void CTestItem::setRect(const QRectF &r)
{
    if (hasInternalFlag(IF_InGeometry))
        return;
    if (ItemRules::fuzzyEqual(r, QRectF(pos(), rect().size())))
        return;
    const QRectF rounded = ItemRules::roundedRect(r);
    setInternalFlag(IF_InGeometry, true);
    QGraphicsRectItem::setPos(rounded.topLeft());
    QGraphicsRectItem::setRect(QRectF(QPointF(), rounded.size()));
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), rounded);
    onRectChanged();
    setInternalFlag(IF_InGeometry, false);
}

QRectF CTestItem::subItemRect(SubItemRect part) const
{
    return part == SUR_All || part == SUR_Control ? rect() : QRectF();
}

AGraphicsSelectionTracker *CTestItem::createSelectionTracker()
{
    return ItemRules::wireTracker(new CGraphicsSelectionTrackerRect(this, trackerHandles(),
                                                                    trackerMovingDirections(TH_All),
                                                                    Qt::NoPen, 0),
                                  this);
}

void CTestItem::setWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setData(4, int(mode));
    ItemRules::applyWorkModeFlags(this, this, mode);
    setFlag(ItemSendsGeometryChanges, true);
}

void CTestItem::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, QStringLiteral("CTestItem"), tailVersion,
                           CBinarySection::AnyVersion);
    QRectF geometry(pos(), rect().size());
    QVector<QVariant> readValues = values;
    QPen pen = tailPen;
    QBrush brush = tailBrush;
    section.rect(geometry).variants(readValues).pen(pen).brush(brush);
    if (!load || !section.ok())
        return;
    QGraphicsRectItem::setPos(geometry.topLeft());
    QGraphicsRectItem::setRect(QRectF(QPointF(), geometry.size()));
    values = readValues;
    tailPen = pen;
    tailBrush = brush;
}

QVariant CTestItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange || change == ItemSelectedChange ||
        change == ItemSelectedHasChanged)
        CControlData::itemChange(change, value);
    return QGraphicsRectItem::itemChange(change, value);
}

bool CTestItem::sceneEvent(QEvent *event)
{
    if (ItemRules::swallowedInEditMode(event, workMode()))
        return true;
    return QGraphicsRectItem::sceneEvent(event);
}

void CTestItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (workMode() == Graphics::WM_Edit && (event->buttons() & Qt::LeftButton))
        setPressPos(event->scenePos());
    QGraphicsRectItem::mousePressEvent(event);
    event->accept();
}

void CTestItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    ItemRules::handleDragStart(
        this, event->scenePos(), event->buttons() & Qt::LeftButton,
        [this](const QPointF &pos, Qt::DropAction *action) { emit dragRequest(pos, action); });
    QGraphicsRectItem::mouseMoveEvent(event);
}

namespace {

QSet<int> testKinds;
int handlerCalls = 0;

CControlData *testHandler(RemoteControlType type, const CControlData *source)
{
    ++handlerCalls;
    if (testKinds.contains(type))
        return CTestItem::createItem(type, dynamic_cast<const CTestItem *>(source));
    return CControlData::createItem(type, source);
}

} // namespace

void installTestKinds(const QSet<int> &types)
{
    testKinds = types;
    handlerCalls = 0;
    CControlData::setCreateHandler(testHandler);
}

void removeTestKinds()
{
    testKinds.clear();
    CControlData::setCreateHandler(nullptr);
}

int testHandlerCalls()
{
    return handlerCalls;
}

void ItemScene::setWorkMode(WorkMode mode)
{
    for (QGraphicsItem *item : items())
        if (!item->parentItem())
            if (auto *data = dynamic_cast<CControlData *>(item))
                data->setWorkMode(mode);
}

void ActionScript::onTryAction(CRemoteActionData &data)
{
    calls.append(data);
    data.result = result;
    if (replacement.isValid())
        data.value = replacement;
}

QImage renderScene(QGraphicsScene *scene, const QRectF &area, const QColor &background)
{
    QImage image = screenImage(area.size().toSize(), background);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(), area.size()), area);
    painter.end();
    return image;
}

QStringList sceneTextFaults(QGraphicsScene *scene, const QRectF &area, QStringList *texts)
{
    RecordingPaintDevice recording(area.size().toSize());
    {
        QPainter painter(&recording);
        scene->render(&painter, QRectF(QPointF(), area.size()), area);
    }
    if (texts)
        *texts = recording.textList();
    return textLayoutFaults(recording, QRectF(QPointF(), area.size()));
}

void sendSceneMouse(QGraphicsScene *scene, QEvent::Type type, const QPointF &scenePos,
                    Qt::MouseButtons buttons)
{
    const QEvent::Type sceneType = type == QEvent::MouseButtonPress
        ? QEvent::GraphicsSceneMousePress
        : type == QEvent::MouseButtonRelease ? QEvent::GraphicsSceneMouseRelease
                                             : QEvent::GraphicsSceneMouseMove;
    QGraphicsSceneMouseEvent event(sceneType);
    event.setScenePos(scenePos);
    event.setScreenPos(scenePos.toPoint() + QPoint(1000, 500));
    event.setLastScenePos(scenePos);
    event.setLastScreenPos(event.screenPos());
    event.setButton(sceneType == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    event.setButtonDownScenePos(Qt::LeftButton, scenePos);
    event.setButtonDownScreenPos(Qt::LeftButton, event.screenPos());
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
}

QByteArray itemBytes(CControlData &item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    item.serializeBinary(out, false);
    return bytes;
}

QByteArray withTypeId(const QByteArray &bytes, const QString &from, const QString &to)
{
    QByteArray a, b;
    QDataStream first(&a, QIODevice::WriteOnly);
    first << from;
    QDataStream second(&b, QIODevice::WriteOnly);
    second << to;
    if (!bytes.contains(a))
        return QByteArray();
    QByteArray out = bytes;
    return out.replace(a, b);
}

bool readItemBytes(CControlData &item, const QByteArray &bytes)
{
    QDataStream in(bytes);
    item.serializeBinary(in, true);
    return in.status() == QDataStream::Ok;
}

QImage grabSceneView(QGraphicsScene *scene, const QRectF &area)
{
    QGraphicsView view(scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setSceneRect(area);
    view.resize(area.size().toSize());
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

Bytes::Bytes()
    : m_stream(&m_bytes, QIODevice::WriteOnly)
{ }

Bytes &operator<<(Bytes &out, const ControlDataFields &f)
{
    out << QStringLiteral("CControlData") << f.version << f.type << f.uniqueId << f.targetType
        << f.controlFlags << f.workMode << f.userName << f.actionType << f.functionKey
        << f.minimumSize << f.maximumSize;
    const int pairs = f.version > 1 ? 4 : 2;
    for (int t = 0; t < pairs; ++t)
        out << f.colorPairs.value(t).first << f.colorPairs.value(t).second;
    if (f.version >= 2)
        out << f.joinedId;
    if (f.version >= 3)
        out << f.wayCount;
    if (f.version >= 4)
        out << f.state;
    if (f.version >= 5 && f.version <= 7)
        out << f.orientation;
    if (f.version >= 6)
        out << f.currentFlags;
    if (f.version >= 7)
        out << f.externalDrag;
    return out;
}

QList<HostileCase> hostileCases(const QByteArray &good)
{
    QList<HostileCase> cases;
    for (int n = 0; n < good.size(); ++n)
        cases.append({ QStringLiteral("truncated to %1").arg(n), good.left(n) });
    for (const quint32 fill : { 0xFFFFFFFFu, 0x7FFFFFFFu }) {
        for (int at = 0; at + 4 <= good.size(); ++at) {
            QByteArray bytes = good;
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char((fill >> (8 * (3 - i))) & 0xFF);
            cases.append(
                { QStringLiteral("0x%1 at %2").arg(fill, 8, 16, QLatin1Char('0')).arg(at), bytes });
        }
    }
    return cases;
}

namespace {

qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

ThreadCpuTimer::ThreadCpuTimer()
    : m_startNs(threadCpuNs())
{ }

qint64 ThreadCpuTimer::elapsedMs() const
{
    return (threadCpuNs() - m_startNs) / 1000000;
}

} // namespace quorvel::Gui::Test
