// The simple text item and the layout text: defaults, background, colours, fonts, geometry,
// the record and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

#include <cmath>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

CQuorvelStyle *style()
{
    return qobject_cast<CQuorvelStyle *>(QApplication::style());
}

// Paints the item for a widget into a recording device: the fills and texts it drew.
void record(CGraphicsSimpleText &item, RecordingPaintDevice &device)
{
    QWidget widget;
    QStyleOptionGraphicsItem option;
    option.exposedRect = item.boundingRect();
    QPainter painter(&device);
    item.paint(&painter, &option, &widget);
}

} // namespace

class TestItemText : public QObject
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
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Text));
        auto *text = dynamic_cast<CGraphicsSimpleText *>(made.get());
        QVERIFY(text);
        QCOMPARE(text->type(), 65547);
        QCOMPARE(text->label(), QStringLiteral("Text"));
        QCOMPARE(text->geometry(), QRectF(0, 0, 100, 20));
        QCOMPARE(text->font().toString(), QFont(style()->font(0)).toString());
        QCOMPARE(text->colorIndex(CControlData::CT_MainColor), 0);
        QCOMPARE(text->textPen().color(), style()->colorPalette()->colorPair(0).fillColor());
        QCOMPARE(text->data(1).toInt(), 4);
        QVERIFY(!text->isTransparent());
        QCOMPARE(text->effectiveSizeHint(Qt::MinimumSize), QSizeF(5, 5));

        RecordingPaintDevice device(QSize(100, 20));
        record(*text, device);
        QCOMPARE(device.textList(), QStringList({ QStringLiteral("Text") }));
        bool filled = false;
        for (const auto &fill : device.fills)
            filled |= fill.rect == QRectF(0, 0, 100, 20) &&
                fill.brush == text->palette().color(QPalette::Window);
        QVERIFY(filled);
    }

    void background()
    {
        CGraphicsSimpleText text(1);
        text.setControlFlag(ControlFlag(0x10));
        QVERIFY(text.isTransparent());
        RecordingPaintDevice device(QSize(100, 20));
        record(text, device);
        QVERIFY(device.fills.isEmpty());
        QCOMPARE(device.textList(), QStringList({ QStringLiteral("Text") }));

        text.removeControlFlag(ControlFlag(0x10));
        device.clear();
        record(text, device);
        QVERIFY(!device.fills.isEmpty());

        text.setBackgroundMode(Qt::TransparentMode);
        const ControlFlags once = text.controlFlags();
        QVERIFY(once & ControlFlags(0x10));
        text.setBackgroundMode(Qt::TransparentMode);
        QCOMPARE(text.controlFlags(), once);
        text.setBackgroundMode(Qt::OpaqueMode);
        QVERIFY(!text.isTransparent());
    }

    void coloursAndFonts()
    {
        CGraphicsSimpleText text(1);
        text.setColorIndex(CControlData::CT_MainColor, 5);
        QCOMPARE(text.textPen().color(), style()->colorPalette()->colorPair(5).fillColor());
        MessageCapture capture;
        text.setColorIndex(CControlData::CT_MainColor, 23);
        QVERIFY(!text.textPen().color().isValid());
        QVERIFY(capture.texts().isEmpty());
        text.setColorIndex(CControlData::CT_LabelFont, 5);
        QCOMPARE(text.font().toString(), QFont(style()->font(5)).toString());
        // The label colour counts only for captions (role 1).
        const QColor before = text.textPen().color();
        text.setColorIndex(CControlData::CT_LabelColor, 3);
        QCOMPARE(text.textPen().color(), before);
        // Remote values change nothing that is shown.
        text.setRemoteValue(QStringLiteral("other"), QVariant(), false);
        QCOMPARE(text.label(), QStringLiteral("Text"));
    }

    void geometry()
    {
        CGraphicsSimpleText text(3);
        QSignalSpy spy(&text, &CControlDataWidget::rectChanged);
        text.setRect(QRectF(10.4, 20.6, 99.5, 20.2));
        QCOMPARE(text.geometry(), QRectF(10, 21, 100, 20));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toRectF(), QRectF(10, 21, 100, 20));
        text.setRect(QRectF(10, 21, 100, 20));
        QCOMPARE(spy.count(), 1);
        text.setRect(QRectF(-2.5, 2.5, 50, 10));
        QCOMPARE(text.geometry(), QRectF(-2, 3, 50, 10));
        text.setPos(QPointF(7, 8));
        QCOMPARE(text.geometry(), QRectF(7, 8, 50, 10));
    }

    void recordRoundTrip()
    {
        CGraphicsSimpleText source(4, QStringLiteral("Main hall"));
        source.setColorIndex(CControlData::CT_LabelFont, 3);
        source.setRect(QRectF(12, 14, 150, 30));
        const QByteArray bytes = itemBytes(source);
        QVERIFY(!bytes.contains((Bytes() << QStringLiteral("CControlDataWidget")).bytes()));
        Bytes tail;
        tail << QStringLiteral("CGraphicsSimpleText") << qint32(1)
             << QStringLiteral("Main hall") << source.font() << QRectF(12, 14, 150, 30);
        QVERIFY(bytes.endsWith(tail.bytes()));

        CGraphicsSimpleText fresh(1);
        QVERIFY(readItemBytes(fresh, bytes));
        QCOMPARE(fresh.label(), QStringLiteral("Main hall"));
        QCOMPARE(fresh.font(), source.font());
        QCOMPARE(fresh.geometry(), QRectF(12, 14, 150, 30));

        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Text, &source));
        auto *copied = dynamic_cast<CGraphicsSimpleText *>(copy.get());
        QVERIFY(copied);
        QCOMPARE(copied->label(), QStringLiteral("Main hall"));
        QCOMPARE(copied->geometry(), QRectF(12, 14, 150, 30));

        // Another section is skipped after its type id.
        QByteArray other = bytes;
        other.chop(tail.bytes().size());
        other += (Bytes() << QStringLiteral("CSomethingElse") << qint32(1)).bytes();
        CGraphicsSimpleText kept(1);
        QVERIFY(readItemBytes(kept, other));
        QCOMPARE(kept.label(), QStringLiteral("Text"));
    }

    void hostileBytes()
    {
        CGraphicsSimpleText source(4, QStringLiteral("Main hall"));
        source.setRect(QRectF(12, 14, 150, 30));
        const QByteArray good = itemBytes(source);
        QList<HostileCase> cases = hostileCases(good);
        QFont huge = source.font();
        huge.setPointSizeF(1e9);
        Bytes tail;
        tail << QStringLiteral("CGraphicsSimpleText") << qint32(1) << QStringLiteral("x") << huge
             << QRectF(0, 0, 10, 10);
        QByteArray hugeFont = good.left(good.indexOf((Bytes() << QStringLiteral("CGraphicsSimpleText")).bytes()));
        cases.append({ QStringLiteral("huge font"), hugeFont + tail.bytes() });
        MessageCapture quiet;
        for (const HostileCase &c : cases) {
            CGraphicsSimpleText fresh(1);
            if (!readItemBytes(fresh, c.bytes)) {
                QVERIFY2(fresh.label() == QStringLiteral("Text"), qPrintable(c.name));
                QVERIFY2(fresh.font().pointSizeF() <= 1000, qPrintable(c.name));
            }
        }
        CGraphicsSimpleText fresh(1);
        QVERIFY(!readItemBytes(fresh, cases.last().bytes));
    }

    void layoutItem()
    {
        CGraphicsSimpleTextLayoutItem item(QStringLiteral("Gain"));
        // The text's size rounded up to whole pixels.
        const QSizeF text =
            QFontMetricsF(item.font()).size(Qt::TextSingleLine, QStringLiteral("Gain"));
        const QSizeF expected(std::ceil(text.width()), std::ceil(text.height()));
        for (Qt::SizeHint which : { Qt::MinimumSize, Qt::PreferredSize, Qt::MaximumSize })
            QCOMPARE(item.effectiveSizeHint(which), expected);
        QCOMPARE(item.boundingRect(), QRectF(QPointF(), expected));
        item.setGeometry(QRectF(5, 6, 500, 500));
        QCOMPARE(item.pos(), QPointF(5, 6));
        QCOMPARE(item.boundingRect().size(), expected);
    }

    void screenshot_data() { addScreenshotRows({ "filled", "transparent" }); }
    void screenshot()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        QGraphicsScene scene;
        auto *text = new CGraphicsSimpleText(1, QStringLiteral("Front of house"));
        text->setRect(QRectF(10, 10, 120, 20));
        if (widget == QLatin1String("transparent"))
            text->setBackgroundMode(Qt::TransparentMode);
        scene.addItem(text);
        scene.setBackgroundBrush(QColor(40, 90, 60));
        const QImage image = grabSceneView(&scene, QRectF(0, 0, 140, 40));
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_simpletext_") + widget +
                                  QLatin1Char('_') + colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemText)
#include "tst_itemtext.moc"
