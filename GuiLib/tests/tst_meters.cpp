// The level meter and the multi-way meter: values, thresholds, geometry, dragging and the
// per-meter operations.
#include "CMeter.h"
#include "CMultiWayMeter.h"
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"
#include "RecordingPaintDevice.h"

#include <QPointer>
#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// Counts the presses that reach it.
class Parent : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// A meter with a visible threshold, painted once at 60 x 300.
void paintMeter(CMeter &meter)
{
    meter.resize(60, 300);
    renderWidget(&meter);
}

QFont smallFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11); // line height below 20: h = 10
    return font;
}

} // namespace

class TestMeters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void valueIsClamped()
    {
        CMeter meter;
        QSignalSpy changed(&meter, &CMeter::valueChanged);
        meter.setValue(150.0);
        QCOMPARE(meter.value(), 100.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toDouble(), 100.0);
        meter.setValue(150.0);
        meter.setValue(100);
        QCOMPARE(changed.count(), 1);
        meter.setValue(-3);
        QCOMPARE(meter.value(), 0.0);
        QCOMPARE(changed.count(), 2);
    }

    void thresholdIsRoundedAndClamped_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("emitted");
        QTest::newRow("rounds back to the old value") << 1.0 << 20.4 << 20.0 << 1;
        QTest::newRow("equal: nothing") << 1.0 << 20.0 << 20.0 << 0;
        QTest::newRow("below the minimum") << 1.0 << -5.0 << 0.0 << 1;
        QTest::newRow("above the maximum") << 1.0 << 130.0 << 100.0 << 1;
        QTest::newRow("step 5") << 5.0 << 63.0 << 65.0 << 1;
        QTest::newRow("step 0.5, half away from zero") << 0.5 << 40.25 << 40.5 << 1;
    }
    void thresholdIsRoundedAndClamped()
    {
        QFETCH(double, step);
        QFETCH(double, given);
        QFETCH(double, stored);
        QFETCH(int, emitted);
        CMeter meter;
        meter.setStepSize(step);
        QSignalSpy changed(&meter, &CMeter::thresholdChanged);
        meter.setThreshold(given);
        QCOMPARE(meter.threshold(), stored);
        QCOMPARE(changed.count(), emitted);
        if (emitted)
            QCOMPARE(changed[0][0].toDouble(), stored);
    }

    void rangeChangeDoesNotReclamp()
    {
        CMeter meter;
        meter.setValue(80.0);
        meter.setThreshold(60.0);
        meter.setMaximum(50.0);
        QCOMPARE(meter.value(), 80.0);
        QCOMPARE(meter.threshold(), 60.0);
    }

    void geometry()
    {
        CMeter meter;
        meter.setFont(smallFont());
        QVERIFY(meter.fontMetrics().height() / 2 <= 10);
        meter.resize(60, 300);
        QCOMPARE(meter.sliderRect(), QRect(QPoint(60 - 24, 11), QPoint(58, 288)));
        meter.setShowWayNames(true);
        QCOMPARE(meter.sliderRect().bottom(), 278);
        meter.setSliderWidth(30);
        QCOMPARE(meter.sliderRect().left(), 30);

        QFont big = smallFont();
        big.setPixelSize(40);
        meter.setFont(big);
        const int h = meter.fontMetrics().height() / 2;
        QVERIFY(h > 10);
        QCOMPARE(meter.sliderRect().top(), h + 1);
    }

    void sizeHints()
    {
        CMeter meter;
        meter.setMinimum(-120);
        meter.setDigits(1);
        const QFontMetrics fm = meter.fontMetrics();
        QCOMPARE(meter.sizeHint(),
                 QSize(24 + 14 + fm.horizontalAdvance(QStringLiteral("-120.0")), 300));
        QCOMPARE(meter.minimumSizeHint(), QSize(meter.sizeHint().width(), 40));
        meter.setShowScale(false);
        QCOMPARE(meter.sizeHint(), QSize(24, 300));
        QCOMPARE(meter.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(meter.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QVERIFY(meter.hasMouseTracking());
    }

    void handleRectangle()
    {
        CMeter meter;
        meter.setFont(smallFont());
        meter.setShowThreshold(true);
        meter.setThreshold(0.0);
        paintMeter(meter);
        const QRect bar = meter.sliderRect();
        QRect handle = meter.thresholdHandleRect();
        QCOMPARE(handle.left(), bar.left() + 1);
        QCOMPARE(handle.right(), bar.right());
        QCOMPARE(handle.top(), bar.bottom() - 3);
        QCOMPARE(handle.bottom(), bar.bottom() + 2);

        meter.setThreshold(50.0);
        renderWidget(&meter);
        handle = meter.thresholdHandleRect();
        const int line = int(bar.bottom() - (bar.bottom() - bar.top()) * 0.5);
        QCOMPARE(handle,
                 QRect(QPoint(bar.left() + 3, line - 3), QPoint(bar.right() - 2, line + 2)));
        QCOMPARE(meter.valueToPos(50.0), line);

        meter.setShowThreshold(false);
        renderWidget(&meter);
        QVERIFY(meter.thresholdHandleRect().isNull());
    }

    // Below the threshold in the colour, above it in the other colour, the line in Text.
    void barColours()
    {
        CMeter meter;
        meter.setFont(smallFont());
        meter.setShowThreshold(true);
        meter.setShowScale(false);
        meter.setThreshold(50.0);
        meter.setValue(80.0);
        meter.resize(60, 300);
        const QImage image = renderWidget(&meter);
        const QRect bar = meter.sliderRect();
        const int x = bar.center().x();
        auto yOf = [&](double v) {
            return int(bar.bottom() - (bar.bottom() - bar.top()) * v / 100);
        };
        QCOMPARE(image.pixelColor(x, yOf(25)), QColor(0, 128, 0));
        QCOMPARE(image.pixelColor(x, yOf(65)), QColor(128, 0, 0));
        QCOMPARE(image.pixelColor(x, yOf(90)), meter.palette().color(QPalette::Button));
        QCOMPARE(image.pixelColor(x, yOf(50)), meter.palette().color(QPalette::Text));

        meter.setThreshold(0.0); // at the minimum: no second colour
        const QImage low = renderWidget(&meter);
        QCOMPARE(low.pixelColor(x, yOf(65)), QColor(0, 128, 0));
    }

    void emptyRangeDrawsBarAndScaleOnly()
    {
        CMeter meter;
        meter.setShowThreshold(true);
        meter.setMaximum(0.0);
        meter.resize(60, 300);
        RecordingPaintDevice device(meter.size());
        meter.render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(device.fills.size(), 1);
        QCOMPARE(device.fills[0].rect.toRect(), meter.sliderRect());
        QVERIFY(!device.texts.isEmpty());
        QVERIFY(meter.thresholdHandleRect().isNull());
    }

    void pressOutsideHandleReachesParent()
    {
        Parent parent;
        auto *meter = new CMeter(&parent);
        meter->setShowThreshold(true);
        paintMeter(*meter);
        sendMouse(meter, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
        QCOMPARE(parent.presses, 1);
        sendMouse(meter, QEvent::MouseButtonPress, meter->thresholdHandleRect().center(),
                  Qt::LeftButton);
        QCOMPARE(parent.presses, 1);
        sendMouse(meter, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);

        meter->setThresholdEnabled(false);
        sendMouse(meter, QEvent::MouseButtonPress, meter->thresholdHandleRect().center(),
                  Qt::LeftButton);
        QCOMPARE(parent.presses, 2);
    }

    void dragEmitsRoundedThreshold()
    {
        CMeter meter;
        meter.setShowThreshold(true);
        meter.setStepSize(5.0);
        paintMeter(meter);
        QSignalSpy changed(&meter, &CMeter::thresholdChanged);
        const QPoint press = meter.thresholdHandleRect().center();
        sendMouse(&meter, QEvent::MouseButtonPress, press, Qt::LeftButton);
        const QRect bar = meter.sliderRect();
        const int y = int(bar.bottom() - (bar.bottom() - bar.top()) * 0.63);
        sendMouse(&meter, QEvent::MouseMove, QPoint(press.x(), y), Qt::LeftButton);
        QCOMPARE(meter.threshold(), 65.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toDouble(), 65.0);
        sendMouse(&meter, QEvent::MouseMove, QPoint(press.x(), -500), Qt::LeftButton);
        QCOMPARE(meter.threshold(), 100.0);
        sendMouse(&meter, QEvent::MouseButtonRelease, press, Qt::NoButton);
        sendMouse(&meter, QEvent::MouseMove, QPoint(press.x(), bar.bottom()), Qt::NoButton);
        QCOMPARE(meter.threshold(), 100.0);
        QCOMPARE(meter.cursor().shape(), Qt::ArrowCursor);
    }

    void multiWayCountZeroGivesOne()
    {
        CMultiWayMeter meters(0);
        QCOMPARE(meters.meterCount(), 1);
        QCOMPARE(meters.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    }

    void multiWayGrowCopiesMeterZero()
    {
        CMultiWayMeter meters(1);
        CMeter *first = meters.meter(0);
        meters.setMinimum(-10.0);
        meters.setMaximum(50.0);
        meters.setColor(Qt::blue);
        meters.setColorAboveThreshold(Qt::yellow);
        meters.setThresholdVisible(true);
        meters.setThresholdEnabled(false);
        meters.setWayNamesVisible(true);
        first->setStepSize(2.5);
        meters.setThreshold(30.0);
        meters.setValue(40.0);
        meters.setDigitCount(2);
        QVERIFY(first->showScale());

        meters.setMeterCount(3);
        QCOMPARE(meters.meterCount(), 3);
        for (int i = 1; i < 3; ++i) {
            const CMeter *m = meters.meter(i);
            QCOMPARE(m->minimum(), -10.0);
            QCOMPARE(m->maximum(), 50.0);
            QCOMPARE(m->color(), QColor(Qt::blue));
            QCOMPARE(m->colorAboveThreshold(), QColor(Qt::yellow));
            QVERIFY(m->showThreshold());
            QVERIFY(!m->thresholdEnabled());
            QVERIFY(m->showWayNames());
            QCOMPARE(m->threshold(), 30.0);
            QCOMPARE(m->value(), 40.0);
            QVERIFY(!m->showScale());
            QCOMPARE(m->stepSize(), 1.0);
            QCOMPARE(m->digits(), 0);
        }
        QPointer<CMeter> last = meters.meter(2);
        meters.setMeterCount(2);
        QCOMPARE(meters.meterCount(), 2);
        QCOMPARE(meters.meter(0), first);
        QVERIFY(last.isNull());
    }

    void multiWayDragReportsIndex()
    {
        CMultiWayMeter meters(3);
        meters.setThresholdVisible(true);
        meters.resize(200, 300);
        meters.show();
        QVERIFY(QTest::qWaitForWindowExposed(&meters));
        CMeter *third = meters.meter(2);
        renderWidget(third);
        QSignalSpy changed(&meters, &CMultiWayMeter::thresholdChanged);
        const QPoint press = third->thresholdHandleRect().center();
        sendMouse(third, QEvent::MouseButtonPress, press, Qt::LeftButton);
        sendMouse(third, QEvent::MouseMove, QPoint(press.x(), -100), Qt::LeftButton);
        sendMouse(third, QEvent::MouseButtonRelease, press, Qt::NoButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toDouble(), 100.0);
        QCOMPARE(changed[0][1].toInt(), 2);

        // A direct call has no sender: meter 0.
        QVERIFY(QMetaObject::invokeMethod(&meters, "onThresholdChanged", Q_ARG(double, 7.0)));
        QCOMPARE(changed.last()[1].toInt(), 0);
    }

    void multiWayIndexedOperations()
    {
        CMultiWayMeter meters(3);
        meters.setValue(50.0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(meters.value(i), 50.0);
        meters.setValue(60.0, 5);
        meters.setValue(70, 1);
        QCOMPARE(meters.value(0), 50.0);
        QCOMPARE(meters.value(1), 70.0);
        QCOMPARE(meters.value(5), 0.0);
        QCOMPARE(meters.value(-1), 0.0);
        meters.setThreshold(40.0, 2);
        QCOMPARE(meters.threshold(2), 40.0);
        QCOMPARE(meters.threshold(0), 20.0);

        meters.setUserData(QStringLiteral("own"));
        meters.setUserData(5, 1);
        QCOMPARE(meters.userData(), QVariant(QStringLiteral("own")));
        QCOMPARE(meters.userData(-1), QVariant(QStringLiteral("own")));
        QCOMPARE(meters.userData(1), QVariant(5));
        QVERIFY(!meters.userData(0).isValid());
        QVERIFY(!meters.userData(3).isValid());

        CMeter *second = meters.meter(1);
        second->setGeometry(40, 0, 30, 300);
        QCOMPARE(meters.sliderRect(1), second->sliderRect().translated(40, 0));
        QVERIFY(meters.sliderRect(3).isNull());

        meters.setScaleVisible(false);
        meters.setDigitCount(3);
        QVERIFY(!meters.meter(0)->showScale());
        QCOMPARE(meters.meter(0)->digits(), 3);
        QCOMPARE(meters.meter(1)->digits(), 0);
    }

    void multiWaySizeHintAndEvents()
    {
        CMultiWayMeter meters(2);
        meters.setSpacing(10);
        const int w0 = meters.meter(0)->sizeHint().width();
        const int w1 = meters.meter(1)->sizeHint().width();
        QCOMPARE(meters.sizeHint(), QSize(w0 + w1, 300)); // spacing not added

        QSignalSpy cursor(&meters, &CMultiWayMeter::cursorChanged);
        QSignalSpy resized(&meters, &CMultiWayMeter::meterResized);
        meters.meter(1)->setCursor(Qt::PointingHandCursor);
        QCOMPARE(cursor.count(), 1);
        QCOMPARE(cursor[0][0].toInt(), int(Qt::PointingHandCursor));
        meters.show();
        QVERIFY(QTest::qWaitForWindowExposed(&meters));
        resized.clear();
        meters.meter(1)->resize(33, 120);
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized[0][0].toInt(), 1);

        meters.setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        meters.updateWidth();
        QCOMPARE(meters.width(), meters.sizeHint().width());
        QCOMPARE(meters.minimumWidth(), meters.sizeHint().width());
    }

    void multiWayNegativeCount()
    {
        CMultiWayMeter meters(2);
        meters.setWayNamesVisible(true);
        QVERIFY(meters.wayNamesVisible());
        meters.setMeterCount(-3);
        QCOMPARE(meters.meterCount(), 0);
        QCOMPARE(meters.sizeHint(), QSize(0, 0));
        QVERIFY(!meters.wayNamesVisible());
        meters.setValue(10.0);
        QCOMPARE(meters.value(0), 0.0);
        meters.setMeterCount(2);
        QCOMPARE(meters.meterCount(), 2);
    }
};

PENVIK_GUI_TEST_MAIN(TestMeters)
#include "tst_meters.moc"
