// The item widget base and the container base: labels, edit-mode input, drag start, geometry,
// sub-items, relayed signals and their binary sections.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsContainer.h"
#include "Graphics/Items/graphicsControlLabel.h"
#include "Graphics/Items/itemRules.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOption>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

// A plain widget item that counts what reaches it.
class Widget : public CControlDataWidget
{
public:
    explicit Widget(quint64 id = 7, QGraphicsItem *parent = nullptr)
        : CControlDataWidget(RCT_Fader, id, parent)
    {
        QGraphicsWidget::resize(100, 24);
    }
    void setPos(const QPointF &pos) override { QGraphicsWidget::setPos(pos); }
    void setRect(const QRectF &rect) override { QGraphicsWidget::setGeometry(rect); }
    void setWorkMode(WorkMode mode) override
    {
        CControlData::setWorkMode(mode);
        ItemRules::applyWorkModeFlags(this, this, mode);
    }
    void updateStyleSettings() override
    {
        ++styleUpdates;
        CControlDataWidget::updateStyleSettings();
    }
    int styleUpdates = 0;
    int keys = 0;
    int doubleClicks = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override { ++doubleClicks; }
};

class Container : public AGraphicsContainer
{
public:
    explicit Container(quint64 id = 100, QGraphicsItem *parent = nullptr)
        : AGraphicsContainer(RCT_SwitchMultiple, id, parent)
    {
        CControlData::setMinimumSize(QSizeF(8, 8));
        setRect(QRectF(0, 0, 200, 100));
    }
    RemoteControlType remoteControlType() const override { return RCT_SwitchMultiple; }
    QList<qulonglong> rectNews;
    void onItemRectChanged(qulonglong id, const QRectF &) override { rectNews.append(id); }
};

CTestItem *testItem(quint64 id, const QString &key = QString(), const QString &name = QString())
{
    auto *item = new CTestItem(RCT_Fader, id);
    item->setFunctionKey(key);
    item->setUniqueUserName(name);
    return item;
}

void sendKey(QGraphicsScene &scene, QGraphicsItem *item)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    scene.sendEvent(item, &key);
}

void sendDoubleClick(QGraphicsScene &scene, QGraphicsItem *item)
{
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    scene.sendEvent(item, &click);
}

} // namespace

class TestItemWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    // Widget base.

    void labelLifecycle()
    {
        Widget item;
        item.setLabel(QString(), Qt::AlignTop);
        QVERIFY(!item.labelItem());
        QCOMPARE(item.styleUpdates, 0);

        item.setLabel(QStringLiteral("Gain"), Qt::AlignTop);
        QVERIFY(item.labelItem());
        QCOMPARE(item.labelItem()->parentItem(), &item);
        QCOMPARE(item.label(), QStringLiteral("Gain"));
        QCOMPARE(item.labelAlignment(), Qt::AlignTop);
        QCOMPARE(item.styleUpdates, 1);

        item.setLabel(QString(), Qt::AlignTop);
        QVERIFY(!item.labelItem());
        QCOMPARE(item.label(), QString());
        QCOMPARE(int(item.labelAlignment()), 64);
        QCOMPARE(item.styleUpdates, 1);
        QVERIFY(item.childItems().isEmpty());
    }

    void labelColourAndFont()
    {
        auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
        QVERIFY(style);
        Widget item;
        item.setColorIndex(CControlData::CT_LabelFont, 5);
        item.setLabel(QStringLiteral("Gain"), Qt::AlignBottom);
        QCOMPARE(item.labelItem()->font(), QFont(style->font(5)));
        item.setColorIndex(CControlData::CT_LabelColor, 3);
        QCOMPARE(item.labelItem()->color(), style->colorPalette()->colorPair(3).fillColor());
    }

    void widgetSection()
    {
        Widget item;
        item.setLabel(QStringLiteral("Gain"), Qt::AlignTop);
        const QByteArray bytes = itemBytes(item);
        Bytes tail;
        tail << QStringLiteral("CControlDataWidget") << qint32(1) << QStringLiteral("Gain")
             << qint16(32);
        QVERIFY(bytes.endsWith(tail.bytes()));
        QVERIFY(bytes.startsWith(Bytes().operator<<(QStringLiteral("CControlData")).bytes()));

        Widget fresh(8);
        QVERIFY(readItemBytes(fresh, bytes));
        QCOMPARE(fresh.label(), QStringLiteral("Gain"));
        QCOMPARE(fresh.labelAlignment(), Qt::AlignTop);

        // Another section where the widget's is expected leaves the label as it was.
        QByteArray other = bytes;
        other.chop(tail.bytes().size());
        other += (Bytes() << QStringLiteral("COtherSection") << qint32(1)).bytes();
        QVERIFY(readItemBytes(fresh, other));
        QCOMPARE(fresh.label(), QStringLiteral("Gain"));

        // An empty stored label removes the label.
        Widget plain(9);
        QVERIFY(readItemBytes(fresh, itemBytes(plain)));
        QVERIFY(!fresh.labelItem());
    }

    void editModeSwallowsInput()
    {
        ItemScene scene;
        auto *item = new Widget;
        scene.addItem(item);
        item->setWorkMode(WM_Edit);
        sendKey(scene, item);
        sendDoubleClick(scene, item);
        QCOMPARE(item->keys, 0);
        QCOMPARE(item->doubleClicks, 0);
        item->setWorkMode(WM_Operate);
        sendKey(scene, item);
        sendDoubleClick(scene, item);
        QCOMPARE(item->keys, 1);
        QCOMPARE(item->doubleClicks, 1);
    }

    void dragStart_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("externalDrag");
        QTest::addColumn<bool>("requested");
        QTest::newRow("dx 10") << QPointF(10, 0) << true << true;
        QTest::newRow("dx 9") << QPointF(9, 0) << true << false;
        QTest::newRow("dx -4 dy 6") << QPointF(-4, 6) << true << true;
        QTest::newRow("dx 5 dy 4") << QPointF(5, 4) << true << false;
        QTest::newRow("no external drag") << QPointF(60, 60) << false << false;
    }

    void dragStart()
    {
        QFETCH(QPointF, move);
        QFETCH(bool, externalDrag);
        QFETCH(bool, requested);
        ItemScene scene;
        auto *item = new Widget;
        scene.addItem(item);
        item->setWorkMode(WM_Edit);
        item->setExternalDragEnabled(externalDrag);
        QSignalSpy spy(item, &CControlDataWidget::dragRequest);
        const QPointF start(20, 10);
        sendSceneMouse(&scene, QEvent::MouseButtonPress, start, Qt::LeftButton);
        QCOMPARE(item->pressPos(), start);
        sendSceneMouse(&scene, QEvent::MouseMove, start + move, Qt::LeftButton);
        QCOMPARE(spy.count(), requested ? 1 : 0);
        if (requested)
            QCOMPARE(spy.at(0).at(0).toPointF(), start + move);
    }

    void dragAnswerKeepsOrClearsPressPoint()
    {
        for (Qt::DropAction answer : { Qt::MoveAction, Qt::IgnoreAction }) {
            ItemScene scene;
            auto *item = new Widget;
            scene.addItem(item);
            item->setWorkMode(WM_Edit);
            item->setExternalDragEnabled(true);
            int requests = 0;
            connect(item, &CControlDataWidget::dragRequest, this,
                    [&](const QPointF &, Qt::DropAction *result) {
                        ++requests;
                        *result = answer;
                    });
            sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(20, 10), Qt::LeftButton);
            sendSceneMouse(&scene, QEvent::MouseMove, QPointF(40, 10), Qt::LeftButton);
            sendSceneMouse(&scene, QEvent::MouseMove, QPointF(45, 10), Qt::LeftButton);
            const bool kept = answer == Qt::MoveAction;
            QCOMPARE(item->pressPos(), kept ? QPointF(20, 10) : QPointF());
            QCOMPARE(requests, kept ? 2 : 1);
        }
    }

    void operatePressStoresNoPressPoint()
    {
        ItemScene scene;
        auto *item = new Widget;
        scene.addItem(item);
        item->setExternalDragEnabled(true);
        item->setWorkMode(WM_Operate);
        QSignalSpy spy(item, &CControlDataWidget::dragRequest);
        sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(20, 10), Qt::LeftButton);
        QCOMPARE(item->pressPos(), QPointF());
        item->setWorkMode(WM_Edit);
        sendSceneMouse(&scene, QEvent::MouseMove, QPointF(80, 10), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
    }

    void subItemRects()
    {
        Widget item;
        QCOMPARE(item.subItemRect(SUR_Label), QRectF());
        QCOMPARE(item.subItemRect(SUR_All), item.subItemRect(SUR_Control));
        QCOMPARE(item.subItemRect(SUR_Control), QRectF(0, 0, 100, 24));
        QCOMPARE(item.subItemRect(SubItemRect(4)), QRectF());
        item.setLabel(QStringLiteral("Level"), Qt::AlignBottom);
        const QRectF label = item.subItemRect(SUR_Label);
        QVERIFY(!label.isEmpty());
        QCOMPARE(label.topLeft(), item.labelItem()->pos());
        const CGraphicsControlLabel *l = item.labelItem();
        QCOMPARE(item.subItemRect(SUR_All),
                 l->mapRectToParent(l->boundingRect()) | item.boundingRect());
    }

    void styleOptionFromWidget()
    {
        QGraphicsWidget widget;
        widget.resize(10.6, 20.4);
        widget.setEnabled(false);
        QStyleOption option;
        CControlDataWidget::InitStyleOptionFromWidget(&option, &widget);
        QCOMPARE(option.rect, QRect(0, 0, 11, 20));
        QCOMPARE(option.rect.bottomRight(), QPoint(10, 19));
        QVERIFY(!(option.state & QStyle::State_Enabled));
        QCOMPARE(option.styleObject, &widget);
        QCOMPARE(option.direction, widget.layoutDirection());
        CControlDataWidget::InitStyleOptionFromWidget(nullptr, &widget); // no crash
    }

    void trackerNewsCarryTheId()
    {
        Widget item(42);
        std::unique_ptr<AGraphicsSelectionTracker> tracker(item.createSelectionTracker());
        QVERIFY(tracker);
        QSignalSpy rects(&item, &CControlDataWidget::rectChanged);
        QRectF proposed(5, 6, 70, 20);
        emit tracker->rectChanged(proposed);
        QCOMPARE(rects.count(), 1);
        QCOMPARE(rects.at(0).at(0).toULongLong(), 42ull);
        QCOMPARE(rects.at(0).at(1).toRectF(), proposed);
        // A receiver's change of the handle rectangle reaches the tracker's reference.
        connect(&item, &CControlDataWidget::trackingHandle, this,
                [](qulonglong, TrackerHandle, TrackerMoveReason, QRectF &r) { r.setWidth(1); });
        QRectF dragged(0, 0, 50, 50);
        emit tracker->trackingHandle(TrackerHandle(1), TrackerMoveReason(0), dragged);
        QCOMPARE(dragged.width(), 1.0);
    }

    // Container.

    void containerDefaults()
    {
        Container c;
        QCOMPARE(c.data(1).toInt(), 3);
        QCOMPARE(c.data(4).toInt(), int(WM_Edit));
        QCOMPARE(c.targetType(), TT_DirectAccess);
        QCOMPARE(int(c.actionType()), 1);
        QVERIFY(c.subItems());
        QVERIFY(!c.findControl(0));
        QVERIFY(c.flags() & QGraphicsItem::ItemSendsGeometryChanges);
        QVERIFY(c.flags() & QGraphicsItem::ItemIsSelectable);
    }

    void addControlRefusesDuplicates()
    {
        Container c;
        QVERIFY(!c.addControl(nullptr));
        QVERIFY(!c.addItem(nullptr));
        auto *first = testItem(1, QStringLiteral("k"), QStringLiteral("gain"));
        QVERIFY(c.addControl(first));
        QVERIFY(!c.addControl(first));
        std::unique_ptr<CTestItem> sameId(testItem(1));
        QVERIFY(!c.addControl(sameId.get()));
        std::unique_ptr<CTestItem> sameName(testItem(2, QString(), QStringLiteral("gain")));
        QVERIFY(!c.addControl(sameName.get()));
        // Refused before anything changed.
        QCOMPARE(sameName->graphicsItem()->parentItem(), nullptr);
        QCOMPARE(c.subItems()->size(), 1);
        QCOMPARE(c.findControl(1), first);
        QCOMPARE(first->graphicsItem()->parentItem(), &c);
        QCOMPARE(c.rectNews, QList<qulonglong>({ 1 }));
    }

    void addControlHandsDownModes()
    {
        Container c;
        c.setExternalDragEnabled(true);
        c.setWorkMode(WM_Operate);
        c.setTargetType(TT_View);
        auto *item = testItem(1);
        QVERIFY(c.addControl(item));
        QCOMPARE(item->workMode(), WM_Operate);
        QCOMPARE(item->targetType(), TT_View);
        QCOMPARE(int(item->actionType()), 1);
        QVERIFY(item->externalDragEnabled());
        c.setActionType(ActionType(2));
        QCOMPARE(int(item->actionType()), 2);
        QCOMPARE(int(c.actionType()), 2);
        // Blocked signals skip the rectangle news.
        c.blockSignals(true);
        QVERIFY(c.addControl(testItem(2)));
        QCOMPARE(c.rectNews, QList<qulonglong>({ 1 }));
    }

    void subItemsJoinTheScene()
    {
        QGraphicsScene scene;
        auto *c = new Container;
        auto *early = testItem(1);
        QVERIFY(c->addControl(early));
        scene.addItem(c);
        QCOMPARE(early->graphicsItem()->scene(), &scene);
        QGraphicsScene other;
        auto *late = testItem(2);
        other.addItem(late);
        QVERIFY(c->addControl(late));
        QCOMPARE(late->scene(), &scene);
        QVERIFY(!other.items().contains(late));
        auto *plain = new QGraphicsRectItem(0, 0, 5, 5);
        QVERIFY(c->addItem(plain));
        QCOMPARE(plain->scene(), &scene);
    }

    void removal()
    {
        QGraphicsScene scene;
        auto *c = new Container;
        scene.addItem(c);
        QPointer<CTestItem> kept = testItem(1);
        QPointer<CTestItem> deleted = testItem(2);
        QVERIFY(c->addControl(kept));
        QVERIFY(c->addControl(deleted));
        c->removeControl(quint64(1));
        QVERIFY(kept);
        QVERIFY(!c->findControl(1));
        QCOMPARE(kept->scene(), nullptr);
        c->removeControl(static_cast<CControlData *>(deleted.data()));
        QVERIFY(!deleted);
        QVERIFY(c->subItems()->isEmpty());
        c->removeControl(quint64(99)); // unknown: nothing
        delete kept.data();
    }

    void remoteValuesByKey()
    {
        Container c;
        auto *a = testItem(1, QStringLiteral("gain"));
        auto *b = testItem(2, QStringLiteral("gain"));
        QVERIFY(c.addControl(a));
        QVERIFY(c.addControl(b));
        c.setRemoteValue(3.5, QStringLiteral("mute"), true);
        QVERIFY(!c.remoteValue(QStringLiteral("mute")).isValid());
        QVERIFY(!a->storedRemoteValue().isValid());
        QVERIFY(!b->storedRemoteValue().isValid());
        c.setRemoteValue(-6.0, QStringLiteral("gain"), true);
        QCOMPARE(a->storedRemoteValue(), QVariant(-6.0));
        QCOMPARE(b->storedRemoteValue(), QVariant(-6.0));
        QCOMPARE(c.remoteValue(QStringLiteral("gain")), QVariant(-6.0));
        QVERIFY(!c.storedRemoteValue().isValid());
        QCOMPARE(c.functionKeys(), QStringList({ QStringLiteral("gain") }));
    }

    void geometryRules()
    {
        Container c;
        QSignalSpy spy(&c, &CControlDataWidget::rectChanged);
        c.setRect(QRectF(0, 0, 200, 100)); // unchanged
        QCOMPARE(spy.count(), 0);
        c.CControlData::setMaximumSize(QSizeF(300, 150));
        c.setRect(QRectF(5, 6, 2, 1000)); // raised and cut
        QCOMPARE(c.geometry(), QRectF(5, 6, 8, 150));
        QCOMPARE(spy.count(), 1);
        c.setPos(QPointF(30, 40));
        QCOMPARE(c.geometry().topLeft(), QPointF(30, 40));
        c.setGeometry(QRectF(1, 2, 50, 60)); // through setRect
        QCOMPARE(c.geometry(), QRectF(1, 2, 50, 60));
        c.show();
        QCOMPARE(c.geometry(), QRectF(1, 2, 50, 60)); // showing does not resize
    }

    void movingTopLevelReappliesRect()
    {
        QGraphicsScene scene;
        auto *c = new Container;
        scene.addItem(c);
        QSignalSpy spy(c, &CControlDataWidget::rectChanged);
        c->QGraphicsWidget::setPos(QPointF(25, 35));
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last().at(1).toRectF(), QRectF(25, 35, 200, 100));
        QCOMPARE(c->geometry(), QRectF(25, 35, 200, 100));
    }

    void nestedContainerInEditMode()
    {
        ItemScene scene;
        auto *outer = new Container(100);
        scene.addItem(outer);
        auto *inner = new Container(101);
        inner->setRect(QRectF(10, 10, 50, 50));
        QVERIFY(outer->addControl(inner));
        QVERIFY(!inner->createSelectionTracker());
        std::unique_ptr<AGraphicsSelectionTracker> top(outer->createSelectionTracker());
        QVERIFY(top);
        QVERIFY(!(inner->flags() & QGraphicsItem::ItemIsSelectable));
        scene.setWorkMode(WM_Edit);
        sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton);
        QCOMPARE(inner->pressPos(), QPointF());
        QCOMPARE(outer->pressPos(), QPointF(20, 20));
        QCOMPARE(scene.mouseGrabberItem(), outer);
    }

    void legacyContainerBlocks_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("alignment");
        QTest::newRow("v2") << 2 << QStringLiteral("Old") << int(Qt::AlignBottom);
        QTest::newRow("v3") << 3 << QStringLiteral("Old") << int(Qt::AlignLeft);
        QTest::newRow("v4") << 4 << QString() << int(Qt::AlignBottom);
    }

    void legacyContainerBlocks()
    {
        QFETCH(int, version);
        QFETCH(QString, label);
        QFETCH(int, alignment);
        Container source;
        QByteArray bytes = itemBytes(source);
        Bytes tail;
        tail << QStringLiteral("CGraphicsContainer") << qint32(4) << QRectF(0, 0, 200, 100);
        QVERIFY(bytes.endsWith(tail.bytes()));
        bytes.chop(tail.bytes().size());
        Bytes block;
        block << QStringLiteral("CGraphicsContainer") << qint32(version) << QRectF(3, 4, 60, 70);
        if (version == 2 || version == 3)
            block << label;
        if (version == 3)
            block << quint16(alignment);
        Container fresh(5);
        QVERIFY(readItemBytes(fresh, bytes + block.bytes()));
        QCOMPARE(fresh.geometry(), QRectF(3, 4, 60, 70));
        QCOMPARE(fresh.label(), label);
        QCOMPARE(int(fresh.labelAlignment()), alignment);
    }

    void containerRoundTrip()
    {
        Container source;
        source.setLabel(QStringLiteral("Group"), Qt::AlignTop);
        source.setRect(QRectF(10, 20, 120, 80));
        Container fresh(5);
        QVERIFY(readItemBytes(fresh, itemBytes(source)));
        QCOMPARE(fresh.uniqueId(), source.uniqueId());
        QCOMPARE(fresh.geometry(), QRectF(10, 20, 120, 80));
        QCOMPARE(fresh.label(), QStringLiteral("Group"));
        QCOMPARE(fresh.labelAlignment(), Qt::AlignTop);
    }

    void hostileBytes()
    {
        Container source;
        source.setLabel(QStringLiteral("Group"), Qt::AlignTop);
        source.setRect(QRectF(10, 20, 120, 80));
        const QByteArray good = itemBytes(source);
        QList<HostileCase> cases = hostileCases(good);
        Bytes huge;
        huge << QStringLiteral("CGraphicsContainer") << qint32(4) << QRectF(0, 0, 1e300, 1e300);
        QByteArray bigRect = good;
        bigRect.chop(huge.bytes().size());
        cases.append({ QStringLiteral("huge rectangle"), bigRect + huge.bytes() });
        MessageCapture quiet;
        for (const HostileCase &c : cases) {
            Container fresh(5);
            const bool ok = readItemBytes(fresh, c.bytes);
            QVERIFY2(fresh.geometry().width() <= 2147483647.0, qPrintable(c.name));
            if (ok)
                QVERIFY2(qAbs(fresh.geometry().x()) <= 1000000, qPrintable(c.name));
        }
        Container fresh(5);
        QVERIFY(!readItemBytes(fresh, cases.last().bytes));
        QCOMPARE(fresh.geometry(), QRectF(0, 0, 200, 100));
    }

    // The stored label alignment is checked before it becomes a Qt::AlignmentFlag: a word
    // with other bits puts the label on its default side.
    void storedAlignmentChecked_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("alignment");
        QTest::newRow("centre") << 0x0084 << int(Qt::AlignCenter);
        QTest::newRow("every flag") << 0x01ff << 0x01ff;
        QTest::newRow("bit above") << 0x0200 << int(Qt::AlignBottom);
        QTest::newRow("negative") << 0xffff << int(Qt::AlignBottom);
    }
    void storedAlignmentChecked()
    {
        QFETCH(int, word);
        QFETCH(int, alignment);
        Container source;
        source.setLabel(QStringLiteral("Group"), Qt::AlignTop);
        QByteArray bytes = itemBytes(source);
        // The label text (UTF-16, big-endian) and its 16-bit alignment after it.
        const QByteArray stored = QByteArray::fromHex("00470072006f007500700020");
        const int at = bytes.indexOf(stored);
        QVERIFY(at >= 0);
        bytes[at + stored.size() - 2] = char(word >> 8);
        bytes[at + stored.size() - 1] = char(word & 0xff);
        Container fresh(5);
        QVERIFY(readItemBytes(fresh, bytes));
        QCOMPARE(fresh.label(), QStringLiteral("Group"));
        QCOMPARE(int(fresh.labelAlignment()), alignment);
    }

    void relayedSignals()
    {
        Container c;
        auto *item = testItem(1);
        QVERIFY(c.addControl(item));
        QSignalSpy drags(&c, &CControlDataWidget::dragRequest);
        Qt::DropAction result = Qt::IgnoreAction;
        emit item->dragRequest(QPointF(3, 4), &result);
        QCOMPARE(drags.count(), 1);

        ActionScript script;
        script.result = 6;
        connect(&c, &CControlDataWidget::tryAction, &script, &ActionScript::onTryAction);
        CRemoteActionData data;
        data.value = 1.5;
        emit item->tryAction(data);
        QCOMPARE(script.calls.size(), 1);
        QCOMPARE(data.result, 6); // the same object went through

        emit item->rectChanged(1, QRectF(0, 0, 5, 5));
        QCOMPARE(c.rectNews, QList<qulonglong>({ 1, 1 }));

        c.connectItemSignals(item, false);
        emit item->dragRequest(QPointF(3, 4), &result);
        emit item->tryAction(data);
        emit item->rectChanged(1, QRectF(0, 0, 5, 5));
        QCOMPARE(drags.count(), 1);
        QCOMPARE(script.calls.size(), 1);
        QCOMPARE(c.rectNews.size(), 2);
        c.connectItemSignals(nullptr, true); // ignored
    }

    void viewChangeReachesSubItems()
    {
        // The container's own action signal is relayed from a sub-container's.
        Container outer(100);
        auto *inner = new Container(101);
        QVERIFY(outer.addControl(inner));
        QSignalSpy actions(&outer, &CControlDataWidget::action);
        CRemoteActionData data;
        emit inner->action(data);
        QCOMPARE(actions.count(), 1);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemWidgets)
#include "tst_itemwidgets.moc"
