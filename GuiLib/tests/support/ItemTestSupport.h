#pragma once
// Support of the remote-control item tests: test item kinds carrying any kept type, a scene
// that sets the work mode, a scripted tryAction receiver, rendering, scene mouse events,
// expected bytes and the hostile-bytes sweep. Every item test reuses it.

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsSelectionTracker.h"
#include "remoteControl/CRemoteActionData.h"

#include <QBrush>
#include <QByteArray>
#include <QDataStream>
#include <QEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPen>
#include <QSet>
#include <QVector>

#include <functional>

namespace quorvel::Gui::Test {

using Graphics::WorkMode;
using Graphics::Items::CControlData;

// The GUI harness plus what item tests expect: drag distance 10.
void prepareItemTests();

// A test item kind: a rectangle item with the item data of any kept type and a tail section
// "CTestItem" (version 1: geometry, values, pen, brush) read through the section helper.
class CTestItem : public QObject, public QGraphicsRectItem, public CControlData
{
    Q_OBJECT
public:
    explicit CTestItem(RemoteControlType type, quint64 uniqueId = 0,
                       QGraphicsItem *parent = nullptr);
    ~CTestItem() override;

    static CTestItem *createItem(RemoteControlType type, const CTestItem *source);
    static const int tailVersion = 1;

    int type() const override { return QGraphicsItem::UserType + controlType(); }

    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    QRectF subItemRect(Graphics::Items::SubItemRect part) const override;
    Graphics::Items::AGraphicsSelectionTracker *createSelectionTracker() override;
    void setWorkMode(WorkMode mode) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void onSizeMinMaxChanged() override { ++sizeMinMaxChanges; }
    void onSubItemAdded(CControlData *item) override { subItemsAdded.append(item); }

    // Tail fields.
    QVector<QVariant> values;
    QPen tailPen;
    QBrush tailBrush;

    int sizeMinMaxChanges = 0;
    QList<CControlData *> subItemsAdded;

Q_SIGNALS:
    void dragRequest(const QPointF &scenePos, Qt::DropAction *action);
    void rectChanged(qulonglong uniqueId, QRectF r);
    void trackingFinished(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                          QPointF pos);
    void trackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &r);
    void tryAction(quorvel::Gui::CRemoteActionData &data);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    using CControlData::itemChange;
};

// Installs a create handler that makes CTestItems for the given kept types and hands every
// other type to the built-in factory; removeTestKinds restores the built-in factory.
void installTestKinds(const QSet<int> &types);
void removeTestKinds();
// How often the handler ran.
int testHandlerCalls();

// A scene whose setWorkMode switches every top-level item.
class ItemScene : public QGraphicsScene
{
public:
    using QGraphicsScene::QGraphicsScene;
    void setWorkMode(WorkMode mode);
};

// Answers tryAction with a scripted result, may replace the value, logs every call.
class ActionScript : public QObject
{
    Q_OBJECT
public:
    int result = 0;
    QVariant replacement; // left in the record when valid
    QList<CRemoteActionData> calls;

public Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data);
};

// The scene area rendered into an ARGB32 image on background.
QImage renderScene(QGraphicsScene *scene, const QRectF &area, const QColor &background);
// The faults of the texts the scene area shows (textLayoutFaults); texts receives what was
// painted, in order.
QStringList sceneTextFaults(QGraphicsScene *scene, const QRectF &area, QStringList *texts = nullptr);
// Sends a left-button mouse event with scene and screen positions to the scene; a move carries
// buttons as given. The scene's item under the press receives the grab as in a real view.
void sendSceneMouse(QGraphicsScene *scene, QEvent::Type type, const QPointF &scenePos,
                    Qt::MouseButtons buttons);

// An item's binary form, and reading one into an item (true when the stream stayed good).
QByteArray itemBytes(CControlData &item);
bool readItemBytes(CControlData &item, const QByteArray &bytes);
// The bytes with every stored type id from (its QDataStream form) replaced by to; empty when
// from does not occur.
QByteArray withTypeId(const QByteArray &bytes, const QString &from, const QString &to);

// A scene area as a view shows it (hosted widgets included), for screenshots.
QImage grabSceneView(QGraphicsScene *scene, const QRectF &area);

// Expected bytes, written field by field with Qt's default stream settings.
class Bytes
{
public:
    Bytes();
    template<typename T> Bytes &operator<<(const T &value)
    {
        m_stream << value;
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

// The fields of a "CControlData" section of any version, written as the version lays them out.
struct ControlDataFields
{
    qint32 version = 8;
    qint32 type = 0;
    qint64 uniqueId = 0;
    qint32 targetType = -1;
    qint32 controlFlags = 6;
    qint32 workMode = 0;
    QString userName;
    qint32 actionType = 0;
    QString functionKey;
    QSizeF minimumSize = QSizeF(8, 8);
    QSizeF maximumSize = QSizeF(2147483647, 2147483647);
    QVector<QPair<qint32, qint32>> colorPairs = { { 1, 1 }, { 1, 1 }, { 1, 1 }, { 6, 6 } };
    qint16 joinedId = 0;
    qint8 wayCount = 1;
    qint32 state = 0;
    qint32 orientation = Qt::Vertical;
    qint32 currentFlags = 0;
    qint8 externalDrag = 0;
};
Bytes &operator<<(Bytes &out, const ControlDataFields &f);

// Damaged copies of good bytes: every truncation, and every 4-byte window set to 0xFFFFFFFF
// and to 0x7FFFFFFF. Each case has a name for failure messages.
struct HostileCase
{
    QString name;
    QByteArray bytes;
};
QList<HostileCase> hostileCases(const QByteArray &good);

// CPU time of the calling thread, so that a time limit is not broken by a loaded machine.
class ThreadCpuTimer
{
public:
    ThreadCpuTimer();
    qint64 elapsedMs() const;

private:
    qint64 m_startNs;
};

} // namespace quorvel::Gui::Test
