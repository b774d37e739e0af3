// The multi-switch and the radio buttons: switches and choices, bits and values, answers to
// attempts, records and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsRadioButton.h"
#include "Graphics/Items/graphicsSwitch.h"

#include <QGraphicsLinearLayout>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

quint64 bit(int i)
{
    return quint64(1) << i;
}

QList<int> checkedSwitches(const CGraphicsMultiSwitch &item)
{
    QList<int> on;
    for (int i = 0; i < item.count(); ++i)
        if (item.isChecked(i))
            on.append(i);
    return on;
}

// A multi-switch or radio item in a scene in operate mode with a scripted receiver that also
// records the item's actions.
template<typename Item> struct Operated
{
    ItemScene scene;
    Item *item;
    ActionScript script;
    QList<CRemoteActionData> actions;
    explicit Operated(Item *made)
        : item(made)
    {
        scene.addItem(item);
        item->setFunctionKey(QStringLiteral("5/1/Config_Bits/0"));
        QObject::connect(item, &Item::tryAction, &script, &ActionScript::onTryAction);
        QObject::connect(item, &Item::action, item,
                         [this](CRemoteActionData &data) { actions.append(data); });
        scene.setWorkMode(WM_Operate);
    }
};

std::unique_ptr<CGraphicsMultiSwitch> multiSwitch(int count)
{
    std::unique_ptr<CGraphicsMultiSwitch> item(CGraphicsMultiSwitch::createItem(nullptr));
    item->setCount(count);
    return item;
}

QList<int> corners(const CGraphicsRadioButton &radio)
{
    QList<int> list;
    for (int i = 0; i < radio.count(); ++i)
        list.append(int(radio.choiceAt(i)->GetRoundCorners()));
    return list;
}

CGraphicsRadioButton *radioWith(const QStringList &labels)
{
    auto *radio = CGraphicsRadioButton::createItem(nullptr);
    for (int i = 0; i < labels.size(); ++i)
        radio->appendValue(labels[i], (i + 1) * 10, QString());
    return radio;
}

} // namespace

class TestItemChoices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    // Multi-switch.

    void multiSwitchDefaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_SwitchMultiple));
        auto *item = dynamic_cast<CGraphicsMultiSwitch *>(made.get());
        QVERIFY(item);
        QCOMPARE(item->type(), 65552);
        QCOMPARE(item->count(), 1);
        QCOMPARE(item->value(), 0ull);
        QCOMPARE(item->CControlData::minimumSize(), QSizeF(24, 24));
        qreal l = 1, t = 1, r = 1, b = 1;
        item->itemLayout()->getContentsMargins(&l, &t, &r, &b);
        QCOMPARE(QList<qreal>({ l, t, r, b }), QList<qreal>({ 0, 0, 0, 0 }));
        QCOMPARE(item->switchAt(0)->functionKey(), QStringLiteral("0"));
        QVERIFY(item->functionKeys().isEmpty());
    }

    void multiSwitchCount()
    {
        auto item = multiSwitch(10);
        QVERIFY(!item->setCount(0));
        QVERIFY(!item->setCount(65));
        QCOMPARE(item->count(), 10);
        QCOMPARE(int(item->append(200)), 54);
        QCOMPARE(item->count(), 64);
        QCOMPARE(item->switchAt(63)->uniqueId(), 63ull);
        QVERIFY(!item->switchAt(64));
        item->setCount(1);
        item->removeLast();
        QCOMPARE(item->count(), 1);
    }

    void multiSwitchBits()
    {
        Operated<CGraphicsMultiSwitch> f(CGraphicsMultiSwitch::createItem(nullptr));
        f.item->setCount(40);
        f.item->setRemoteValue(QVariant::fromValue(bit(35)), QVariant(), false);
        QCOMPARE(checkedSwitches(*f.item), QList<int>({ 35 }));
        f.item->switchAt(39)->Click();
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].value.toULongLong(), bit(35) | bit(39));
        QCOMPARE(f.script.calls[0].senderId.toULongLong(), f.item->uniqueId());
        QCOMPARE(checkedSwitches(*f.item), QList<int>({ 35, 39 }));
        QVERIFY(f.actions.isEmpty());
    }

    void multiSwitchAnswers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariant>("replacement");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("actions");
        // The receiver changes the value: every bit of a 64-bit integer survives.
        QTest::newRow("1 with bits 0 and 63")
            << 1 << QVariant::fromValue(bit(0) | bit(63)) << QList<int>({ 0, 63 }) << 1;
        QTest::newRow("3 with a double") << 3 << QVariant(6.0) << QList<int>({ 1, 2 }) << 1;
        // Refused: no action, the stored value shows again.
        QTest::newRow("6 refused") << 6 << QVariant() << QList<int>({ 5 }) << 0;
    }
    void multiSwitchAnswers()
    {
        QFETCH(int, result);
        QFETCH(QVariant, replacement);
        QFETCH(QList<int>, shown);
        QFETCH(int, actions);
        Operated<CGraphicsMultiSwitch> f(CGraphicsMultiSwitch::createItem(nullptr));
        f.item->setCount(64);
        f.item->setRemoteValue(QVariant::fromValue(bit(5)), QVariant(), false);
        f.script.result = result;
        f.script.replacement = replacement;
        f.item->switchAt(9)->Click();
        QCOMPARE(checkedSwitches(*f.item), shown);
        QCOMPARE(f.actions.size(), actions);
        if (result == 6)
            QCOMPARE(f.item->remoteValue(QVariant()).toULongLong(), bit(5));
        else
            QCOMPARE(f.actions[0].value, replacement);
    }

    void multiSwitchModesAndShrinking()
    {
        ItemScene scene;
        CGraphicsMultiSwitch *item = CGraphicsMultiSwitch::createItem(nullptr);
        scene.addItem(item);
        item->setCount(10);
        scene.setWorkMode(WM_Edit);
        QCOMPARE(checkedSwitches(*item), QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7 }));
        item->setRemoteValue(QVariant::fromValue(quint64(0x300)), QVariant(), false);
        scene.setWorkMode(WM_Operate);
        QCOMPARE(checkedSwitches(*item), QList<int>({ 8, 9 }));

        item->setRemoteValue(QVariant::fromValue(quint64(0xFF)), QVariant(), false);
        item->setCount(8);
        item->setCount(3);
        QCOMPARE(item->value(), 0x7ull);
        QCOMPARE(item->remoteValue(QVariant()).toULongLong(), 0x7ull);

        item->setCheckable(false);
        QVERIFY(!item->switchAt(0)->IsCheckable());
        item->setRemoteValue(QVariant::fromValue(quint64(5)), QVariant(), false);
        QCOMPARE(item->value(), 0ull);
        QVERIFY(checkedSwitches(*item).isEmpty());
    }

    void multiSwitchBoundsStartAtItsPosition()
    {
        ItemScene scene;
        CGraphicsMultiSwitch *item = CGraphicsMultiSwitch::createItem(nullptr);
        scene.addItem(item);
        item->setCount(3);
        item->setRect(QRectF(50, 30, 100, 24));
        QCoreApplication::processEvents();
        const QRectF shape = item->shape().controlPointRect();
        QVERIFY(!shape.isEmpty());
        // Kept as it is: the bounds take the item's position, in its own coordinates.
        QCOMPARE(item->boundingRect(), QRectF(QPointF(50, 30), shape.size()));
        item->setItemSelected(true);
        const QRectF handle = item->selectionTracker()->handleRect(TH_BottomRight, false);
        QVERIFY(handle.contains(QPointF(50, 30) + QPointF(shape.width(), shape.height())));
    }

    void multiSwitchTexts()
    {
        auto item = multiSwitch(4);
        item->setText(QStringList({ "a", "b", "c" }), 2);
        QCOMPARE(item->textList(0), QStringList({ "", "", "a", "b" }));
        item->setText(QStringList({ "x" }), -3);
        QCOMPARE(item->text(0), QStringLiteral("x"));
        QCOMPARE(item->textList(1, 2), QStringList({ "", "a" }));
        QVERIFY(item->text(4).isEmpty());
    }

    void multiSwitchRecord()
    {
        auto item = multiSwitch(6);
        item->setCheckable(false);
        auto source = multiSwitch(6);
        source->setValue(0x21); // bits 0 and 5
        const QByteArray checkedBytes = itemBytes(*source);
        QVERIFY(readItemBytes(*item, itemBytes(*multiSwitch(1)))); // checkable again
        QVERIFY(item->switchAt(5)->IsCheckable());

        auto fewer = multiSwitch(3);
        QVERIFY(readItemBytes(*fewer, checkedBytes));
        QCOMPARE(fewer->value(), 0x1ull); // bit 5 has no switch

        auto off = multiSwitch(1);
        off->setCheckable(false);
        auto target = multiSwitch(3);
        QVERIFY(readItemBytes(*target, itemBytes(*off)));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!target->switchAt(i)->IsCheckable());

        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_SwitchMultiple, source.get()));
        auto *twin = dynamic_cast<CGraphicsMultiSwitch *>(copy.get());
        QCOMPARE(twin->count(), 6);
        QCOMPARE(twin->value(), 0x21ull);
    }

    // Radio buttons.

    void radioDefaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_SwitchRadio));
        auto *radio = dynamic_cast<CGraphicsRadioButton *>(made.get());
        QVERIFY(radio);
        QCOMPARE(radio->type(), 65553);
        QVERIFY(radio->isListControl());
        QCOMPARE(radio->CControlData::orientation(), Qt::Vertical);
        QCOMPARE(radio->count(), 0);
        QCOMPARE(radio->effectiveSizeHint(Qt::PreferredSize), QSizeF(24, 100));
        RecordingPaintDevice device(QSize(100, 24));
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        option.exposedRect = QRectF(0, 0, 100, 24);
        radio->paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(device.textList(), QStringList({ "RadioButton" }));
        QString text;
        QVariant value;
        QVERIFY(!radio->valueAt(0, text, value, QString()));
    }

    void radioChoices()
    {
        std::unique_ptr<CGraphicsRadioButton> radio(radioWith({ "Off", "Low", "High" }));
        QCOMPARE(corners(*radio), QList<int>({ 3, 0, 12 }));
        radio->setOrientation(Qt::Horizontal);
        QCOMPARE(corners(*radio), QList<int>({ 5, 0, 10 }));
        QString text;
        QVariant value;
        QVERIFY(radio->valueAt(2, text, value, QString()));
        QCOMPARE(text, QStringLiteral("High"));
        QCOMPARE(value, QVariant(30));
        QVERIFY(!radio->valueAt(5, text, value, QString()));
        radio->removeValue(1, QString());
        QCOMPARE(radio->nextUniqueId(), 2ull);
        radio->appendValue(QStringLiteral("Mid"), 20, QString());
        QCOMPARE(radio->choiceAt(2)->uniqueId(), 2ull);
        radio->removeValue(0, QString());
        radio->removeValue(0, QString());
        QCOMPARE(corners(*radio), QList<int>({ 15 }));

        std::unique_ptr<CGraphicsRadioButton> four(radioWith({ "A", "x", "x", "D" }));
        four->removeValue(QStringLiteral("x"), QString());
        QCOMPARE(four->count(), 2);
        QCOMPARE(four->choiceAt(1)->label(), QStringLiteral("D"));
        QCOMPARE(corners(*four), QList<int>({ 3, 12 }));
        four->clearValues(QString());
        QCOMPARE(four->count(), 0);
    }

    void radioValues()
    {
        Operated<CGraphicsRadioButton> f(radioWith({ "Off", "Low", "High" }));
        auto shown = [&f]() {
            QList<int> values;
            for (int i = 0; i < f.item->count(); ++i)
                values.append(f.item->choiceAt(i)->remoteValue(QVariant()).toInt());
            return values;
        };
        f.item->setRemoteValue(QStringLiteral("Low"), QVariant(), false);
        QCOMPARE(f.item->remoteValue(QVariant()), QVariant(20)); // the choice's value, not the text
        QCOMPARE(shown(), QList<int>({ 0, 1, 0 }));
        f.item->setRemoteValue(30, QVariant(), false);
        QCOMPARE(shown(), QList<int>({ 0, 0, 1 }));
        f.item->setRemoteValue(99, QVariant(), false);
        QCOMPARE(f.item->remoteValue(QVariant()), QVariant(30));
        QCOMPARE(shown(), QList<int>({ 0, 0, 1 }));
        f.scene.setWorkMode(WM_Edit);
        QCOMPARE(shown(), QList<int>({ 1, 0, 0 }));
        f.scene.setWorkMode(WM_Operate);
        QCOMPARE(shown(), QList<int>({ 0, 0, 1 }));
    }

    void radioAnswers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariant>("replacement");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("actions");
        QTest::newRow("0 accepted") << 0 << QVariant() << QVariant(10) << 0;
        QTest::newRow("6 refused") << 6 << QVariant() << QVariant(30) << 0;
        QTest::newRow("3 changed") << 3 << QVariant(20) << QVariant(20) << 1;
    }
    void radioAnswers()
    {
        QFETCH(int, result);
        QFETCH(QVariant, replacement);
        QFETCH(QVariant, stored);
        QFETCH(int, actions);
        Operated<CGraphicsRadioButton> f(radioWith({ "Off", "Low", "High" }));
        f.item->setRemoteValue(30, QVariant(), false);
        f.script.result = result;
        f.script.replacement = replacement;
        f.item->choiceAt(0)->Click();
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].value, QVariant(10));
        QCOMPARE(f.script.calls[0].previousValue, QVariant(30));
        QCOMPARE(f.item->remoteValue(QVariant()), stored);
        const int index = f.item->indexOf(stored);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.item->choiceAt(i)->IsChecked(), i == index);
        QCOMPARE(f.actions.size(), actions);
    }

    // An attempt that clicks another radio item while it runs is not relayed a second time.
    void radioRefusesReentry()
    {
        Operated<CGraphicsRadioButton> first(radioWith({ "A", "B" }));
        Operated<CGraphicsRadioButton> second(radioWith({ "C", "D" }));
        int nested = 0;
        QObject::connect(first.item, &CGraphicsRadioButton::tryAction, first.item,
                         [&](CRemoteActionData &) {
                             const int before = second.script.calls.size();
                             second.item->choiceAt(1)->Click();
                             nested += second.script.calls.size() - before;
                         });
        first.item->choiceAt(1)->Click();
        QCOMPARE(first.script.calls.size(), 1);
        QCOMPARE(nested, 0);
        second.item->choiceAt(1)->Click(); // free again afterwards
        QCOMPARE(second.script.calls.size(), 1);
    }

    void screenshot_data() { addScreenshotRows({ "multiswitch", "radio" }); }
    void screenshot()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        if (widget == QLatin1String("multiswitch")) {
            CGraphicsMultiSwitch *item = CGraphicsMultiSwitch::createItem(nullptr);
            scene.addItem(item);
            item->setCount(10);
            for (int i = 0; i < 10; ++i)
                item->setText(QString::number(i + 1), i);
            item->setRect(QRectF(10, 10, 200, 60));
            scene.setWorkMode(WM_Edit);
        } else {
            CGraphicsRadioButton *radio = radioWith({ "Off", "Low", "High" });
            scene.addItem(radio);
            radio->setRect(QRectF(10, 10, 100, 72));
            scene.setWorkMode(WM_Operate);
            radio->setRemoteValue(20, QVariant(), false);
        }
        QCoreApplication::processEvents(); // layouts
        const QImage image = grabSceneView(&scene, QRectF(0, 0, 220, 100));
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_") + widget + QLatin1Char('_') +
                                  colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemChoices)
#include "tst_itemchoices.moc"
