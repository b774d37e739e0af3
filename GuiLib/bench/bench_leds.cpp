// LED items, the part of a channel strip this library has: 100 three-way LEDs in an offscreen
// scene taking keyed values and painted as one frame, against 300 bare ellipse items whose
// brushes change alike.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "Graphics/Items/graphicsLed.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <vector>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

constexpr int leds = 100;
constexpr int valuesPerLed = 10;

struct LedScene
{
    QGraphicsScene scene;
    std::vector<CGraphicsLed *> items;
    std::vector<QVariant> keys; // per LED its three way keys
    QImage frame { 1000, 400, QImage::Format_ARGB32_Premultiplied };
    LedScene()
    {
        for (int i = 0; i < leds; ++i) {
            auto *led = new CGraphicsLed(quint64(i + 1));
            scene.addItem(led);
            led->setFunctionKey(
                CDevicePropertyKey(quint16(i + 1), 1, QStringLiteral("Status_Limiter")).toString());
            led->setSpeakerWayCount(quint8(3));
            led->setOrientation(Qt::Horizontal);
            led->setRect(QRectF((i % 10) * 100, (i / 10) * 40, 90, 30));
            led->setWorkMode(WM_Operate);
            items.push_back(led);
            for (int way = 0; way < 3; ++way)
                keys.push_back(CDevicePropertyKey(quint16(i + 1), 1 + way,
                                                  QStringLiteral("Status_Limiter"))
                                   .toString());
        }
    }
    void paint()
    {
        QPainter painter(&frame);
        scene.render(&painter);
    }
};

struct BareScene
{
    QGraphicsScene scene;
    std::vector<QGraphicsEllipseItem *> items;
    QImage frame { 1000, 400, QImage::Format_ARGB32_Premultiplied };
    BareScene()
    {
        for (int i = 0; i < leds * 3; ++i)
            items.push_back(scene.addEllipse((i % 30) * 33, (i / 30) * 40, 30, 30));
    }
    void paint()
    {
        QPainter painter(&frame);
        scene.render(&painter);
    }
};

LedScene &ledScene()
{
    return benchShared<LedScene>();
}

BareScene &bareScene()
{
    return benchShared<BareScene>();
}

} // namespace

BENCH_CASE("LEDs: 1,000 keyed values to 100 three-way LEDs", 50, [](long n) {
    LedScene &s = ledScene();
    for (long r = 0; r < n; ++r)
        for (int v = 0; v < leds * valuesPerLed; ++v)
            s.items[v % leds]->setRemoteValue(double((v + r) & 1),
                                              s.keys[(v % leds) * 3 + (v / leds) % 3], false);
});

BENCH_CASE("bare ellipses: 1,000 brush changes", 50, [](long n) {
    BareScene &s = bareScene();
    for (long r = 0; r < n; ++r)
        for (int v = 0; v < leds * valuesPerLed; ++v)
            s.items[v % (leds * 3)]->setBrush(((v + r) & 1) ? Qt::red : Qt::darkGray);
});

BENCH_CASE("LEDs: paint a frame of 100 three-way LEDs", 20, [](long n) {
    for (long r = 0; r < n; ++r)
        ledScene().paint();
});

BENCH_CASE("bare ellipses: paint a frame of 300 ellipses", 20, [](long n) {
    for (long r = 0; r < n; ++r)
        bareScene().paint();
});
