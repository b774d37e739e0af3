// Channel strips: 100 shown strips in an offscreen scene taking 10 keyed values each (one
// second of device updates) and painted as one frame, against 100 plain rectangles with two
// simple texts each, updated and painted alike.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "Graphics/Items/graphicsChannel.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>

#include <vector>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace {

constexpr int strips = 100;
constexpr int valuesPerStrip = 10;

struct StripScene
{
    QGraphicsScene scene;
    std::vector<CGraphicsChannel *> items;
    std::vector<QVariant> keys; // per strip valuesPerStrip keys it listens to
    QImage frame { 1720, 980, QImage::Format_ARGB32_Premultiplied };
    StripScene()
    {
        for (int i = 0; i < strips; ++i) {
            auto *strip = new CGraphicsChannel(quint64(i + 1));
            scene.addItem(strip);
            strip->setPos(QPointF((i % 10) * 172, (i / 10) * 98));
            items.push_back(strip);
        }
        QCoreApplication::processEvents(); // polish: the sub-items
        for (int i = 0; i < strips; ++i) {
            CGraphicsChannel *strip = items[size_t(i)];
            strip->setFunctionKey(CDeviceChannelKey(quint16(i + 1), 1).toString());
            strip->setWorkMode(WM_Operate);
            const QStringList listened = strip->functionKeys();
            for (int v = 0; v < valuesPerStrip; ++v)
                keys.push_back(listened.value(v % listened.size()));
        }
    }
    void paint()
    {
        QPainter painter(&frame);
        scene.render(&painter);
    }
};

struct PlainScene
{
    QGraphicsScene scene;
    std::vector<QGraphicsSimpleTextItem *> texts; // two per rectangle
    QImage frame { 1720, 980, QImage::Format_ARGB32_Premultiplied };
    PlainScene()
    {
        for (int i = 0; i < strips; ++i) {
            auto *rect = scene.addRect((i % 10) * 172, (i / 10) * 98, 170, 96);
            rect->setBrush(Qt::darkGray);
            for (int t = 0; t < 2; ++t) {
                auto *text = new QGraphicsSimpleTextItem(QStringLiteral("Top12 (A)"), rect);
                text->setPos(rect->rect().topLeft() + QPointF(5, 4 + t * 40));
                texts.push_back(text);
            }
        }
    }
    void paint()
    {
        QPainter painter(&frame);
        scene.render(&painter);
    }
};

StripScene &stripScene()
{
    return benchShared<StripScene>();
}

PlainScene &plainScene()
{
    return benchShared<PlainScene>();
}

} // namespace

BENCH_CASE("channel strips: 1,000 keyed values to 100 strips", 20, [](long n) {
    StripScene &s = stripScene();
    for (long r = 0; r < n; ++r)
        for (int v = 0; v < strips * valuesPerStrip; ++v)
            s.items[size_t(v / valuesPerStrip)]->setRemoteValue(double((v + r) % 7),
                                                                s.keys[size_t(v)], false);
});

BENCH_CASE("plain rectangles: 1,000 text changes", 20, [](long n) {
    PlainScene &s = plainScene();
    for (long r = 0; r < n; ++r)
        for (int v = 0; v < strips * valuesPerStrip; ++v)
            s.texts[size_t((v / valuesPerStrip) * 2 + v % 2)]->setText(
                QString::number((v + r) % 7));
});

BENCH_CASE("channel strips: paint a frame of 100 strips", 10, [](long n) {
    for (long r = 0; r < n; ++r)
        stripScene().paint();
});

BENCH_CASE("plain rectangles: paint a frame of 100 rectangles with two texts", 10, [](long n) {
    for (long r = 0; r < n; ++r)
        plainScene().paint();
});
