// Border, corner and gradient helpers, colour mean and the owner-layout search.
#include "DrawHelpers.h"
#include "GuiTestSupport.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace quorvel::Gui;
using quorvel::Gui::Test::renderWith;

namespace {

const QColor background(Qt::white);
const QColor penColor(0, 0, 255);

QImage border(const QRect &rect, DrawBorder borders, RoundCorner corners,
              const CCornerColors *colors = nullptr, int width = 1)
{
    return renderWith({ 20, 20 }, background, [&](QPainter &p) {
        p.setPen(QPen(penColor, width));
        drawBorderRect(&p, rect, borders, corners, colors);
    });
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestDrawHelpers : public QObject
{
    Q_OBJECT
private slots:
    void plainOutline_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }
    void plainOutline()
    {
        QFETCH(int, width);
        const QRect rect(2, 3, 12, 10);
        const CCornerColors colors(Qt::red);
        const QImage image = border(rect, DB_All, RC_None, &colors, width);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inRect = rect.contains(x, y);
                const bool onOutline =
                    inRect && !rect.adjusted(width, width, -width, -width).contains(x, y);
                QCOMPARE(at(image, x, y), onOutline ? penColor : background);
            }
        }
    }

    void roundedTopLeft()
    {
        const QRect rect(2, 3, 12, 10); // x1 2, y1 3, x2 13, y2 12
        const CCornerColors colors(Qt::red);
        const QImage image = border(rect, DB_Top | DB_Left, RC_TopLeft, &colors);
        QCOMPARE(at(image, 2, 3), background); // the corner itself stays open
        QCOMPARE(at(image, 3, 3), penColor); // top line starts at x1 + 1
        QCOMPARE(at(image, 13, 3), penColor); // and runs to x2
        QCOMPARE(at(image, 2, 4), penColor); // left line starts at y1 + 1
        QCOMPARE(at(image, 2, 12), penColor);
        QCOMPARE(at(image, 13, 4), background); // no right border
        QCOMPARE(at(image, 3, 4), QColor(127, 0, 127)); // blended point at (x1 + w, y1 + w)
        // Without corner colours the corner stays open and nothing is blended.
        const QImage open = border(rect, DB_Top | DB_Left, RC_TopLeft);
        QCOMPARE(at(open, 2, 3), background);
        QCOMPARE(at(open, 3, 4), background);
    }

    void cornerPointsFollowTheDrawnSides()
    {
        const QRect rect(2, 3, 12, 10);
        CCornerColors colors(Qt::red);
        colors.bottomRight = QColor(0, 255, 0);
        // Bottom drawn, right not: the bottom-right point moves up by w only.
        const QImage image = border(rect, DB_Bottom | DB_Left, RC_BottomRight, &colors);
        QCOMPARE(at(image, 13, 11), QColor(0, 127, 127));
        QCOMPARE(at(image, 12, 12), penColor);
        QCOMPARE(at(image, 13, 12), background);
    }

    void splitLine_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("x");
        // Rect (2,3) to (17,12): height 10; right-to-left (x2 - x1) - (y2 - y1) = 15 - 9.
        QTest::newRow("ltr") << int(Qt::LeftToRight) << 10;
        QTest::newRow("rtl") << int(Qt::RightToLeft) << 6;
    }
    void splitLine()
    {
        QFETCH(int, direction);
        QFETCH(int, x);
        const QRect rect(QPoint(2, 3), QPoint(17, 12));
        const QImage image = renderWith({ 20, 20 }, background, [&](QPainter &p) {
            p.setPen(QPen(penColor, 1));
            drawBorderRect(&p, rect, DB_Split, RC_None, nullptr, Qt::LayoutDirection(direction));
        });
        for (int y = 0; y < 20; ++y)
            QCOMPARE(at(image, x, y), y >= 3 && y <= 12 ? penColor : background);
        QCOMPARE(at(image, 2, 5), background);
    }

    void nullPainter()
    {
        drawBorderRect(nullptr, QRect(0, 0, 4, 4), DB_All, RC_All);
        drawGradient(nullptr, QRect(0, 0, 4, 4), Qt::red, Qt::blue);
    }

    void gradient_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("firstEnd");
        QTest::addColumn<QPoint>("secondEnd");
        QTest::newRow("top to bottom") << 0 << QPoint(10, 0) << QPoint(10, 99);
        QTest::newRow("left to right") << 1 << QPoint(0, 10) << QPoint(99, 10);
        QTest::newRow("bottom to top") << 2 << QPoint(10, 99) << QPoint(10, 0);
        QTest::newRow("right to left") << 3 << QPoint(99, 10) << QPoint(0, 10);
        QTest::newRow("unknown") << 7 << QPoint(10, 0) << QPoint(10, 99);
    }
    void gradient()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, firstEnd);
        QFETCH(QPoint, secondEnd);
        const QImage image = renderWith({ 100, 100 }, background, [&](QPainter &p) {
            drawGradient(&p, QRect(0, 0, 100, 100), QColor(255, 0, 0), QColor(0, 0, 255),
                         direction);
        });
        QVERIFY(Test::near(at(image, firstEnd.x(), firstEnd.y()), QColor(255, 0, 0), 4));
        QVERIFY(Test::near(at(image, secondEnd.x(), secondEnd.y()), QColor(0, 0, 255), 4));
    }

    void gradientBrushOverridesColours()
    {
        QLinearGradient stops;
        stops.setColorAt(0, QColor(0, 255, 0));
        stops.setColorAt(1, QColor(0, 0, 0));
        const QImage image = renderWith({ 100, 100 }, background, [&](QPainter &p) {
            drawGradient(&p, QRect(0, 0, 100, 100), Qt::red, Qt::blue, 0, QBrush(stops));
        });
        QVERIFY(Test::near(at(image, 50, 0), QColor(0, 255, 0), 4));
        QVERIFY(Test::near(at(image, 50, 99), QColor(0, 0, 0), 4));
    }

    void average()
    {
        QCOMPARE(avgColor(QColor(255, 0, 0), QColor(0, 0, 255)), QColor(127, 0, 127));
        const QColor mean = avgColor(QColor(10, 20, 31, 0), QColor(11, 20, 30, 100));
        QCOMPARE(mean, QColor(10, 20, 30));
        QCOMPARE(mean.alpha(), 255);
    }

    void ownerLayout()
    {
        QWidget parent;
        auto *outer = new QVBoxLayout(&parent);
        auto *middle = new QHBoxLayout;
        auto *inner = new QHBoxLayout;
        outer->addWidget(new QWidget);
        outer->addLayout(middle);
        middle->addWidget(new QWidget);
        middle->addLayout(inner);
        auto *radio = new QRadioButton;
        inner->addWidget(radio);
        QCOMPARE(findOwnerLayout(radio), inner);
        QCOMPARE(findOwnerLayout(radio, outer), inner);
        QCOMPARE(findOwnerLayout(radio, middle), inner);

        QRadioButton orphan;
        QVERIFY(!findOwnerLayout(&orphan));
        QVERIFY(!findOwnerLayout(&orphan, outer));
        QVERIFY(!findOwnerLayout(radio, nullptr));
        QWidget noLayout;
        QRadioButton child(&noLayout);
        QVERIFY(!findOwnerLayout(&child));
    }
};

PENVIK_GUI_TEST_MAIN(TestDrawHelpers)
#include "tst_drawhelpers.moc"
