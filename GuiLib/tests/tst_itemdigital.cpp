// The digital value item and its entry field: read-out text and layout, geometry, the entry
// field's life, range widening and narrowing, sending, answers, validation and the record.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/keyboardState.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

using Field = CGraphicsDigital::CGraphicsProxyDigital;

Qt::KeyboardModifiers controlHeld()
{
    return Qt::ControlModifier;
}

bool doubling(QVariant &value, bool toDevice)
{
    if (value.userType() == QMetaType::QString) {
        value = QStringLiteral("Hz");
        return true;
    }
    value = toDevice ? value.toDouble() / 2 : value.toDouble() * 2;
    return true;
}

void hover(QGraphicsScene &scene, QGraphicsItem *item, QEvent::Type type)
{
    QGraphicsSceneHoverEvent event(type);
    event.setScenePos(item->sceneBoundingRect().center());
    scene.sendEvent(item, &event);
}

// An entry field in operate mode with limits 0 to 100, answered by script.
struct FieldFixture
{
    explicit FieldFixture(double deviceValue = 50)
    {
        field.setActionType(AT_Value);
        field.setLimitMinimum(0.0, QString());
        field.setLimitMaximum(100.0, QString());
        field.setDecimals(2);
        field.setRemoteValue(deviceValue, QVariant(), false);
        field.setWorkMode(WM_Operate);
        QObject::connect(&field, &CProxyWidgetData::tryAction, &script,
                         &ActionScript::onTryAction);
    }
    QPair<double, double> range() const
    {
        return { field.constSpinBox()->minimum(), field.constSpinBox()->maximum() };
    }
    void tick()
    {
        QTimerEvent event(field.rangeTimerId());
        QCoreApplication::sendEvent(&field, &event);
    }
    Field field { 7 };
    ActionScript script;
};

QByteArray digitalV1(double maximum, double minimum)
{
    ControlDataFields item;
    item.type = RCT_Digital;
    Bytes b;
    b << item << QStringLiteral("CControlDataWidget") << qint32(1) << QString() << qint16(64)
      << QStringLiteral("CGraphicsDigital") << qint32(1) << maximum << minimum << 0.5 << 3.0
      << qint32(1) << QStringLiteral("G ") << QStringLiteral("dB") << QStringLiteral("Gain");
    return b.bytes();
}

} // namespace

class TestItemDigital : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void cleanup() { KeyboardState::setModifierSource(nullptr); }

    void defaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Digital));
        auto *digital = dynamic_cast<CGraphicsDigital *>(made.get());
        QVERIFY(digital);
        QCOMPARE(digital->type(), 65539);
        QCOMPARE(digital->geometry(), QRectF(0, 0, 100, 24));
        QCOMPARE(digital->targetType(), TT_DirectAccess);
        QCOMPARE(digital->decimals(), 2);
        QCOMPARE(digital->limitMaximum(QString()), QVariant(100.0));
        QCOMPARE(digital->step(QString()), QVariant(1.0));
        QCOMPARE(digital->buttonSymbols(), QAbstractSpinBox::PlusMinus);
        QCOMPARE(int(digital->trackerMovingDirections(TH_All)), 3);
        QCOMPARE(int(digital->trackerMovingDirections(TH_Bottom)), 0);
        QCOMPARE(digital->StepEnabled(), 3);
        QVERIFY(digital->acceptHoverEvents());
    }

    void readOut()
    {
        CGraphicsDigital digital(1);
        digital.setSuffix(QStringLiteral("ms"));
        // Arranged (edit mode): 0 until it holds a value, then that value.
        QCOMPARE(digital.text(), QStringLiteral("0.00 ms"));
        digital.setRemoteValue(3, QVariant(), false);
        QCOMPARE(digital.text(), QStringLiteral("3.00 ms"));
        digital.setWorkMode(WM_Operate);
        QCOMPARE(digital.text(), QStringLiteral("3.00 ms"));
        QCOMPARE(digital.GetValue(), 3.0);
        digital.setRemoteValue(1234.5, QVariant(), false);
        digital.setPrefix(QStringLiteral("x"));
        QCOMPARE(digital.text(), QStringLiteral("x1234.50 ms"));
        QCOMPARE(digital.StepEnabled(), 2);
        // The converter supplies value and unit.
        digital.setPropertyUnitConverter(doubling);
        QCOMPARE(digital.text(), QStringLiteral("x2469.00Hz"));
        digital.setWorkMode(WM_Edit);
        QCOMPARE(digital.text(), QStringLiteral("x2469.00Hz"));
    }

    void suffixRule_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "ms" << " ms";
        QTest::newRow("two spaces") << "  ms" << " ms";
        QTest::newRow("one space") << " " << " ";
        QTest::newRow("empty") << "" << "";
    }
    void suffixRule()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        CGraphicsDigital digital(1);
        digital.setSuffix(given);
        QCOMPARE(digital.suffix(), stored);
        QCOMPARE(Field::normalisedSuffix(given), stored);
    }

    void textRect_data()
    {
        QTest::addColumn<int>("slack");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("clip");
        const QRect field(10, 2, 80, 20);
        // Too wide: 4 in, the text's own width, clipped to the field.
        QTest::newRow("-5") << -5 << QRect(14, 2, 85, 20) << field;
        const int insets[8][2] = { { 1, 0 }, { 1, 0 }, { 1, 1 }, { 1, 1 },
                                   { 2, 2 }, { 1, 4 }, { 2, 4 }, { 3, 4 } };
        for (int d = 0; d < 8; ++d) {
            const int t = 80 - d;
            const QRect r = d < 4 ? QRect(10 + insets[d][0], 2, t, 20)
                                  : field.adjusted(insets[d][0], 0, -insets[d][1], 0);
            QTest::newRow(qPrintable(QString::number(d))) << d << r << (d < 4 ? field : r);
        }
        QTest::newRow("8") << 8 << field.adjusted(4, 0, -4, 0) << field.adjusted(4, 0, -4, 0);
        QTest::newRow("9") << 9 << field.adjusted(4, 0, -4, 0) << field.adjusted(4, 0, -4, 0);
    }
    void textRect()
    {
        QFETCH(int, slack);
        QFETCH(QRect, rect);
        QFETCH(QRect, clip);
        QRect r;
        QRect c;
        CGraphicsDigital::textRect(QRect(10, 2, 80, 20), 80 - slack, &r, &c);
        QCOMPARE(r, rect);
        QCOMPARE(c, clip);
    }

    void settersAndGeometry()
    {
        CGraphicsDigital digital(1);
        digital.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(digital.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        digital.setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
        QSignalSpy rects(&digital, &CControlDataWidget::rectChanged);
        digital.setRect(QRectF(10.4, 20.6, 99.5, 24));
        QCOMPARE(digital.geometry(), QRectF(10, 21, 100, 24));
        digital.setRect(QRectF(10, 21, 100, 24));
        QCOMPARE(rects.count(), 1);
        digital.setPos(QPointF(3, 4));
        QCOMPARE(digital.geometry(), QRectF(3, 4, 100, 24));
        digital.setStep(QStringLiteral("abc"), QString());
        QCOMPARE(digital.step(QString()), QVariant(1.0));
        QSignalSpy keys(&digital, &CControlDataWidget::functionKeysChanged);
        digital.setFunctionKey(QStringLiteral("Gain"));
        digital.setFunctionKey(QStringLiteral("Gain"));
        QCOMPARE(keys.count(), 1);
        QCOMPARE(digital.data(0).toString(), QStringLiteral("Gain"));
        MessageCapture capture;
        digital.sizeHint(Qt::MinimumDescent);
        QCOMPARE(capture.texts(),
                 QStringList(QStringLiteral("CGraphicsDigital::sizeHint(): Don't know how to "
                                            "handle the value of 'which' 3")));
    }

    void valueCompare_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("result");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("smaller") << 1.0 << 2.0 << -1;
        QTest::newRow("larger") << 2.0 << 1.0 << 1;
        QTest::newRow("equal") << 2.0 << 2.0 << 0;
        QTest::newRow("nan first") << nan << 1.0 << 1;
        QTest::newRow("nan second") << 1.0 << nan << 1;
    }
    void valueCompare()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, result);
        QCOMPARE(ValueCompare(a, b), result);
    }

    void hoverMakesOneFieldInOperateMode()
    {
        ItemScene scene;
        auto *digital = new CGraphicsDigital(1);
        scene.addItem(digital);
        hover(scene, digital, QEvent::GraphicsSceneHoverEnter);
        QVERIFY(!digital->entryField());
        scene.setWorkMode(WM_Operate);
        digital->setLimitMaximum(200.0, QString());
        digital->setRemoteValue(150, QVariant(), false);
        hover(scene, digital, QEvent::GraphicsSceneHoverEnter);
        hover(scene, digital, QEvent::GraphicsSceneHoverEnter);
        const QList<QGraphicsItem *> children = digital->childItems();
        QCOMPARE(std::count_if(children.begin(), children.end(),
                               [](QGraphicsItem *i) { return i->type() == 65539; }),
                 1L);
        Field *field = digital->entryField();
        QVERIFY(field);
        QCOMPARE(field->workMode(), WM_Operate);
        QCOMPARE(field->spinBox()->value(), 150.0);
        QCOMPARE(field->spinBox()->maximum(), 200.0);
        QCOMPARE(field->geometry(), QRectF(0, 0, 100, 24));
        // Settings reach a live field; the field's attempts are the item's.
        digital->setDecimals(1);
        QCOMPARE(field->decimals(), 1);
        digital->setActionType(AT_Value);
        QSignalSpy tries(digital, &CControlDataWidget::tryAction);
        hover(scene, digital, QEvent::GraphicsSceneHoverLeave);
        QVERIFY(!digital->entryField());
        hover(scene, digital, QEvent::GraphicsSceneHoverEnter);
        digital->entryField()->spinBox()->stepUp();
        QCOMPARE(tries.count(), 1);
        // A work-mode change removes the field.
        QPointer<Field> old = digital->entryField();
        scene.setWorkMode(WM_Edit);
        QVERIFY(!digital->entryField());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
    }

    void leavingDuringHeldPress()
    {
        ItemScene scene;
        auto *digital = new CGraphicsDigital(1);
        scene.addItem(digital);
        scene.setWorkMode(WM_Operate);
        hover(scene, digital, QEvent::GraphicsSceneHoverEnter);
        QVERIFY(digital->entryField());
        const QPointF inside = digital->sceneBoundingRect().center();
        sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, inside, Qt::LeftButton);
        hover(scene, digital, QEvent::GraphicsSceneHoverLeave);
        QVERIFY(!digital->entryField());
        QVERIFY(!scene.mouseGrabberItem() || scene.mouseGrabberItem() == digital);
        sendSceneMouse(&scene, QEvent::GraphicsSceneMouseMove, inside + QPointF(3, 0),
                       Qt::LeftButton);
        sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, inside, Qt::NoButton);
    }

    void focusLossSendsTypedValue()
    {
        ItemScene scene;
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&scene, &activate);
        auto *digital = new CGraphicsDigital(1);
        scene.addItem(digital);
        scene.setWorkMode(WM_Operate);
        digital->setActionType(AT_Value);
        ActionScript script;
        connect(digital, &CControlDataWidget::tryAction, &script, &ActionScript::onTryAction);
        digital->setFocus(Qt::TabFocusReason);
        QPointer<Field> field = digital->entryField();
        QVERIFY(field);
        QTRY_VERIFY_WITH_TIMEOUT(field && field->hasFocus(), 2000);
        QVERIFY(script.calls.isEmpty());
        field->spinBox()->edit()->setText(QStringLiteral("42"));
        field->clearFocus();
        QCOMPARE(script.calls.size(), 1);
        QCOMPARE(script.calls[0].value, QVariant(42.0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!field);
        QVERIFY(!digital->entryField());
    }

    // Tab moves through a view's digital items one stop each: the item hands its focus to its
    // entry field, and the next Tab leaves for the next item (Shift+Tab likewise backwards, and
    // from the first item's field straight to the widget before the view).
    void oneTabStopPerItem()
    {
        ItemScene scene;
        QWidget window;
        auto *before = new QPushButton(QStringLiteral("Before"), &window);
        auto *view = new QGraphicsView(&scene, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(view);
        QList<CGraphicsDigital *> items;
        for (int i = 0; i < 3; ++i) {
            auto *digital = new CGraphicsDigital(quint64(i + 1));
            scene.addItem(digital);
            digital->setPos(QPointF(0, 40 * i));
            items << digital;
        }
        scene.setWorkMode(WM_Operate);
        window.show();
        // Without a window manager (a bare X server) nothing activates the window for us.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        const auto owner = [&]() -> int {
            QGraphicsItem *focus = scene.focusItem();
            for (int i = 0; i < items.size(); ++i)
                if (focus && (focus == items[i] || items[i]->isAncestorOf(focus)))
                    return i;
            return -1;
        };
        // False when no widget has the focus to take the key.
        const auto press = [&](Qt::KeyboardModifiers modifiers) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return false;
            QTest::keyClick(focus, Qt::Key_Tab, modifiers);
            QCoreApplication::processEvents(); // the item hands its focus on queued
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        };
        // The mouse over the middle item has made its field already.
        hover(scene, items[1], QEvent::GraphicsSceneHoverEnter);
        QVERIFY(items[1]->entryField());
        items[0]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(items[0]->entryField() && items[0]->entryField()->hasFocus(),
                                 2000);
        QVERIFY(press(Qt::NoModifier));
        QCOMPARE(owner(), 1);
        QVERIFY(press(Qt::NoModifier));
        QCOMPARE(owner(), 2);
        QVERIFY(press(Qt::ShiftModifier));
        QCOMPARE(owner(), 1);
        QVERIFY(press(Qt::ShiftModifier));
        QCOMPARE(owner(), 0);
        QVERIFY(items[0]->entryField() && items[0]->entryField()->hasFocus());
        QVERIFY(press(Qt::ShiftModifier));
        QCOMPARE(QApplication::focusWidget(), before);
        QVERIFY(!items[0]->entryField());
    }

    void focusReasons()
    {
        ItemScene scene;
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&scene, &activate);
        auto *digital = new CGraphicsDigital(1);
        scene.addItem(digital);
        scene.setWorkMode(WM_Operate);
        // A press made the hover's field already; its focus makes none.
        digital->setFocus(Qt::MouseFocusReason);
        QVERIFY(digital->hasFocus());
        QVERIFY(!digital->entryField());
        digital->clearFocus();
        hover(scene, digital, QEvent::GraphicsSceneHoverEnter);
        QPointer<Field> field = digital->entryField();
        QVERIFY(field);
        // Backwards the field goes and the focus passes on.
        digital->setFocus(Qt::BacktabFocusReason);
        QVERIFY(!digital->entryField());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!field);
    }

    void rangeWidensAndNarrowsLater()
    {
        FieldFixture f(120);
        QCOMPARE(f.range(), qMakePair(0.0, 120.0));
        QCOMPARE(f.field.limitMaximum(QString()), QVariant(100.0));
        f.field.spinBox()->stepDown();
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].value, QVariant(119.0));
        QCOMPARE(f.script.calls[0].previousValue, QVariant(120));
        QVERIFY(f.field.rangeTimerId() != -1);
        f.field.spinBox()->stepDown();
        f.tick(); // a change was pending: the timer goes on
        QCOMPARE(f.range(), qMakePair(0.0, 120.0));
        f.tick();
        QCOMPARE(f.range(), qMakePair(0.0, 118.0));
        QCOMPARE(f.field.rangeTimerId(), -1);

        // Reversing the direction narrows to the pending value at once.
        FieldFixture g(120);
        g.field.spinBox()->stepDown();
        g.field.spinBox()->stepUp();
        QCOMPARE(g.range().second, 119.0);
    }

    void rangeNarrowsInRealTime()
    {
        FieldFixture f(120);
        f.field.spinBox()->stepDown();
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(f.range().second, 119.0, 3000);
        QVERIFY(clock.elapsed() >= Field::rangeTimerPeriod - 100);
    }

    // Every Enter is one write: a typed change once (not once by the spin box's commit and
    // again as confirmation), an unchanged value once as confirmation.
    void enterWritesOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("sent");
        QTest::newRow("changed, Return") << QStringLiteral("30") << int(Qt::Key_Return) << 30.0;
        QTest::newRow("changed, Enter") << QStringLiteral("30") << int(Qt::Key_Enter) << 30.0;
        QTest::newRow("rounded on the step") << QStringLiteral("7.26") << int(Qt::Key_Return) << 7.5;
        QTest::newRow("rounds back to the value")
            << QStringLiteral("10.1") << int(Qt::Key_Return) << 10.0;
        QTest::newRow("unchanged text") << QString() << int(Qt::Key_Enter) << 10.0;
    }
    void enterWritesOnce()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(double, sent);
        FieldFixture f(10);
        f.field.setStep(0.5, QString());
        if (!typed.isNull())
            f.field.spinBox()->edit()->setText(typed);
        QTest::keyClick(f.field.spinBox(), Qt::Key(key));
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].value, QVariant(sent));
        QCOMPARE(f.field.spinBox()->value(), sent);
        // A second Enter confirms the value once more.
        QTest::keyClick(f.field.spinBox(), Qt::Key(key));
        QCOMPARE(f.script.calls.size(), 2);
        QCOMPARE(f.script.calls[1].value, QVariant(sent));
    }

    void sendingAndAnswers()
    {
        FieldFixture f(10);
        f.field.setStep(0.5, QString());
        f.field.spinBox()->edit()->setText(QStringLiteral("7.26"));
        QTest::keyClick(f.field.spinBox(), Qt::Key_Return);
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.field.spinBox()->value(), 7.5);
        QCOMPARE(f.script.calls[0].index, int(TT_DirectAccess));
        QCOMPARE(f.script.calls[0].senderId, QVariant(qulonglong(7)));
        f.script.calls.clear();

        // Refused: the stored value comes back.
        f.script.result = 6;
        f.field.spinBox()->setValue(20);
        QCOMPARE(f.field.spinBox()->value(), 7.5);
        QCOMPARE(f.field.storedRemoteValue(), QVariant(7.5));

        // Accepted with a value of the receiver's: shown, stored, and passed on as action.
        QSignalSpy actions(&f.field, &CProxyWidgetData::action);
        f.script.result = 1;
        f.script.replacement = 30.0;
        f.field.spinBox()->setValue(20);
        QCOMPARE(f.field.spinBox()->value(), 30.0);
        QCOMPARE(f.field.storedRemoteValue(), QVariant(30.0));
        QCOMPARE(actions.count(), 1);
    }

    void converterSendsDeviceUnits()
    {
        FieldFixture f(10);
        f.field.setPropertyUnitConverter(doubling);
        QCOMPARE(f.field.spinBox()->value(), 20.0);
        QCOMPARE(f.field.spinBox()->suffix(), QStringLiteral("Hz"));
        QCOMPARE(f.field.spinBox()->maximum(), 200.0);
        f.field.spinBox()->setValue(40);
        QCOMPARE(f.script.calls.last().value, QVariant(20.0));
        QCOMPARE(f.field.value(), 20.0);
    }

    void relativeFlags_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("flags");
        QTest::newRow("plain") << false << false << 0;
        QTest::newRow("plain, control") << false << true << 0;
        QTest::newRow("relative") << true << false << 1;
        QTest::newRow("relative, control") << true << true << 3;
    }
    void relativeFlags()
    {
        QFETCH(bool, relative);
        QFETCH(bool, control);
        QFETCH(int, flags);
        FieldFixture f;
        if (relative)
            f.field.setControlFlags(f.field.controlFlags() | CF_Relative);
        if (control)
            KeyboardState::setModifierSource(controlHeld);
        f.field.spinBox()->stepUp();
        QCOMPARE(f.script.calls.size(), 1);
        QCOMPARE(f.script.calls[0].flags, flags);
    }

    void nothingSentWhenConflictedOrNoAction()
    {
        FieldFixture f;
        f.field.setActionType(AT_None);
        f.field.spinBox()->stepUp();
        f.field.setActionType(AT_Value);
        f.field.setItemConflicted(true);
        f.field.spinBox()->stepUp();
        QVERIFY(f.script.calls.isEmpty());
    }

    void editDisabledKeepsStepButtons()
    {
        FieldFixture f(10);
        Field::CSpinBox *box = f.field.spinBox();
        box->enableEdit(false);
        const QString before = box->edit()->text();
        QTest::keyClicks(box->edit(), QStringLiteral("5"));
        QTest::mouseClick(box->edit(), Qt::LeftButton);
        QCOMPARE(box->edit()->text(), before);
        box->stepUp();
        QCOMPARE(box->value(), 11.0);
        QCOMPARE(f.script.calls.size(), 1);
    }

    void valueWhileButtonHeldShowsAfterRelease()
    {
        FieldFixture f(10);
        Field::CSpinBox *box = f.field.spinBox();
        box->resize(100, 24);
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.buttonSymbols = box->buttonSymbols();
        const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                      QStyle::SC_SpinBoxUp, box);
        QTest::mousePress(box, Qt::LeftButton, {}, up.center());
        QCOMPARE(box->buttonPressed(), 1);
        f.field.setRemoteValue(50, QVariant(), true);
        QCOMPARE(f.field.storedRemoteValue(), QVariant(50));
        QVERIFY(box->value() != 50.0);
        QTest::mouseRelease(box, Qt::LeftButton, {}, up.center());
        QCOMPARE(box->buttonPressed(), 0);
        QCOMPARE(box->value(), 50.0);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("number") << "3.5" << int(QValidator::Acceptable);
        QTest::newRow("prefix and suffix") << "G 3.5dB" << int(QValidator::Acceptable);
        QTest::newRow("spaces") << "G  -2 dB" << int(QValidator::Acceptable);
        QTest::newRow("letter") << "G 3a dB" << int(QValidator::Invalid);
        QTest::newRow("sign only") << "-" << int(QValidator::Intermediate);
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    }
    void validation()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        Field::CSpinBox box;
        box.setPrefix(QStringLiteral("G "));
        box.setSuffix(QStringLiteral("dB"));
        int pos = 0;
        QCOMPARE(int(box.validate(text, pos)), state);
    }

    void record()
    {
        CGraphicsDigital source(5);
        source.setLimitMinimum(-20.0, QString());
        source.setLimitMaximum(20.0, QString());
        source.setStep(0.25, QString());
        source.setDecimals(3);
        source.setPrefix(QStringLiteral("G "));
        source.setSuffix(QStringLiteral("dB"));
        source.setLabel(QStringLiteral("Gain"), Qt::AlignTop);
        source.setAlignment(Qt::AlignLeft);
        source.setRect(QRectF(4, 5, 120, 24));
        source.setRemoteValue(7.5, QVariant(), false);
        CGraphicsDigital back(6);
        QVERIFY(readItemBytes(back, itemBytes(source)));
        QCOMPARE(back.limitMinimum(QString()), QVariant(-20.0));
        QCOMPARE(back.limitMaximum(QString()), QVariant(20.0));
        QCOMPARE(back.step(QString()), QVariant(0.25));
        QCOMPARE(back.decimals(), 3);
        QCOMPARE(back.prefix(), QStringLiteral("G "));
        QCOMPARE(back.suffix(), QStringLiteral(" dB"));
        QCOMPARE(back.label(), QStringLiteral("Gain"));
        QCOMPARE(back.labelAlignment(), Qt::AlignTop);
        QCOMPARE(back.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(back.geometry(), QRectF(4, 5, 120, 24));
        QCOMPARE(back.storedRemoteValue(), QVariant(7.5));

        // Version 1: the limits in the block are dropped.
        CGraphicsDigital old(7);
        QVERIFY(readItemBytes(old, digitalV1(70, 7)));
        QCOMPARE(old.limitMinimum(QString()), QVariant(0.0));
        QCOMPARE(old.limitMaximum(QString()), QVariant(100.0));
        QCOMPARE(old.decimals(), 1);
        QCOMPARE(old.step(QString()), QVariant(0.5));
        QCOMPARE(old.label(), QStringLiteral("Gain"));

        // A copy carries the settings (prefix, decimals, suffix), never the entry field nor
        // the value.
        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Digital, &source));
        auto *digital = dynamic_cast<CGraphicsDigital *>(copy.get());
        QVERIFY(digital);
        QCOMPARE(source.text(), QStringLiteral("G 7.500 dB"));
        QCOMPARE(digital->text(), QStringLiteral("G 0.000 dB"));
        QCOMPARE(digital->geometry(), source.geometry());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemDigital)
#include "tst_itemdigital.moc"
