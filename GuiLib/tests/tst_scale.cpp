// The scale: tick steps, label texts and what paint draws for normal and degenerate ranges.
#include "CQuorvelStyle.h"
#include "CScale.h"
#include "GuiTestSupport.h"
#include "RecordingPaintDevice.h"

#include <QPainter>

#include <cmath>
#include <limits>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

struct Drawn
{
    QStringList labels;
    int endTicks = 0; // 8 pixels at the top or bottom edge
    int majorTicks = 0; // 8 pixels in between
    int minorTicks = 0; // 4 pixels
    QList<int> majorYs;
};

Drawn paintScale(CScale &scale)
{
    RecordingPaintDevice device(QSize(200, 600));
    {
        QPainter painter(&device);
        painter.setFont(QApplication::font());
        scale.paint(&painter);
    }
    Drawn drawn;
    drawn.labels = device.textList();
    const QRect r = scale.rect();
    for (const QLineF &line : qAsConst(device.lines)) {
        const int y = int(line.y1());
        const int length = int(std::abs(line.dx()));
        if (length == 8 && (y == r.top() || y == r.bottom()) && drawn.endTicks < 2 &&
            drawn.majorTicks == 0 && drawn.minorTicks == 0) {
            ++drawn.endTicks;
        } else if (length == 8) {
            ++drawn.majorTicks;
            drawn.majorYs << y;
        } else if (length == 4) {
            ++drawn.minorTicks;
        }
    }
    return drawn;
}

} // namespace

class TestScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void tickSteps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("major");
        QTest::addColumn<double>("minor");
        QTest::newRow("100 on 200") << 200 << 0.0 << 100.0 << 20.0 << 5.0;
        QTest::newRow("100 on 400") << 400 << 0.0 << 100.0 << 10.0 << 2.0;
        QTest::newRow("100 on 1000") << 1000 << 0.0 << 100.0 << 5.0 << 1.0;
        QTest::newRow("count 0") << 0 << 0.0 << 100.0 << 0.0 << 0.0;
        QTest::newRow("reversed") << 200 << 100.0 << 0.0 << -20.0 << -5.0;
        QTest::newRow("-60 to 0 on 200") << 200 << -60.0 << 0.0 << 10.0 << 2.0;
        QTest::newRow("20 k on 200") << 200 << 0.0 << 20000.0 << 5000.0 << 1000.0;
        QTest::newRow("1 on 200") << 200 << 0.0 << 1.0 << 5.0 << 1.0;
        QTest::newRow("endless range")
            << 200 << 0.0 << std::numeric_limits<double>::infinity() << 0.0 << 0.0;
        QTest::newRow("undefined range") << 200 << std::nan("") << 1.0 << 0.0 << 0.0;
    }
    void tickSteps()
    {
        QFETCH(int, count);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, major);
        QFETCH(double, minor);
        double gotMajor = -1;
        double gotMinor = -1;
        CScale::calcTickSteps(count, min, max, gotMajor, gotMinor);
        QCOMPARE(gotMajor, major);
        QCOMPARE(gotMinor, minor);
    }

    void tickText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("1500") << 1500.0 << 0 << "1.5 k";
        QTest::newRow("20000") << 20000.0 << 3 << "20.0 k";
        QTest::newRow("-2000") << -2000.0 << 2 << "-2.0 k";
        QTest::newRow("1000") << 1000.0 << 0 << "1.0 k";
        QTest::newRow("999") << 999.0 << 0 << "999";
        QTest::newRow("12.345, 1 digit") << 12.345 << 1 << "12.3";
        QTest::newRow("-60") << -60.0 << 0 << "-60";
    }
    void tickText()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        CScale scale;
        scale.setDigits(digits);
        QCOMPARE(scale.tickText(value), text);
    }

    void checkOverlapAndPositions()
    {
        const QList<QRect> used { QRect(0, 0, 10, 10), QRect(20, 20, 5, 5) };
        QVERIFY(CScale::checkOverlap(used, QRect(5, 5, 10, 10)));
        QVERIFY(CScale::checkOverlap(used, QRect(24, 24, 3, 3)));
        QVERIFY(!CScale::checkOverlap(used, QRect(10, 0, 10, 10)));
        QVERIFY(!CScale::checkOverlap({}, QRect(0, 0, 10, 10)));

        CScale scale;
        scale.setRect(QRect(0, 10, 20, 201)); // top 10, bottom 210
        QCOMPARE(scale.valueToPos(0), 210);
        QCOMPARE(scale.valueToPos(100), 10);
        QCOMPARE(scale.valueToPos(50), 110);
        scale.setMaximum(0);
        scale.setMinimum(0);
        QCOMPARE(scale.valueToPos(50), 0);
    }

    void paintZeroToHundred()
    {
        CScale scale;
        scale.setRect(QRect(0, 0, 60, 200));
        const Drawn drawn = paintScale(scale);
        QCOMPARE(drawn.endTicks, 2);
        QCOMPARE(drawn.labels, (QStringList { "100", "0", "20", "40", "60", "80" }));
        QCOMPARE(drawn.majorTicks, 5); // 0, 20, 40, 60, 80
        QCOMPARE(drawn.minorTicks, 15);
        QCOMPARE(drawn.majorYs.first(), 199);
    }

    void paintZeroLabelOnlyWithoutCollision()
    {
        CScale scale;
        scale.setRect(QRect(0, 0, 60, 10)); // the two end labels overlap
        const Drawn drawn = paintScale(scale);
        QCOMPARE(drawn.labels, QStringList { "100" });
        QCOMPARE(drawn.endTicks, 2);
    }

    void paintNegativeRange()
    {
        CScale scale;
        scale.setMinimum(-60);
        scale.setMaximum(0);
        scale.setRect(QRect(0, 0, 60, 200));
        const Drawn drawn = paintScale(scale);
        QCOMPARE(drawn.labels, (QStringList { "0", "-60", "-50", "-40", "-30", "-20", "-10" }));
        QCOMPARE(drawn.majorYs.first(), 199); // the loop starts at -60
        QCOMPARE(drawn.majorTicks, 6);
        QCOMPARE(drawn.minorTicks, 24);
    }

    // No usable step: only the end ticks and the end labels, and paint returns.
    void paintDegenerate_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("maximum below minimum")
            << QRect(0, 0, 60, 200) << 100.0 << 0.0 << QStringList { "0", "100" };
        QTest::newRow("height 0") << QRect(0, 50, 60, 0) << 0.0 << 100.0 << QStringList { "100" };
        QTest::newRow("null rectangle") << QRect() << 0.0 << 100.0 << QStringList { "100" };
        QTest::newRow("endless maximum")
            << QRect(0, 0, 60, 200) << 0.0 << std::numeric_limits<double>::infinity()
            << QStringList { "inf k", "0" };
    }
    void paintDegenerate()
    {
        QFETCH(QRect, rect);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QStringList, labels);
        CScale scale;
        scale.setMinimum(min);
        scale.setMaximum(max);
        scale.setRect(rect);
        const Drawn drawn = paintScale(scale);
        QCOMPARE(drawn.endTicks, 2);
        QCOMPARE(drawn.majorTicks, 0);
        QCOMPARE(drawn.minorTicks, 0);
        QCOMPARE(drawn.labels, labels);
    }
};

PENVIK_GUI_TEST_MAIN(TestScale)
#include "tst_scale.moc"
