// Indexed colour palette, font colours and the font table in both colour modes.
#include "CColorPalette.h"
#include "CGetColorPaletteEvent.h"
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"

#include <QCommonStyle>
#include <QFontInfo>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

struct Entry
{
    QRgb fill, on, off;
};
constexpr QRgb B = 0xff000000, W = 0xffffffff;
constexpr QRgb c(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

// Index: night fill / text on / text off, day fill / text on / text off.
const Entry night[23] = {
    { c(250, 160, 0), B, W },   { c(255, 200, 0), B, W },   { c(200, 190, 50), B, W },
    { c(150, 155, 0), B, W },   { c(115, 150, 70), W, W },  { c(140, 180, 90), B, W },
    { c(205, 205, 150), B, W }, { c(155, 205, 205), B, W }, { c(80, 170, 170), W, W },
    { c(50, 155, 205), W, W },  { c(0, 105, 155), W, W },   { c(125, 125, 240), W, W },
    { c(180, 10, 40), W, W },   { c(220, 40, 40), W, W },   { c(210, 110, 110), W, W },
    { c(165, 135, 165), B, W }, { c(0, 0, 0), W, W },       { c(125, 125, 125), W, W },
    { c(191, 191, 191), B, W }, { c(255, 255, 255), B, W }, { c(255, 0, 0), W, W },
    { c(0, 255, 0), B, W },     { c(255, 255, 0), B, W }
};
const Entry day[23] = {
    { c(255, 140, 0), B, B },   { c(255, 200, 0), B, B },   { c(200, 190, 50), B, B },
    { c(150, 155, 0), B, B },   { c(0, 160, 0), W, B },     { c(140, 180, 90), B, B },
    { c(195, 195, 145), B, B }, { c(140, 185, 185), B, B }, { c(0, 185, 200), W, B },
    { c(50, 155, 205), W, B },  { c(0, 105, 155), W, B },   { c(125, 125, 240), W, B },
    { c(180, 10, 40), W, B },   { c(220, 40, 40), W, B },   { c(215, 135, 135), W, B },
    { c(170, 130, 170), B, B }, { c(255, 255, 255), B, B }, { c(204, 204, 240), B, B },
    { c(102, 102, 102), W, B }, { c(0, 0, 0), W, B },       { c(255, 0, 0), W, B },
    { c(0, 220, 0), B, B },     { c(255, 220, 0), B, B }
};
const QRgb nightFont[5] = { W, B, c(160, 160, 164), W, W };
const QRgb dayFont[5] = { B, c(217, 217, 217), c(127, 127, 127), c(204, 204, 204), W };

struct FontRow
{
    int size; // pixels
    int weight;
    QRgb night, day;
};
constexpr QRgb lightN = c(210, 210, 210), lightD = c(25, 25, 25);
constexpr QRgb mainN = c(255, 255, 255), mainD = c(0, 0, 0);
constexpr QRgb dimN = c(180, 180, 180), dimD = c(75, 75, 75);
const FontRow fonts[16] = { { 12, 50, lightN, lightD }, { 12, 50, mainN, mainD },
                            { 18, 50, mainN, mainD },   { 14, 50, mainN, mainD },
                            { 13, 50, mainN, mainD },   { 12, 50, lightN, lightD },
                            { 13, 50, lightN, lightD }, { 12, 50, mainN, mainD },
                            { 14, 50, mainN, mainD },   { 14, 50, dimN, dimD },
                            { 12, 50, dimN, dimD },     { 11, 50, mainN, mainD },
                            { 11, 75, mainN, mainD },   { 14, 50, mainN, mainD },
                            { 10, 50, mainN, mainD },    { 10, 50, dimN, dimD } };

} // namespace

class TestPalettes : public QObject
{
    Q_OBJECT
private slots:
    void colorTables_data() { addColorModeRows(); }
    void colorTables()
    {
        QFETCH(int, mode);
        CQuorvelStyle style(static_cast<CQuorvelStyle::ColorMode>(mode));
        const Entry *expected = mode == CQuorvelStyle::CM_Day ? day : night;
        const CColorPalette *palette = style.colorPalette();
        for (int i = 0; i < 23; ++i) {
            const CIndexColor entry = palette->colorPair(i);
            QCOMPARE(entry.fillColor(), QColor::fromRgba(expected[i].fill));
            QCOMPARE(entry.textColor(true), QColor::fromRgba(expected[i].on));
            QCOMPARE(entry.textColor(false), QColor::fromRgba(expected[i].off));
            QCOMPARE(palette->textColor(i, true), QColor::fromRgba(expected[i].on));
            QCOMPARE(entry.fillColor().alpha(), 255);
        }
        const QRgb *font = mode == CQuorvelStyle::CM_Day ? dayFont : nightFont;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(palette->fontColor(i), QColor::fromRgba(font[i]));
    }

    void defaultsBeforeTheStyleLoads()
    {
        CColorPalette palette;
        QCOMPARE(palette.colorPair(0).fillColor(), QColor(250, 160, 0));
        QCOMPARE(palette.colorPair(16).textColor(true), QColor(Qt::white));
        QCOMPARE(palette.colorPair(19).textColor(true), QColor(Qt::white));
        QCOMPARE(palette.fontColor(2), QColor(160, 160, 164));
        QVERIFY(!CIndexColor().fillColor().isValid());
    }

    void invalidIndices_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("23") << 23;
        QTest::newRow("-1") << -1;
        QTest::newRow("large") << 1000;
    }
    void invalidIndices()
    {
        QFETCH(int, index);
        CQuorvelStyle style;
        CColorPalette *palette = style.colorPalette();
        const CColorPalette before(*palette);
        const QString warning = QStringLiteral("Invalid index into CColorPalette: %1").arg(index);
        MessageCapture capture;
        QVERIFY(!palette->textColor(index, true).isValid());
        const CIndexColor pair = palette->colorPair(index);
        QVERIFY(!pair.fillColor().isValid() && !pair.textColor(true).isValid() &&
                !pair.textColor(false).isValid());
        palette->setTextColor(Qt::red, index, true);
        palette->setColorPair(CIndexColor(Qt::red, Qt::red, Qt::red), index);
        QCOMPARE(capture.texts(), (QStringList { warning, warning, warning, warning }));
        QVERIFY(*palette == before);
    }

    void copiesCompareEntriesOnly()
    {
        CQuorvelStyle style(CQuorvelStyle::CM_Day);
        QObject parent;
        CColorPalette *source = style.colorPalette();
        source->setParent(&parent);
        const CColorPalette copy(*source);
        source->setParent(nullptr);
        QVERIFY(copy == *source);
        QVERIFY(!copy.parent());
        for (int i = 0; i < 5; ++i)
            QVERIFY(!copy.fontColor(i).isValid());

        CColorPalette assigned;
        assigned.setFontColor(0, Qt::red);
        assigned = *source;
        QVERIFY(assigned == *source);
        QCOMPARE(assigned.fontColor(0), QColor(Qt::red)); // font colours stay

        assigned.setTextColor(Qt::blue, 5, false);
        QVERIFY(assigned != *source);
        style.setColorPalette(assigned);
        QCOMPARE(style.colorPalette()->textColor(5, false), QColor(Qt::blue));
        QCOMPARE(style.colorPalette()->fontColor(0), QColor(Qt::black)); // day font colour kept
    }

    void paletteEvent()
    {
        CQuorvelStyle style;
        QCOMPARE(CQuorvelStyle::colorPaletteEvent(), 1001); // registered with the hint 1001

        CGetColorPaletteEvent event;
        QCOMPARE(int(event.type()), CQuorvelStyle::colorPaletteEvent());
        QVERIFY(!event.palette());
        QVERIFY(QCoreApplication::sendEvent(&style, &event));
        QCOMPARE(event.palette(), style.colorPalette());

        CGetColorPaletteEvent other;
        QObject notAPalette;
        other.setPalette(&notAPalette);
        QVERIFY(!other.palette());
        // A plain toolkit style leaves the palette empty (Qt accepts every custom event).
        QCommonStyle plain;
        QCoreApplication::sendEvent(&plain, &other);
        QVERIFY(!other.palette());
        QVERIFY(!CGetColorPaletteEvent::query(&plain));
        QCOMPARE(CGetColorPaletteEvent::query(&style), style.colorPalette());

        // A second style reuses the registered type.
        const int type = CQuorvelStyle::colorPaletteEvent();
        CQuorvelStyle second;
        QCOMPARE(CQuorvelStyle::colorPaletteEvent(), type);
    }

    void nightToDay()
    {
        CQuorvelStyle style(CQuorvelStyle::CM_Night);
        const CColorPalette *palette = style.colorPalette();
        QCOMPARE(palette->colorPair(16).fillColor(), QColor(0, 0, 0));
        QCOMPARE(palette->textColor(16, true), QColor(Qt::white));
        QCOMPARE(palette->colorPair(0).fillColor(), QColor(250, 160, 0));
        style.setColorMode(CQuorvelStyle::CM_Day);
        QCOMPARE(palette->colorPair(16).fillColor(), QColor(255, 255, 255));
        QCOMPARE(palette->textColor(16, true), QColor(Qt::black));
        QCOMPARE(palette->colorPair(0).fillColor(), QColor(255, 140, 0));
        QCOMPARE(style.fontCount(), 16);
        QCOMPARE(style.font(7).color(), QColor(Qt::black));
    }

    void secondStyleSharesTheMode()
    {
        CQuorvelStyle first(CQuorvelStyle::CM_Night);
        CQuorvelStyle second(CQuorvelStyle::CM_Day);
        QCOMPARE(first.colorMode(), CQuorvelStyle::CM_Day);
        // The first style keeps its night palette and fonts.
        QCOMPARE(first.colorPalette()->colorPair(0).fillColor(), QColor(250, 160, 0));
        QCOMPARE(first.font(7).color(), QColor(Qt::white));
    }

    void fontTable_data() { addColorModeRows(); }
    void fontTable()
    {
        QFETCH(int, mode);
        CQuorvelStyle style(static_cast<CQuorvelStyle::ColorMode>(mode));
        QCOMPARE(style.fontCount(), 16);
        for (int i = 0; i < 16; ++i) {
            const CFont font = style.font(i);
            QCOMPARE(font.family(), QStringLiteral("Arial"));
            QVERIFY(!font.italic());
            QCOMPARE(font.pixelSize(), fonts[i].size);
            QCOMPARE(font.weight(), fonts[i].weight);
            QCOMPARE(
                font.color(),
                QColor::fromRgba(mode == CQuorvelStyle::CM_Day ? fonts[i].day : fonts[i].night));
        }
        // The test configuration maps "Arial" to Liberation Sans.
        QCOMPARE(QFontInfo(style.font(7)).family(), QStringLiteral("Liberation Sans"));
    }

    void unknownFontIndices()
    {
        CQuorvelStyle style;
        MessageCapture capture;
        for (int index : { 16, -1 }) {
            const CFont font = style.font(index);
            QVERIFY(!font.color().isValid());
            QCOMPARE(QFont(font), QFont());
        }
        QVERIFY(capture.messages().isEmpty());
    }

    void fontConstructors()
    {
        const CFont font(QStringLiteral("Arial"), 11, 75, true, Qt::red);
        QCOMPARE(font.pointSize(), 11);
        QCOMPARE(font.weight(), 75);
        QVERIFY(font.italic());
        QCOMPARE(font.color(), QColor(Qt::red));
        QVERIFY(!CFont().color().isValid());
    }
};

PENVIK_GUI_TEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
