// Value items in an offscreen scene: 100 meter items and 50 three-way display items taking
// device values (the display rebuilds all its way texts per value) and the scene rendered as
// frames, against the same number of bare QProgressBar and QLabel proxies updated directly.
// At 10 values a second per item, the cost of a second is 1,500 values plus the frames drawn.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsMeter.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

#include <memory>
#include <vector>

using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

const int meterCount = 100;
const int displayCount = 50;
const int displayWays = 3;
const QSize frameSize(1200, 800);

QString channelKey(int item, int way)
{
    return CDevicePropertyKey(1, item * displayWays + way, QStringLiteral("Level")).toString();
}

// The value items, placed in a grid of the scene, in operate mode.
struct ItemScene
{
    ItemScene()
    {
        for (int i = 0; i < meterCount; ++i) {
            auto *meter = new CGraphicsMeter(quint64(i + 1));
            scene.addItem(meter);
            meter->setLimits(-60, 0, QVariant(), QString());
            meter->setRect(QRectF((i % 25) * 44, (i / 25) * 110, 40, 100));
            meter->setWorkMode(WM_Operate);
            meters.push_back(meter);
        }
        for (int i = 0; i < displayCount; ++i) {
            auto *display = new CGraphicsDisplay(quint64(1000 + i));
            scene.addItem(display);
            display->setSpeakerWayCount(quint8(displayWays));
            display->setFunctionKey(channelKey(i, 1));
            display->setDecimals(1);
            display->setSuffix(QStringLiteral("dB"));
            display->setRect(QRectF((i % 10) * 110, 450 + (i / 10) * 64, 100, 60));
            display->setWorkMode(WM_Operate);
            displays.push_back(display);
        }
    }
    // Value number n goes to the next item in turn; a display takes it on its next way.
    void send(long n)
    {
        const double value = -double(n % 600) / 10;
        const long slot = n % (meterCount + displayCount);
        if (slot < meterCount) {
            meters[size_t(slot)]->setRemoteValue(value, QVariant(), false);
        } else {
            const int item = int(slot - meterCount);
            const int way = int((n / (meterCount + displayCount)) % displayWays) + 1;
            displays[size_t(item)]->setRemoteValue(value, channelKey(item, way), false);
        }
    }
    QGraphicsScene scene;
    std::vector<CGraphicsMeter *> meters;
    std::vector<CGraphicsDisplay *> displays;
};

// The same number of bare widgets in proxies, set directly.
struct BareScene
{
    BareScene()
    {
        for (int i = 0; i < meterCount; ++i) {
            auto *bar = new QProgressBar;
            bar->setOrientation(Qt::Vertical);
            bar->setRange(-600, 0);
            bar->setTextVisible(false);
            QGraphicsProxyWidget *proxy = scene.addWidget(bar);
            proxy->setGeometry(QRectF((i % 25) * 44, (i / 25) * 110, 40, 100));
            bars.push_back(bar);
        }
        for (int i = 0; i < displayCount * displayWays; ++i) {
            auto *label = new QLabel;
            label->setFrameShape(QFrame::Box);
            QGraphicsProxyWidget *proxy = scene.addWidget(label);
            proxy->setGeometry(QRectF((i % 30) * 36, 450 + (i / 30) * 22, 34, 20));
            labels.push_back(label);
        }
    }
    void send(long n)
    {
        const double value = -double(n % 600) / 10;
        const long slot = n % (meterCount + displayCount);
        if (slot < meterCount) {
            bars[size_t(slot)]->setValue(int(value * 10));
        } else {
            const int way = int((n / (meterCount + displayCount)) % displayWays);
            labels[size_t((slot - meterCount) * displayWays + way)]->setText(
                    QStringLiteral("%1 dB").arg(value, 0, 'f', 1));
        }
    }
    QGraphicsScene scene;
    std::vector<QProgressBar *> bars;
    std::vector<QLabel *> labels;
};

void renderFrames(QGraphicsScene &scene, long n)
{
    QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
    for (long i = 0; i < n; ++i) {
        frame.fill(Qt::black);
        QPainter painter(&frame);
        scene.render(&painter, QRectF(QPointF(), frameSize), QRectF(QPointF(), frameSize));
        benchKeep(frame);
    }
}

ItemScene &items()
{
    return benchShared<ItemScene>();
}

BareScene &bare()
{
    return benchShared<BareScene>();
}

} // namespace

BENCH_CASE("value items: one device value (meters, displays)", 20000, [](long n) {
    for (long i = 0; i < n; ++i)
        items().send(i);
});

BENCH_CASE("bare proxies: one value (progress bars, labels)", 20000, [](long n) {
    for (long i = 0; i < n; ++i)
        bare().send(i);
});

BENCH_CASE("value items: render one frame of 150 items", 20, [](long n) {
    renderFrames(items().scene, n);
});

BENCH_CASE("bare proxies: render one frame of 250 widgets", 20, [](long n) {
    renderFrames(bare().scene, n);
});
