// The graphics button's state model: clicks, checking, auto-repeat, animated clicks, mouse and
// keyboard activation, and receivers that delete the button.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsButton.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics::Items;

namespace {

class Button : public AGraphicsButton
{
public:
    Button()
    {
        resize(100, 24);
        connect(this, &AGraphicsButton::Pressed, [this] { log << QStringLiteral("Pressed"); });
        connect(this, &AGraphicsButton::Released, [this] { log << QStringLiteral("Released"); });
        connect(this, &AGraphicsButton::Clicked,
                [this](bool on) { log << QStringLiteral("Clicked(%1)").arg(on); });
        connect(this, &AGraphicsButton::Toggled,
                [this](bool on) { log << QStringLiteral("Toggled(%1)").arg(on); });
    }
    void fire(int timerId)
    {
        QTimerEvent event(timerId);
        timerEvent(&event);
    }
    QStringList take()
    {
        const QStringList out = log;
        log.clear();
        return out;
    }
    QStringList log;
};

class IconMetricStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        return metric == PM_ButtonIconSize ? 16 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void sendKey(QGraphicsScene &scene, QGraphicsItem *item, QEvent::Type type, int key,
             bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    scene.sendEvent(item, &event);
}

const QStringList repeatStep = { "Released", "Clicked(0)", "Pressed" };

} // namespace

class TestGraphicsButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void defaults()
    {
        Button b;
        QCOMPARE(b.GetAutoRepeatDelay(), 2000);
        QCOMPARE(b.GetAutoRepeatInterval(), 200);
        QCOMPARE(b.GetDrawBorders(), DrawBorder(DB_All));
        QCOMPARE(b.GetRoundCorners(), RoundCorner(RC_All));
        QVERIFY(!b.IsCheckable() && !b.IsChecked() && !b.IsDown() && !b.IsAutoRepeat());
        QCOMPARE(b.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(b.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(b.acceptHoverEvents());
        b.SetText(QStringLiteral("Mute"));
        QCOMPARE(b.windowTitle(), QStringLiteral("Mute"));
        QCOMPARE(b.property("text").toString(), QStringLiteral("Mute"));
    }

    void bordersAndCorners()
    {
        Button b;
        b.SetDrawBorders(DB_Top);
        QVERIFY(b.IsDrawBorder(DB_Top));
        QVERIFY(!b.IsDrawBorder(DrawBorder(DB_Top | DB_Bottom)));
        b.SetDrawBorderMid(true);
        QVERIFY(b.GetDrawBorderMid());
        QCOMPARE(int(b.GetDrawBorders()), DB_Top | DB_Split);
        b.SetDrawBorder(DB_Top, false);
        QCOMPARE(int(b.GetDrawBorders()), int(DB_Split));
        b.SetRoundCorner(RC_TopLeft, false);
        QVERIFY(!b.GetRoundCorner(RoundCorner(RC_TopLeft | RC_TopRight)));
        QVERIFY(b.GetRoundCorner(RoundCorner(RC_BottomLeft | RC_TopRight)));
    }

    void iconSizeFromStyle()
    {
        IconMetricStyle style;
        Button b;
        b.setStyle(&style);
        QCOMPARE(b.GetIconSize(), QSize(16, 16));
        b.SetIconSize(QSize(24, 20));
        QCOMPARE(b.GetIconSize(), QSize(24, 20));
        b.SetIconSize(QSize(-1, 5));
        QCOMPARE(b.GetIconSize(), QSize(16, 16));
    }

    void checking()
    {
        Button b;
        b.SetChecked(true);
        QVERIFY(!b.IsChecked());
        QVERIFY(b.take().isEmpty());
        b.SetCheckable(true);
        b.SetChecked(true);
        QCOMPARE(b.take(), QStringList({ "Toggled(1)" }));
        b.SetChecked(true);
        QVERIFY(b.take().isEmpty());
        b.SetCheckable(false);
        QVERIFY(!b.IsChecked());
        b.SetCheckable(true);
        QVERIFY(!b.IsChecked());
        b.Toggle();
        QVERIFY(b.IsChecked());
        b.SetCheckable(false); // clears without a signal
        QCOMPARE(b.take(), QStringList({ "Toggled(1)" }));
        QVERIFY(!b.IsChecked());
    }

    void click()
    {
        Button b;
        b.SetCheckable(true);
        b.SetDown(true);
        b.Click();
        QCOMPARE(b.take(), QStringList({ "Toggled(1)", "Released", "Clicked(1)" }));
        QVERIFY(!b.IsDown());
        b.setEnabled(false);
        b.Click();
        b.AnimateClick();
        QVERIFY(b.take().isEmpty());
        QVERIFY(b.IsChecked());
    }

    void animateClick()
    {
        Button b;
        b.AnimateClick();
        QVERIFY(b.IsDown());
        const int first = b.animateTimerId();
        QVERIFY(first);
        QCOMPARE(b.take(), QStringList({ "Pressed" }));
        b.AnimateClick(); // restarts, no second press
        QVERIFY(b.animateTimerId());
        QVERIFY(b.take().isEmpty());
        b.fire(b.animateTimerId());
        QCOMPARE(b.take(), QStringList({ "Released", "Clicked(0)" }));
        QVERIFY(!b.IsDown());
        QCOMPARE(b.animateTimerId(), 0);
        // The real period is 100 ms.
        b.AnimateClick();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!b.IsDown(), 1000);
        QVERIFY(clock.elapsed() >= 90);
    }

    void autoRepeatSteps()
    {
        Button b;
        b.SetAutoRepeat(true);
        QCOMPARE(b.repeatTimerId(), 0);
        b.SetDown(true);
        QVERIFY(b.repeatTimerId());
        b.fire(b.repeatTimerId());
        b.fire(b.repeatTimerId());
        QCOMPARE(b.take(), repeatStep + repeatStep);
        b.SetDown(false);
        QCOMPARE(b.repeatTimerId(), 0);
        b.SetDown(true);
        b.SetAutoRepeat(false);
        QCOMPARE(b.repeatTimerId(), 0);
    }

    void autoRepeatInRealTime()
    {
        Button b;
        b.SetAutoRepeat(true);
        QElapsedTimer clock;
        QList<qint64> at;
        connect(&b, &AGraphicsButton::Released, [&] { at.append(clock.elapsed()); });
        clock.start();
        b.SetDown(true);
        while (at.size() < 3 && clock.elapsed() < 3000)
            QTest::qWait(10);
        QCOMPARE(at.size(), 3);
        // Coarse timers may fire up to 5 % early, and the clock reads whole milliseconds.
        QVERIFY2(at[0] >= 1890 && at[0] < 2600, qPrintable(QString::number(at[0])));
        QVERIFY(at[1] - at[0] >= 180 && at[2] - at[1] >= 180);
        QCOMPARE(b.take().mid(0, 6), repeatStep + repeatStep);
    }

    void mouse_data()
    {
        QTest::addColumn<QPointF>("moveTo");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("inside") << QPointF(50, 12)
                                << QStringList({ "Pressed", "Released", "Clicked(0)" });
        QTest::newRow("left and released outside")
            << QPointF(150, 12) << QStringList({ "Pressed", "Released" });
    }

    void mouse()
    {
        QFETCH(QPointF, moveTo);
        QFETCH(QStringList, expected);
        QGraphicsScene scene;
        auto *b = new Button;
        scene.addItem(b);
        sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton);
        QVERIFY(b->IsDown());
        sendSceneMouse(&scene, QEvent::MouseMove, moveTo, Qt::LeftButton);
        sendSceneMouse(&scene, QEvent::MouseButtonRelease, moveTo, Qt::NoButton);
        QCOMPARE(b->take(), expected);
        QVERIFY(!b->IsDown());
    }

    void keyboard()
    {
        QGraphicsScene scene;
        auto *b = new Button;
        scene.addItem(b);
        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Space);
        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Space, true);
        sendKey(scene, b, QEvent::KeyRelease, Qt::Key_Space, true);
        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Space, true);
        QCOMPARE(b->take(), QStringList({ "Pressed" }));
        sendKey(scene, b, QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(b->take(), QStringList({ "Released", "Clicked(0)" }));

        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Return);
        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Enter);
        QVERIFY(b->take().isEmpty());

        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Select);
        sendKey(scene, b, QEvent::KeyPress, Qt::Key_Escape);
        QCOMPARE(b->take(), QStringList({ "Pressed", "Released" }));
        QVERIFY(!b->IsDown());
        sendKey(scene, b, QEvent::KeyRelease, Qt::Key_Select); // not down: nothing
        QVERIFY(b->take().isEmpty());
    }

    void leavingDownState()
    {
        Button b;
        b.SetDown(true);
        b.setEnabled(false);
        QVERIFY(!b.IsDown());
        QCOMPARE(b.take(), QStringList({ "Released" }));

        QGraphicsScene scene;
        auto *f = new Button;
        scene.addItem(f);
        f->SetDown(true);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        scene.sendEvent(f, &popup);
        QVERIFY(f->IsDown());
        QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
        scene.sendEvent(f, &away);
        QVERIFY(!f->IsDown());
        QCOMPARE(f->take(), QStringList({ "Released" }));
    }

    void receiverDeletesButton_data()
    {
        QTest::addColumn<int>("path");
        QTest::newRow("clicked by Click") << 0;
        QTest::newRow("released by repeat") << 1;
        QTest::newRow("toggled by SetChecked") << 2;
        QTest::newRow("pressed by mouse") << 3;
        // Not "released on disable": Released is sent from inside Qt's setEnabled, which goes
        // on using the item afterwards; deleting it there is undefined in Qt itself.
    }

    void receiverDeletesButton()
    {
        QFETCH(int, path);
        QGraphicsScene scene;
        QPointer<Button> b = new Button;
        scene.addItem(b);
        auto kill = [&] { delete b.data(); };
        switch (path) {
        case 0:
            connect(b, &AGraphicsButton::Clicked, kill);
            b->Click();
            break;
        case 1:
            connect(b, &AGraphicsButton::Released, kill);
            b->SetAutoRepeat(true);
            b->SetDown(true);
            b->fire(b->repeatTimerId());
            break;
        case 2:
            connect(b, &AGraphicsButton::Toggled, kill);
            b->SetCheckable(true);
            b->SetChecked(true);
            break;
        case 3:
            connect(b, &AGraphicsButton::Pressed, kill);
            sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton);
            break;
        }
        QVERIFY(!b);
    }
};

PENVIK_GUI_TEST_MAIN(TestGraphicsButton)
#include "tst_graphicsbutton.moc"
