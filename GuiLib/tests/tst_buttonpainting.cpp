// Button painting, segmented radio buttons, the disabled veil, loading arrows and button icons.
#include "CDrawButtonData.h"
#include "CQuorvelStyle.h"
#include "CStyleOptionLoadingArrow.h"
#include "CStyleOptionRemoteButton.h"
#include "GuiTestSupport.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QtMath>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

const QSize buttonSize(100, 30);

QImage pushButton(CQuorvelStyle *style, CStyleOptionButton &option,
                  const QPalette &palette = QApplication::palette())
{
    option.palette = palette;
    option.fontMetrics = QFontMetrics(style->font(1));
    option.rect = QRect(QPoint(0, 0), buttonSize);
    if (option.text.isEmpty())
        option.text = QStringLiteral("MMMM");
    return renderWith(buttonSize, Qt::transparent, [&](QPainter &p) {
        p.setFont(style->font(1));
        style->drawControl(QStyle::CE_PushButton, &option, &p);
    });
}

// The colours found inside the text rect, most extreme in lightness.
QColor extremeText(const QImage &image, bool darkest)
{
    QColor best = darkest ? QColor(Qt::white) : QColor(Qt::black);
    for (int y = 8; y < 22; ++y)
        for (int x = 25; x < 75; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (darkest ? c.lightness() < best.lightness() : c.lightness() > best.lightness())
                best = c;
        }
    return best;
}

// Whether a pixel of that colour lies within two pixels of (x, y).
bool paintedNear(const QImage &image, double x, double y, QRgb color)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(qRound(x) + dx, qRound(y) + dy);
            if (c.alpha() > 100 && near(QColor::fromRgb(c.rgb()), QColor::fromRgb(color), 60))
                return true;
        }
    return false;
}

} // namespace

class TestButtonPainting : public QObject
{
    Q_OBJECT
private slots:
    void drawDataFromOption()
    {
        installStyle(CQuorvelStyle::CM_Night);
        QWidget parent;
        parent.setBackgroundRole(QPalette::Mid);
        QWidget child(&parent);
        CStyleOptionButton option;
        option.palette = QApplication::palette();
        option.rect = QRect(1, 2, 30, 40);
        option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
        option.direction = Qt::RightToLeft;
        option.drawBorders = DB_Top;
        option.roundCorners = RC_BottomLeft;
        option.colorIndex = 4;
        option.customDownColor = Qt::green;
        CDrawButtonData data(nullptr, nullptr);
        QCOMPARE(data.state, QStyle::State(QStyle::State_Enabled));
        QCOMPARE(data.borders, DrawBorder(DB_All));
        QCOMPARE(data.backgroundRole, QPalette::NoRole);
        data.initFrom(&option, &child);
        QCOMPARE(data.rect, option.rect);
        QCOMPARE(data.state, option.state);
        QCOMPARE(data.direction, Qt::RightToLeft);
        QCOMPARE(data.borders, DrawBorder(DB_Top));
        QCOMPARE(data.roundCorners, RoundCorner(RC_BottomLeft));
        QCOMPARE(data.colorIndex, 4);
        QCOMPARE(data.customColor, QColor(Qt::green));
        QCOMPARE(data.widget, &child);
        QCOMPARE(data.backgroundRole, QPalette::Mid);
        // With focus the border colour is the Light colour.
        QCOMPARE(data.palette.color(QPalette::Inactive, QPalette::AlternateBase),
                 QColor(201, 201, 201));

        // A plain option keeps the record's defaults for the styled members.
        QStyleOptionButton plain;
        CDrawButtonData fromPlain(nullptr, nullptr);
        fromPlain.initFrom(&plain, nullptr);
        QCOMPARE(fromPlain.colorIndex, -1);
        QCOMPARE(fromPlain.roundCorners, RoundCorner(RC_All));
        QCOMPARE(fromPlain.backgroundRole, QPalette::NoRole);
    }

    void pressedWithColourIndex_data() { addColorModeRows(); }
    void pressedWithColourIndex()
    {
        QFETCH(int, mode);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::ColorMode(mode));
        CStyleOptionButton option;
        option.state = QStyle::State_Enabled | QStyle::State_Sunken;
        option.colorIndex = 3;
        const QImage pressed = pushButton(style, option);
        QVERIFY2(near(pressed.pixelColor(10, 15), QColor(150, 155, 0), 14),
                 qPrintable(describe(pressed.pixelColor(10, 15))));
        QVERIFY(near(extremeText(pressed, true), Qt::black, 40));

        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QImage raised = pushButton(style, option);
        const QColor face = raised.pixelColor(10, 15);
        const QColor button = QApplication::palette().color(QPalette::Active, QPalette::Button);
        QVERIFY2(near(face, button, 14), qPrintable(describe(face)));
        if (mode == CQuorvelStyle::CM_Night) {
            QCOMPARE(button, QColor(125, 125, 125));
            QVERIFY(near(extremeText(raised, false), Qt::white, 40));
        } else {
            QVERIFY(near(extremeText(raised, true), Qt::black, 40));
        }
    }

    void pressedUsesTheButtonOnColour_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("on");
        QTest::newRow("night") << int(CQuorvelStyle::CM_Night) << QColor(28, 122, 166);
        QTest::newRow("day") << int(CQuorvelStyle::CM_Day) << QColor(249, 181, 37);
    }
    void pressedUsesTheButtonOnColour()
    {
        QFETCH(int, mode);
        QFETCH(QColor, on);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::ColorMode(mode));
        CStyleOptionButton option;
        option.state = QStyle::State_Enabled | QStyle::State_On;
        const QImage image = pushButton(style, option);
        QVERIFY2(near(image.pixelColor(10, 15), on, 14),
                 qPrintable(describe(image.pixelColor(10, 15))));
        // A custom colour wins over the index.
        option.colorIndex = 3;
        option.customDownColor = QColor(200, 0, 0);
        QVERIFY(near(pushButton(style, option).pixelColor(10, 15), QColor(200, 0, 0), 14));
    }

    void hoverFactors_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("line");
        // Button (125,125,125): lighter/darker by 109/109 and 120, hovered 119/99 and 130.
        QTest::newRow("plain") << false << QColor(125, 125, 125).lighter(109).red()
                               << QColor(125, 125, 125).darker(109).red()
                               << QColor(125, 125, 125).lighter(120).red();
        QTest::newRow("hover") << true << QColor(125, 125, 125).lighter(119).red()
                               << QColor(125, 125, 125).darker(99).red()
                               << QColor(125, 125, 125).lighter(130).red();
    }
    void hoverFactors()
    {
        QFETCH(bool, hover);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, line);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        const QImage image = renderWith({ 100, 40 }, Qt::black, [&](QPainter &p) {
            CDrawButtonData data(&p, style->colorPalette());
            data.rect = QRect(0, 0, 100, 40);
            data.palette = QApplication::palette();
            data.state =
                QStyle::State_Enabled | (hover ? QStyle::State_MouseOver : QStyle::State_None);
            style->drawButton(data);
        });
        QCOMPARE(image.pixelColor(50, 1).red(), line); // the line along the inner top
        QCOMPARE(image.pixelColor(1, 20).red(), line); // and down the left edge
        QVERIFY(qAbs(image.pixelColor(50, 2).red() - top) <= 2);
        QVERIFY(qAbs(image.pixelColor(50, 38).red() - bottom) <= 2);
        QCOMPARE(image.pixelColor(50, 0), QColor(27, 27, 27)); // border: AlternateBase
    }

    void flatRemoteButton()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        CStyleOptionRemoteButton option;
        option.state = QStyle::State_Enabled | QStyle::State_On;
        option.colorIndex = 3;
        option.differentValues = true;
        const QImage image = pushButton(style, option);
        // Flat: the Disabled group's Button colour, no gradient.
        QCOMPARE(image.pixelColor(5, 3), QColor(67, 67, 67));
        QCOMPARE(image.pixelColor(5, 27), QColor(67, 67, 67));
        // The index's text colour off fill (white at night), not the black on-fill one.
        QVERIFY(near(extremeText(image, false), Qt::white, 40));
    }

    void segmentedRadioButtons_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::newRow("spacing 0") << 0;
        QTest::newRow("spacing 2") << 2;
    }
    void segmentedRadioButtons()
    {
        QFETCH(int, spacing);
        installStyle(CQuorvelStyle::CM_Day); // border (102,102,102) on a (250,250,250) window
        QWidget parent;
        auto *layout = new QHBoxLayout(&parent);
        QList<QRadioButton *> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons.append(new QRadioButton(QString::number(i)));
            layout->addWidget(buttons.last());
        }
        parent.ensurePolished();
        for (QRadioButton *b : buttons)
            b->ensurePolished();
        QCOMPARE(layout->spacing(), 0); // polish made them touch
        layout->setSpacing(spacing);
        parent.resize(300, 40);
        layout->activate();

        const QColor border(102, 102, 102);
        const QColor window(250, 250, 250);
        // Per button: rounded top-left, top-right, bottom-left, bottom-right.
        const bool all[3][4] = { { true, true, true, true },
                                 { true, true, true, true },
                                 { true, true, true, true } };
        const bool segments[3][4] = { { true, false, true, false },
                                      { false, false, false, false },
                                      { false, true, false, true } };
        const auto &expected = spacing == 0 ? segments : all;
        for (int i = 0; i < 3; ++i) {
            const QImage image = renderWidget(buttons[i]);
            const int r = image.width() - 1, b = image.height() - 1;
            const QPoint corners[4] = { { 0, 0 }, { r, 0 }, { 0, b }, { r, b } };
            for (int k = 0; k < 4; ++k) {
                const QColor pixel = image.pixelColor(corners[k]);
                QVERIFY2(pixel == (expected[i][k] ? window : border),
                         qPrintable(QStringLiteral("button %1 corner %2: %3")
                                        .arg(i)
                                        .arg(k)
                                        .arg(describe(pixel))));
            }
        }
    }

    void disabledVeil_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("alpha");
        QTest::newRow("night") << int(CQuorvelStyle::CM_Night) << 153;
        QTest::newRow("day") << int(CQuorvelStyle::CM_Day) << 125;
    }
    void disabledVeil()
    {
        QFETCH(int, mode);
        QFETCH(int, alpha);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::ColorMode(mode));
        const QColor window = QApplication::palette().color(QPalette::Window);
        QStyleOption plain;
        plain.palette = QApplication::palette();
        plain.rect = QRect(0, 0, 20, 20);
        const QImage veil =
            renderPrimitive(style, CQuorvelStyle::PE_DisabledVeil, plain, { 20, 20 });
        QCOMPARE(veil.pixelColor(0, 0).alpha(), alpha);
        QVERIFY(near(QColor::fromRgb(veil.pixelColor(10, 10).rgb()), window, 1));

        // Over a disabled button: the face in the disabled Button colour, blended with the
        // window colour at that alpha.
        QPalette disabledColors = QApplication::palette();
        disabledColors.setColor(QPalette::Active, QPalette::Button,
                                disabledColors.color(QPalette::Disabled, QPalette::Button));
        CStyleOptionButton enabled;
        enabled.state = QStyle::State_Enabled;
        CStyleOptionButton disabled;
        disabled.state = QStyle::State_None;
        const QColor face = pushButton(style, enabled, disabledColors).pixelColor(10, 15);
        const QColor veiled = pushButton(style, disabled).pixelColor(10, 15);
        const auto blend = [&](int f, int w) {
            return (f * (255 - alpha) + w * alpha) / 255;
        };
        QVERIFY2(near(veiled,
                      QColor(blend(face.red(), window.red()), blend(face.green(), window.green()),
                             blend(face.blue(), window.blue())),
                      3),
                 qPrintable(describe(veiled)));
    }

    void buttonIcons_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("stroke");
        QTest::addColumn<QPoint>("empty");
        QTest::newRow("bar") << 0 << QSize(16, 16) << QPoint(8, 8) << QPoint(3, 8);
        QTest::newRow("circle") << 1 << QSize(16, 16) << QPoint(8, 4) << QPoint(8, 8);
        QTest::newRow("speaker") << 2 << QSize(15, 13) << QPoint(2, 6) << QPoint(7, 12);
        QTest::newRow("muted") << 3 << QSize(19, 13) << QPoint(9, 6) << QPoint(17, 11);
    }
    void buttonIcons()
    {
        QFETCH(int, icon);
        QFETCH(QSize, size);
        QFETCH(QPoint, stroke);
        QFETCH(QPoint, empty);
        QPixmap pixmap;
        QVERIFY(CQuorvelStyle::drawButtonIcon(pixmap, CQuorvelStyle::ButtonIcon(icon),
                                              QBrush(Qt::red)));
        QCOMPARE(pixmap.size(), size);
        const QImage image = pixmap.toImage();
        QVERIFY2(image.pixelColor(stroke).alpha() > 120,
                 qPrintable(describe(image.pixelColor(stroke))));
        QCOMPARE(image.pixelColor(stroke).hue(), 0);
        QCOMPARE(image.pixelColor(empty).alpha(), 0);
    }

    void unknownIcon()
    {
        QPixmap pixmap(3, 3);
        pixmap.fill(Qt::green);
        const qint64 key = pixmap.cacheKey();
        QVERIFY(
            !CQuorvelStyle::drawButtonIcon(pixmap, CQuorvelStyle::ButtonIcon(4), QBrush(Qt::red)));
        QCOMPARE(pixmap.cacheKey(), key);
    }

    void arcSizes()
    {
        QCOMPARE(CQuorvelStyle::loadingArrowAngleSize(1), 250);
        QCOMPARE(CQuorvelStyle::loadingArrowAngleSize(2), 140);
        QCOMPARE(CQuorvelStyle::loadingArrowAngleSize(3), 0);
        QCOMPARE(CQuorvelStyle::loadingArrowAngleSize(0), 0);
    }

    void disabledArrowDrawsNothing()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        CStyleOptionLoadingArrow option;
        option.rect = QRect(-20, -20, 40, 40);
        option.palette.setColor(QPalette::Text, Qt::red);
        option.state = QStyle::State_None;
        const QImage image = renderWith({ 60, 60 }, Qt::transparent, [&](QPainter &p) {
            p.translate(30, 30);
            style->drawLoadingArrow(&p, &option);
            style->drawLoadingArrow(&p, nullptr);
        });
        QCOMPARE(image, renderWith({ 60, 60 }, Qt::transparent, [](QPainter &) {}));
    }

    void loadingArrows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("painted"); // angles (counter-clockwise from 3 o'clock)
        QTest::addColumn<QList<int>>("gaps");
        // Clockwise, rotation 30: arcs over [-30, 110] and [150, 290].
        QTest::newRow("two clockwise")
            << 2 << 0 << QList<int> { -20, 40, 100, 160, 220, 280 } << QList<int> { 130, 310 };
        // Counter-clockwise: mirrored, arcs over [70, 210] and [250, 390].
        QTest::newRow("two counter-clockwise")
            << 2 << 1 << QList<int> { 80, 140, 200, 260, 320, 20 } << QList<int> { 50, 230 };
        // One arrow of 250 degrees: [-30, 220].
        QTest::newRow("one") << 1 << 0 << QList<int> { -20, 90, 210 } << QList<int> { 260, 290 };
        // Three arrows have no arc, only their heads at the arc starts.
        QTest::newRow("three") << 3 << 0 << QList<int> { 330, 210, 90 }
                               << QList<int> { 30, 150, 270 };
    }
    void loadingArrows()
    {
        QFETCH(int, count);
        QFETCH(int, direction);
        QFETCH(QList<int>, painted);
        QFETCH(QList<int>, gaps);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        CStyleOptionLoadingArrow option;
        option.rect = QRect(0, 0, 101, 101); // centre (50.5, 50.5), half-size 48.5
        option.palette.setColor(QPalette::Text, Qt::red);
        option.state = QStyle::State_Enabled;
        option.angle = 30;
        option.count = count;
        option.rotationDirection = direction;
        const QImage image =
            renderPrimitive(style, CQuorvelStyle::PE_LoadingArrows, option, { 101, 101 });
        const double cx = 50.5, cy = 50.5, r = 48;
        auto onCircle = [&](int degrees) {
            const double a = qDegreesToRadians(double(degrees));
            return paintedNear(image, cx + r * qCos(a), cy - r * qSin(a), qRgb(255, 0, 0));
        };
        for (int a : painted)
            QVERIFY2(onCircle(a), qPrintable(QStringLiteral("nothing at %1 degrees").arg(a)));
        for (int a : gaps)
            QVERIFY2(!onCircle(a), qPrintable(QStringLiteral("painted at %1 degrees").arg(a)));
    }

    void loadingArrowsNeedTheirOption()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QStyleOption plain;
        plain.rect = QRect(0, 0, 40, 40);
        plain.palette.setColor(QPalette::Text, Qt::red);
        const QImage image =
            renderPrimitive(style, CQuorvelStyle::PE_LoadingArrows, plain, { 40, 40 });
        QCOMPARE(image, renderWith({ 40, 40 }, Qt::transparent, [](QPainter &) {}));
    }
};

PENVIK_GUI_TEST_MAIN(TestButtonPainting)
#include "tst_buttonpainting.moc"
