// The line, logo and picture items: defaults, geometry, trackers, colour modes, their records
// and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsLine.h"
#include "Graphics/Items/graphicsLogo.h"
#include "Graphics/Items/graphicsPicture.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

QPixmap filled(int w, int h, const QColor &color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

CPictureData pictureOf(const QPixmap &pixmap, quint64 id = 0, const QString &name = QString())
{
    CPictureData data;
    data.setPixmap(pixmap);
    data.setId(id);
    data.setName(name);
    return data;
}

QImage imageOf(const QString &path)
{
    return QImage(CQuorvelStyle::resourcePath(path)).convertToFormat(QImage::Format_ARGB32);
}

// What an item paints into an image, selected or not.
template<typename Item> QImage painted(Item &item, bool selected)
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.rect = item.boundingRect().toAlignedRect();
    option.exposedRect = item.boundingRect();
    if (selected)
        option.state |= QStyle::State_Selected;
    item.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

QByteArray base(RemoteControlType type, quint64 id)
{
    ControlDataFields fields;
    fields.type = type;
    fields.uniqueId = qint64(id);
    Bytes bytes;
    bytes << fields;
    return bytes.bytes();
}

constexpr qint32 marker = 0x1234;

// Counts an item's drag requests and leaves them unanswered.
class DragCounter : public QObject
{
    Q_OBJECT
public:
    int requests = 0;
public Q_SLOTS:
    void onDrag(const QPointF &, Qt::DropAction *) { ++requests; }
};

} // namespace

class TestItemDecorations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    // The rules the plain items share: the drag start and the tracker of the kind's row.
    void plainItems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("lineTracker");
        QTest::addColumn<int>("handles");
        QTest::addColumn<int>("directions");
        QTest::newRow("LED") << int(RCT_Led) << QPointF(10, 10) << false << 85 << 15;
        QTest::newRow("line") << int(RCT_Line) << QPointF(50, 1) << true << 136 << 15;
        QTest::newRow("logo") << int(RCT_Logo) << QPointF(40, 40) << false << 85 << 0;
        QTest::newRow("picture") << int(RCT_Picture) << QPointF(8, 7) << false << 85 << 0;
    }
    void plainItems()
    {
        QFETCH(int, type);
        QFETCH(QPointF, press);
        QFETCH(bool, lineTracker);
        QFETCH(int, handles);
        QFETCH(int, directions);
        ItemScene scene;
        CControlData *item = CControlData::createItem(RemoteControlType(type));
        QGraphicsItem *graphics = item->graphicsItem();
        scene.addItem(graphics);
        scene.setWorkMode(WM_Edit);
        item->setExternalDragEnabled(true);
        DragCounter counter;
        QVERIFY(QObject::connect(dynamic_cast<QObject *>(item),
                                 SIGNAL(dragRequest(QPointF, Qt::DropAction *)), &counter,
                                 SLOT(onDrag(QPointF, Qt::DropAction *))));
        sendSceneMouse(&scene, QEvent::MouseButtonPress, press, Qt::LeftButton);
        QCOMPARE(item->pressPos(), press);
        sendSceneMouse(&scene, QEvent::MouseMove, press + QPointF(4, 0), Qt::LeftButton);
        QCOMPARE(counter.requests, 0);
        sendSceneMouse(&scene, QEvent::MouseMove, press + QPointF(12, 0), Qt::LeftButton);
        QCOMPARE(counter.requests, 1);
        QCOMPARE(item->pressPos(), QPointF()); // unanswered: the press point is dropped
        sendSceneMouse(&scene, QEvent::MouseButtonRelease, press + QPointF(12, 0), Qt::NoButton);

        item->setItemSelected(true);
        AGraphicsSelectionTracker *tracker = item->selectionTracker();
        QVERIFY(tracker);
        QCOMPARE(bool(dynamic_cast<CGraphicsSelectionTrackerLine *>(tracker)), lineTracker);
        QCOMPARE(int(tracker->wantedHandles()), handles);
        QCOMPARE(int(tracker->movingDirections()), directions);
    }

    // Line.

    void lineDefaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Line));
        auto *line = dynamic_cast<CGraphicsLine *>(made.get());
        QVERIFY(line);
        QCOMPARE(line->type(), 65549);
        QCOMPARE(line->line(), QLineF(0, 0, 100, 0));
        QCOMPARE(line->pos(), QPointF(0, 0));
        QCOMPARE(line->pen().widthF(), 1.0);
        const auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
        QCOMPARE(line->pen().color(),
                 style->colorPalette()->colorPair(line->colorIndex(CControlData::CT_MainColor))
                     .fillColor());
        QCOMPARE(line->data(1).toInt(), 4);
        QCOMPARE(line->limitMinimum(QString()), QVariant(1.0));
        QCOMPARE(line->limitMaximum(QString()), QVariant(10.0));
    }

    void lineGeometry()
    {
        ItemScene scene;
        auto *line = new CGraphicsLine(1);
        scene.addItem(line);
        QSignalSpy told(line, &CGraphicsLine::rectChanged);
        line->setRect(QRectF(10, 20, -30, 0));
        QCOMPARE(line->pos(), QPointF(10, 20));
        QCOMPARE(line->line(), QLineF(0, 0, -30, 0));
        QCOMPARE(line->rectangle(), QRectF(-20, 20, 30, 0));
        QCOMPARE(told.count(), 1);
        line->setRect(QRectF(10, 20, -30, 0));
        QCOMPARE(told.count(), 1);
        // A move re-applies the geometry with the same vector.
        line->QGraphicsLineItem::setPos(50, 60);
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.last().at(1).toRectF(), QRectF(50, 60, -30, 0));
        QCOMPARE(line->line(), QLineF(0, 0, -30, 0));
    }

    void lineTrackerHasTwoHandles()
    {
        ItemScene scene;
        auto *line = new CGraphicsLine(1);
        scene.addItem(line);
        scene.setWorkMode(WM_Edit);
        line->setItemSelected(true);
        auto *tracker = dynamic_cast<CGraphicsSelectionTrackerLine *>(line->selectionTracker());
        QVERIFY(tracker);
        QCOMPARE(int(tracker->wantedHandles()), 136);
        QVERIFY(tracker->handle(TH_Left));
        QVERIFY(tracker->handle(TH_Right));
        QVERIFY(!tracker->handle(TH_TopLeft));
    }

    void noSelectionOutline()
    {
        CGraphicsLine line(1);
        line.setRect(QRectF(10, 50, 80, 0));
        QCOMPARE(painted(line, true), painted(line, false));
        CGraphicsLogo logo(2);
        QCOMPARE(painted(logo, true), painted(logo, false));
    }

    void lineRecords()
    {
        CGraphicsLine line(4);
        line.setRect(QRectF(5, 6, 40, 30));
        line.setPen(QPen(Qt::red, 3, Qt::DashLine));
        CGraphicsLine back(4);
        QVERIFY(readItemBytes(back, itemBytes(line)));
        QCOMPARE(back.pos(), QPointF(5, 6));
        QCOMPARE(back.line(), QLineF(0, 0, 40, 30));
        QCOMPARE(back.pen(), line.pen());

        Bytes v2;
        v2 << QStringLiteral("CGraphicsLine") << qint32(2) << QLineF(0, 0, 7, 8) << QPointF(1, 2);
        CGraphicsLine old(4);
        old.setPen(QPen(Qt::green, 2, Qt::DotLine));
        QVERIFY(readItemBytes(old, base(RCT_Line, 4) + v2.bytes()));
        QCOMPARE(old.line(), QLineF(0, 0, 7, 8));
        QCOMPARE(old.pos(), QPointF(1, 2));
        // The pen stays (its colour follows the main colour the base record restores).
        QCOMPARE(old.pen().widthF(), 2.0);
        QCOMPARE(old.pen().style(), Qt::DotLine);
    }

    // Logo.

    void logo()
    {
        for (auto mode : { CQuorvelStyle::CM_Night, CQuorvelStyle::CM_Day }) {
            installStyle(mode);
            std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Logo));
            auto *logo = dynamic_cast<CGraphicsLogo *>(made.get());
            QVERIFY(logo);
            QCOMPARE(logo->type(), 65551);
            QCOMPARE(logo->sizeHint(Qt::PreferredSize), QSizeF(100, 100));
            QCOMPARE(logo->sizeHint(Qt::MaximumSize), QSizeF(100, 100));
            QCOMPARE(logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     imageOf(QString::fromLatin1(CGraphicsLogo::imagePath)));
            QVERIFY(logo->logoRect().isNull());
            QCOMPARE(int(logo->trackerMovingDirections(TH_TopLeft)), 0);
            QCOMPARE(int(logo->trackerHandles()), 85);
        }
        installStyle(CQuorvelStyle::CM_Night);
    }

    void logoGeometry()
    {
        ItemScene scene;
        auto *logo = new CGraphicsLogo(1);
        scene.addItem(logo);
        QSignalSpy told(logo, &CGraphicsLogo::rectChanged);
        logo->setRect(QRectF(0, 0, 50, 50)); // size only
        QVERIFY(logo->logoRect().isNull());
        QCOMPARE(logo->pos(), QPointF());
        logo->setRect(QRectF(5, 6, 50, 50));
        QCOMPARE(logo->logoRect(), QRectF(5, 6, 50, 50));
        QCOMPARE(logo->pos(), QPointF(5, 6));
        QCOMPARE(logo->pixmap().size(), QSize(94, 94));
        QCOMPARE(told.count(), 2);

        MessageCapture log;
        QCOMPARE(logo->sizeHint(Qt::MinimumDescent, QSizeF(7, 8)), QSizeF(7, 8));
        QCOMPARE(log.texts(), QStringList(QStringLiteral(
            "CGraphicsLogo::sizeHint(): Don't know how to handle the value of 'which' 3")));

        std::unique_ptr<CGraphicsLogo> copy(CGraphicsLogo::createItem(logo));
        QVERIFY(copy->pixmap().isNull());
        copy->updateStyleSettings();
        QCOMPARE(copy->pixmap().size(), QSize(94, 94));
        QCOMPARE(copy->pos(), QPointF(5, 6));
    }

    void logoRecords()
    {
        CGraphicsLogo logo(3);
        logo.setRect(QRectF(8, 9, 94, 94));
        CGraphicsLogo back(3);
        QVERIFY(readItemBytes(back, itemBytes(logo)));
        QCOMPARE(back.logoRect(), QRectF(8, 9, 94, 94));

        Bytes v1;
        v1 << QStringLiteral("CGraphicsLogo") << qint32(1) << qint32(77) << marker;
        const QByteArray bytes = base(RCT_Logo, 3) + v1.bytes();
        QDataStream in(bytes);
        CGraphicsLogo old(3);
        old.serializeBinary(in, true);
        qint32 next = 0;
        in >> next;
        QCOMPARE(next, marker);
        QVERIFY(old.logoRect().isNull());
    }

    // Picture.

    void pictureDefaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Picture));
        auto *picture = dynamic_cast<CGraphicsPicture *>(made.get());
        QVERIFY(picture);
        QCOMPARE(picture->type(), 65550);
        QCOMPARE(picture->pictureRect(), QRectF(0, 0, 16, 14));
        QCOMPARE(picture->pos(), QPointF());
        QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 imageOf(QString::fromLatin1(CGraphicsPicture::defaultPath)));
        QCOMPARE(picture->dayModeId(), 0ull);
        QCOMPARE(picture->nightModeId(), 0ull);
        QCOMPARE(int(picture->trackerHandles()), 85);
        QCOMPARE(int(picture->trackerMovingDirections(TH_TopLeft)), 0);
        MessageCapture log;
        QCOMPARE(picture->sizeHint(Qt::MinimumDescent), QSizeF(-1, -1));
        QCOMPARE(log.texts(), QStringList(QStringLiteral(
            "CGraphicsPicture::sizeHint(): Don't know how to handle the value of 'which'")));
    }

    void pictureFollowsColourMode()
    {
        installStyle(CQuorvelStyle::CM_Day);
        CGraphicsPicture picture(1);
        QCOMPARE(picture.pictureMode(), CGraphicsPicture::PM_Day);
        picture.setPicture(pictureOf(filled(30, 20, Qt::blue), 11), CGraphicsPicture::PM_Day);
        picture.setPicture(pictureOf(filled(20, 10, Qt::red), 12), CGraphicsPicture::PM_Night);
        QCOMPARE(picture.pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(picture.dayModeId(), 11ull);
        QCOMPARE(picture.nightModeId(), 12ull);
        installStyle(CQuorvelStyle::CM_Night);
        picture.updateStyleSettings();
        QCOMPARE(picture.pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(picture.pictureRect(), QRectF(0, 0, 20, 10));
    }

    void pictureSizeAndScale()
    {
        CGraphicsPicture picture(1);
        picture.setPicture(pictureOf(filled(200, 100, Qt::green), 5, "wide"),
                           CGraphicsPicture::PM_Night);
        QCOMPARE(picture.pictureRect(), QRectF(0, 0, 200, 100));
        picture.setRect(QRectF(0, 0, 100, 100)); // unscaled: the picture's own size stays
        QCOMPARE(picture.pixmap().size(), QSize(200, 100));
        picture.setControlFlags(picture.controlFlags() | ControlFlags(CGraphicsPicture::ScaleFlag));
        QCOMPARE(int(picture.trackerMovingDirections(TH_TopLeft)), int(TMD_KeepAspectRatio));
        picture.setRect(QRectF(0, 0, 100, 100));
        QCOMPARE(picture.pixmap().size(), QSize(100, 50));
        QCOMPARE(picture.pictureRect(), QRectF(0, 0, 100, 50));

        // A null pixmap keeps the shown one; id and name change.
        picture.setPicture(pictureOf(QPixmap(), 6, "none"), CGraphicsPicture::PM_Night);
        QCOMPARE(picture.picture(CGraphicsPicture::PM_Night).size(), QSize(200, 100));
        QCOMPARE(picture.pictureData(CGraphicsPicture::PM_Night).aspectRatio(), 2.0);
        QCOMPARE(picture.nightModeId(), 6ull);
        QCOMPARE(picture.pictureData(CGraphicsPicture::PM_Night).name(), QStringLiteral("none"));
        QVERIFY(!picture.pixmap().isNull());
    }

    void pictureMoveKeepsScaledSize()
    {
        ItemScene scene;
        auto *picture = new CGraphicsPicture(1);
        scene.addItem(picture);
        picture->setPicture(pictureOf(filled(200, 100, Qt::green)), CGraphicsPicture::PM_Night);
        picture->setControlFlags(picture->controlFlags() |
                                 ControlFlags(CGraphicsPicture::ScaleFlag));
        picture->setRect(QRectF(0, 0, 100, 100));
        picture->QGraphicsPixmapItem::setPos(10, 10);
        picture->QGraphicsPixmapItem::setPos(20, 10);
        QCOMPARE(picture->pictureRect(), QRectF(20, 10, 100, 50));
    }

    void pictureRecords()
    {
        CGraphicsPicture picture(2);
        picture.setPicture(pictureOf(filled(30, 20, Qt::blue), 21, "day"), CGraphicsPicture::PM_Day);
        picture.setRect(QRectF(4, 5, 16, 14));
        CGraphicsPicture back(2);
        back.setPicture(pictureOf(filled(8, 8, Qt::red), 22), CGraphicsPicture::PM_Night);
        QVERIFY(readItemBytes(back, itemBytes(picture)));
        QCOMPARE(back.picture(CGraphicsPicture::PM_Day).toImage().pixelColor(0, 0),
                 QColor(Qt::blue));
        QCOMPARE(back.dayModeId(), 21ull);
        QCOMPARE(back.pictureData(CGraphicsPicture::PM_Day).name(), QStringLiteral("day"));
        // No night picture in the record: the one the item had stays.
        QCOMPARE(back.picture(CGraphicsPicture::PM_Night).size(), QSize(8, 8));
        QCOMPARE(back.nightModeId(), 0ull);
        QCOMPARE(back.pos(), QPointF(4, 5));

        Bytes v1;
        v1 << QStringLiteral("CGraphicsPicture") << qint32(1) << qint32(1)
           << filled(30, 20, Qt::blue) << qint32(0) << 9.5 << qint32(1) << QRectF(3, 4, 30, 20)
           << marker;
        const QByteArray bytes = base(RCT_Picture, 2) + v1.bytes();
        QDataStream in(bytes);
        CGraphicsPicture old(2);
        old.serializeBinary(in, true);
        qint32 next = 0;
        in >> next;
        QCOMPARE(next, marker);
        QCOMPARE(old.pictureMode(), CGraphicsPicture::PM_Day);
        QCOMPARE(old.pos(), QPointF(3, 4));
        QCOMPARE(old.pixmap().size(), QSize(30, 20));

        Bytes badMode;
        badMode << QStringLiteral("CGraphicsPicture") << qint32(3) << qint32(0) << qint32(0)
                << qint32(2) << QRectF(3, 4, 30, 20);
        CGraphicsPicture refused(2);
        QVERIFY(!readItemBytes(refused, base(RCT_Picture, 2) + badMode.bytes()));
        QCOMPARE(refused.pictureMode(), CGraphicsPicture::PM_Night);
    }

    void screenshot_data() { addScreenshotRows({ "line", "logo", "picture" }); }
    void screenshot()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        if (widget == QLatin1String("line")) {
            auto *line = new CGraphicsLine(1);
            line->setPen(QPen(line->pen().color(), 3));
            line->setRect(QRectF(10, 60, 100, -40));
            scene.addItem(line);
        } else if (widget == QLatin1String("logo")) {
            auto *logo = new CGraphicsLogo(1);
            logo->setRect(QRectF(13, 3, 94, 94));
            scene.addItem(logo);
        } else {
            auto *picture = new CGraphicsPicture(1);
            picture->setRect(QRectF(52, 43, 16, 14));
            scene.addItem(picture);
        }
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(0, 0, 120, 100), background);
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_") + widget + QLatin1Char('_') +
                                  colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemDecorations)
#include "tst_itemdecorations.moc"
