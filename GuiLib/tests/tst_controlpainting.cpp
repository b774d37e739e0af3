// Primitives, complex controls and control elements other than push buttons.
#include "CQuorvelStyle.h"
#include "CStyleOptionProgressBar.h"
#include "GuiTestSupport.h"

#include <QPainter>
#include <QSpinBox>
#include <QStyleOption>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

QImage blank(const QSize &size)
{
    return renderWith(size, Qt::transparent, [](QPainter &) {});
}

QStyleOption optionFor(const QRect &rect, QStyle::State state = QStyle::State_Enabled)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    option.rect = rect;
    option.state = state;
    return option;
}

} // namespace

class TestControlPainting : public QObject
{
    Q_OBJECT
private slots:
    void arrows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("tip");
        QTest::addColumn<QColor>("color");
        // Rect (0,0) 20 x 20: the 9 x 9 image at (6, 6), its tip pixel (4, 2) at (10, 8).
        QTest::newRow("night") << 1 << int(QStyle::State_Enabled) << QPoint(10, 8)
                               << QColor(238, 238, 238);
        QTest::newRow("day image")
            << 2 << int(QStyle::State_Enabled) << QPoint(10, 8) << QColor(0, 0, 0);
        QTest::newRow("disabled") << 1 << int(QStyle::State_None) << QPoint(10, 8)
                                  << QColor(125, 125, 125);
        // Sunken: the rect moves by twice the button shift and shrinks: image at (7, 7).
        QTest::newRow("sunken") << 1 << int(QStyle::State_Enabled | QStyle::State_Sunken)
                                << QPoint(11, 9) << QColor(238, 238, 238);
    }
    void arrows()
    {
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(QPoint, tip);
        QFETCH(QColor, color);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::ColorMode(mode));
        const QStyleOption option = optionFor(QRect(0, 0, 20, 20), QStyle::State(state));
        const QImage image =
            renderPrimitive(style, QStyle::PE_IndicatorArrowUp, option, { 20, 20 });
        QCOMPARE(image.pixelColor(tip), color);
        QCOMPARE(image.pixelColor(tip - QPoint(0, 1)).alpha(), 0);
    }

    void arrowOnAThinRect()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        for (const QRect &rect : { QRect(0, 0, 1, 20), QRect(0, 0, 20, 1) }) {
            const QStyleOption option = optionFor(rect);
            const QImage image =
                renderPrimitive(style, QStyle::PE_IndicatorArrowDown, option, { 20, 20 });
            QCOMPARE(image, blank({ 20, 20 }));
        }
    }

    void spinBoxAtItsMaximum()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QSpinBox spin;
        spin.setRange(0, 5);
        spin.setValue(5);
        spin.resize(120, 26);
        const QImage image = renderWidget(&spin);
        QStyleOptionSpinBox option;
        option.initFrom(&spin);
        option.frame = true;
        const QRect up = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp);
        const QRect down =
            style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown);
        // Flat plus in the disabled colours: the same face at top and bottom, sign (125,125,125).
        const QColor face(67, 67, 67);
        QCOMPARE(image.pixelColor(up.left() + 2, up.top() + 2), face);
        QCOMPARE(image.pixelColor(up.left() + 2, up.bottom() - 1), face);
        QCOMPARE(image.pixelColor(up.center()), QColor(125, 125, 125));
        // The minus button keeps its gradient and white sign.
        QVERIFY(image.pixelColor(down.left() + 3, down.top() + 2) !=
                image.pixelColor(down.left() + 3, down.bottom() - 1));
        QCOMPARE(image.pixelColor(down.center()), QColor(255, 255, 255));
        // The separator column left of each button.
        QCOMPARE(image.pixelColor(up.left() - 1, up.center().y()), QColor(27, 27, 27));
    }

    void spinBoxFrameCorners_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void spinBoxFrameCorners()
    {
        QFETCH(int, direction);
        installStyle(CQuorvelStyle::CM_Day); // border (102,102,102) on a (250,250,250) window
        QSpinBox spin;
        spin.setLayoutDirection(Qt::LayoutDirection(direction));
        spin.resize(120, 26);
        const QImage image = renderWidget(&spin);
        const QColor border(102, 102, 102), window(250, 250, 250);
        const bool rtl = direction == Qt::RightToLeft;
        const int r = image.width() - 1, b = image.height() - 1;
        QCOMPARE(image.pixelColor(0, 0), rtl ? window : border);
        QCOMPARE(image.pixelColor(0, b), rtl ? window : border);
        QCOMPARE(image.pixelColor(r, 0), rtl ? border : window);
        QCOMPARE(image.pixelColor(r, b), rtl ? border : window);
    }

    void treeBranch()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Day);
        const QColor dots = QApplication::palette().color(QPalette::Midlight);
        auto branch = [&](QStyle::State state) {
            const QStyleOption option = optionFor(QRect(0, 0, 20, 20), state);
            return renderPrimitive(style, QStyle::PE_IndicatorBranch, option, { 20, 20 });
        };
        auto dotted = [&](const QImage &image, int x, int y1, int y2) {
            int on = 0;
            for (int y = y1; y <= y2; ++y)
                on += image.pixelColor(x, y) == dots ? 1 : 0;
            return on;
        };
        const QImage closed =
            branch(QStyle::State_Children | QStyle::State_Sibling | QStyle::State_Item);
        // mx = my = 10, h = 6: dotted above (rows 0-3) and below (rows 16-19), none in between.
        QVERIFY(dotted(closed, 10, 0, 3) >= 1 && dotted(closed, 10, 0, 3) < 4);
        QVERIFY(dotted(closed, 10, 16, 19) >= 1);
        // The closed sign: its vertical bar at (9, 7) in the sign colour.
        QCOMPARE(closed.pixelColor(9, 7), QColor(102, 102, 102));
        QCOMPARE(closed.pixelColor(14, 5), QColor(102, 102, 102)); // box corner (10, 1) + (4, 4)
        const QImage opened =
            branch(QStyle::State_Children | QStyle::State_Open | QStyle::State_Sibling);
        QCOMPARE(opened.pixelColor(9, 7).alpha(), 0);
        // A plain item: a horizontal line from the middle to the right edge.
        const QImage item = branch(QStyle::State_Item);
        QVERIFY(dotted(item, 10, 0, 9) >= 1);
        int horizontal = 0;
        for (int x = 10; x < 20; ++x)
            horizontal += item.pixelColor(x, 10) == dots ? 1 : 0;
        QVERIFY(horizontal >= 4);
        QCOMPARE(item.pixelColor(5, 10).alpha(), 0);
    }

    void comboBoxWithoutFrame()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QStyleOptionComboBox combo;
        combo.palette = QApplication::palette();
        combo.rect = QRect(0, 0, 60, 20);
        combo.frame = false;
        combo.subControls = QStyle::SC_ComboBoxFrame;
        combo.state = QStyle::State_Enabled;
        const QImage image = renderWith({ 60, 20 }, Qt::transparent, [&](QPainter &p) {
            style->drawComplexControl(QStyle::CC_ComboBox, &combo, &p);
        });
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                QCOMPARE(image.pixelColor(x, y), QColor(67, 67, 67));
    }

    void checkMark_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("marked");
        QTest::newRow("on") << int(QStyle::State_Enabled | QStyle::State_On) << true;
        QTest::newRow("partly") << int(QStyle::State_Enabled | QStyle::State_NoChange) << true;
        QTest::newRow("off") << int(QStyle::State_Enabled | QStyle::State_Off) << false;
    }
    void checkMark()
    {
        QFETCH(int, state);
        QFETCH(bool, marked);
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        const QStyleOption option = optionFor(QRect(2, 1, 14, 14), QStyle::State(state));
        const QImage image =
            renderPrimitive(style, QStyle::PE_IndicatorCheckBox, option, { 20, 20 });
        const int segments[7][3] = { { 3, 5, 7 }, { 4, 6, 8 }, { 5, 7, 9 }, { 6, 6, 8 },
                                     { 7, 5, 7 }, { 8, 4, 6 }, { 9, 3, 5 } };
        const QColor mark(238, 238, 238);
        for (const auto &s : segments)
            for (int y = s[1]; y <= s[2]; ++y)
                QCOMPARE(image.pixelColor(2 + s[0], 1 + y) == mark, marked);
        QCOMPARE(image.pixelColor(2 + 3, 1 + 4).alpha(), 0); // above the first segment
        QCOMPARE(image.pixelColor(2, 1), QColor(27, 27, 27)); // the outline

        // The item-view check box: partly checked fills with Button and shows the mark.
        const QStyleOption itemOption = optionFor(QRect(0, 0, 14, 14), QStyle::State(state));
        const QImage item =
            renderPrimitive(style, QStyle::PE_IndicatorItemViewItemCheck, itemOption, { 14, 14 });
        QCOMPARE(item.pixelColor(3, 5) == mark, marked);
        const bool partly = state & QStyle::State_NoChange;
        QCOMPARE(item.pixelColor(10, 10) == QColor(125, 125, 125), partly);
    }

    void emptyTextLeavesThePainter()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QImage image = blank({ 40, 20 });
        QPainter p(&image);
        const QPen pen(Qt::red, 3);
        const QBrush brush(Qt::blue, Qt::Dense3Pattern);
        QFont font(QStringLiteral("Arial"), 9);
        p.setPen(pen);
        p.setBrush(brush);
        p.setFont(font);
        font = p.font();
        style->drawItemText(&p, image.rect(), Qt::AlignCenter, QApplication::palette(), true,
                            QString(), QPalette::Text);
        QCOMPARE(p.pen(), pen);
        QCOMPARE(p.brush(), brush);
        QCOMPARE(p.font(), font);
        QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
        // Text is drawn and the painter comes back as it was.
        style->drawItemText(&p, image.rect(), Qt::AlignCenter, QApplication::palette(), true,
                            QStringLiteral("Hi"), QPalette::Text);
        QCOMPARE(p.pen(), pen);
        QCOMPARE(p.brush(), brush);
        QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
        p.end();
        QVERIFY(image != blank({ 40, 20 }));
    }

    void outlineText()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        style->setUseOutline(true);
        auto text = [&](const QString &s) {
            return renderWith({ 80, 30 }, Qt::transparent, [&](QPainter &p) {
                p.setFont(style->font(1));
                style->drawItemText(&p, QRect(0, 0, 80, 30), Qt::AlignLeft | Qt::AlignTop,
                                    QApplication::palette(), true, s, QPalette::ButtonText);
            });
        };
        const QImage withMarker = text(QStringLiteral("&Save"));
        QVERIFY(withMarker != blank({ 80, 30 }));
        QCOMPARE(withMarker, text(QStringLiteral("Save")));
        style->setUseOutline(false);
        QVERIFY(text(QStringLiteral("Save")) != withMarker);
    }

    void middleNorthTab()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QStyleOptionTab tab;
        tab.palette = QApplication::palette();
        tab.rect = QRect(0, 0, 60, 30);
        tab.shape = QTabBar::RoundedNorth;
        tab.position = QStyleOptionTab::Middle;
        tab.state = QStyle::State_Enabled | QStyle::State_Selected;
        const QImage image = renderControl(style, QStyle::CE_TabBarTabShape, tab, { 60, 30 });
        const QColor pen(125, 125, 125), highlight(115, 140, 155);
        QCOMPARE(image.pixelColor(0, 0), pen); // no rounded corner
        QCOMPARE(image.pixelColor(30, 0), pen); // top border
        QCOMPARE(image.pixelColor(0, 15), pen); // left border
        QCOMPARE(image.pixelColor(59, 15), highlight); // no right border
        QCOMPARE(image.pixelColor(30, 29), highlight); // no bottom border
        QCOMPARE(image.pixelColor(30, 15), highlight);

        // The first tab rounds its top-left corner: blended point at (1, 1).
        tab.position = QStyleOptionTab::Beginning;
        const QImage first = renderControl(style, QStyle::CE_TabBarTabShape, tab, { 60, 30 });
        QCOMPARE(first.pixelColor(0, 0).alpha(), 0);
        // The corner colours are avgColor(pen, highlight), blended once more with the pen.
        QCOMPARE(first.pixelColor(1, 1), QColor(122, 128, 132));
    }

    void menuItemIsAButtonAtItsTop()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QStyleOptionMenuItem item;
        item.palette = QApplication::palette();
        item.rect = QRect(0, 0, 100, 41);
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.state = QStyle::State_Enabled;
        item.text = QStringLiteral("Open");
        item.fontMetrics = QFontMetrics(style->font(1));
        const QImage image = renderControl(style, QStyle::CE_MenuItem, item, { 100, 41 });
        QCOMPARE(image.pixelColor(50, 31),
                 QColor(27, 27, 27)); // bottom border of a 32-pixel button
        QCOMPARE(image.pixelColor(50, 32).alpha(), 0);
        QCOMPARE(image.pixelColor(50, 40).alpha(), 0);
        QVERIFY(near(image.pixelColor(95, 16), QColor(125, 125, 125), 14));

        // A disabled item looks disabled, as a disabled push button does: its face veiled and
        // its text dimmed, never as the enabled one.
        item.state = QStyle::State_None;
        const QImage disabled = renderControl(style, QStyle::CE_MenuItem, item, { 100, 41 });
        QVERIFY(!near(disabled.pixelColor(95, 16), image.pixelColor(95, 16), 14));
        // The label's strokes: the pixels farthest from the face's colour.
        auto strongest = [](const QImage &shot) {
            const int face = shot.pixelColor(95, 16).lightness();
            int most = 0;
            for (int y = 4; y < 28; ++y)
                for (int x = 4; x < 60; ++x)
                    most = qMax(most, qAbs(shot.pixelColor(x, y).lightness() - face));
            return most;
        };
        QVERIFY2(strongest(disabled) + 20 < strongest(image),
                 qPrintable(QStringLiteral("%1 %2").arg(strongest(disabled)).arg(strongest(image))));
    }

    void sectionTitle()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QStyleOptionMenuItem item;
        item.palette = QApplication::palette();
        item.rect = QRect(0, 0, 100, 30);
        item.menuItemType = QStyleOptionMenuItem::Separator;
        item.font = style->font(1);
        const QImage none = renderControl(style, QStyle::CE_MenuItem, item, { 100, 30 });
        QCOMPARE(none, blank({ 100, 30 }));
        item.text = QStringLiteral("Title");
        const QImage title = renderControl(style, QStyle::CE_MenuItem, item, { 100, 30 });
        QVERIFY(title != none);
    }

    void progressGroove()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        CStyleOptionProgressBar bar;
        bar.palette = QApplication::palette();
        bar.rect = QRect(0, 0, 40, 10);
        auto groove = [&](const QStyleOption &option) {
            return renderWith({ 40, 10 }, Qt::transparent, [&](QPainter &p) {
                style->drawControl(QStyle::CE_ProgressBarGroove, &option, &p);
            });
        };
        const QImage drawn = groove(bar);
        QCOMPARE(drawn.pixelColor(0, 0), QColor(49, 49, 49)); // Shadow outline
        QCOMPARE(drawn.pixelColor(20, 5).alpha(), 0);
        bar.drawGroove = false;
        QCOMPARE(groove(bar), blank({ 40, 10 }));
        bar.drawGroove = true;
        bar.rect = QRect(0, 0, 1, 10);
        QCOMPARE(groove(bar), blank({ 40, 10 }));
    }

    void disabledScrollBarArrow()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QStyleOptionSlider bar;
        bar.palette = QApplication::palette();
        bar.rect = QRect(0, 0, 20, 20);
        bar.state = QStyle::State_None; // vertical, disabled
        const QImage image = renderControl(style, QStyle::CE_ScrollBarAddLine, bar, { 20, 20 });
        // Disabled down arrow (125,125,125) under the window colour (27,27,27) at alpha 70.
        const auto veil = [](int under) {
            return (under * (255 - 70) + 27 * 70) / 255;
        };
        const QColor arrow = image.pixelColor(10, 11); // the down arrow's tip row
        QVERIFY2(near(arrow, QColor(veil(125), veil(125), veil(125)), 2),
                 qPrintable(describe(arrow)));
        QVERIFY(near(image.pixelColor(1, 1), QColor(27, 27, 27), 1));
    }
};

PENVIK_GUI_TEST_MAIN(TestControlPainting)
#include "tst_controlpainting.moc"
