// Painting throughput of the application style against the Fusion style's push button.
#include "BenchRunner.h"
#include "BenchShared.h"
#include "CDrawButtonData.h"
#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>

#include <memory>

using namespace quorvel::Gui;

namespace {

const QRect buttonRect(0, 0, 120, 30);

struct NightStyle
{
    NightStyle()
    {
        QPalette p;
        style.initPalette(p, true);
    }
    CQuorvelStyle style{ CQuorvelStyle::CM_Night };
};

CQuorvelStyle &style()
{
    return benchShared<NightStyle>().style;
}

CStyleOptionButton buttonOption(const QPalette &palette)
{
    CStyleOptionButton option;
    option.palette = palette;
    option.rect = buttonRect;
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.text = QStringLiteral("Push button");
    option.fontMetrics = QFontMetrics(style().font(1));
    return option;
}

QPalette nightPalette()
{
    QPalette palette;
    CQuorvelStyle::InitQPalette(palette, true);
    return palette;
}

// Runs paint iterations times on one painter over a button-sized image.
void paintLoop(long iterations, const std::function<void(QPainter &)> &paint)
{
    QImage image(buttonRect.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(style().font(1));
    for (long i = 0; i < iterations; ++i)
        paint(painter);
    benchKeep(image.pixel(5, 5));
}

} // namespace

BENCH_CASE("drawButton", 20000, [](long n) {
    const QPalette palette = nightPalette();
    paintLoop(n, [&](QPainter &p) {
        CDrawButtonData data(&p, style().colorPalette());
        data.rect = buttonRect;
        data.palette = palette;
        style().drawButton(data);
    });
});

BENCH_CASE("CE_PushButton (application style)", 10000, [](long n) {
    const CStyleOptionButton option = buttonOption(nightPalette());
    paintLoop(n, [&](QPainter &p) { style().drawControl(QStyle::CE_PushButton, &option, &p); });
});

BENCH_CASE("CE_PushButton (Fusion)", 10000, [](long n) {
    static const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionButton option = buttonOption(fusion->standardPalette());
    option.palette = fusion->standardPalette();
    paintLoop(n, [&](QPainter &p) { fusion->drawControl(QStyle::CE_PushButton, &option, &p); });
});

BENCH_CASE("drawItemText 20 characters", 20000, [](long n) {
    const QPalette palette = nightPalette();
    style().setUseOutline(false);
    paintLoop(n, [&](QPainter &p) {
        style().drawItemText(&p, buttonRect, Qt::AlignCenter, palette, true,
                             QStringLiteral("Channel 12 gain (dB)"), QPalette::ButtonText);
    });
});

BENCH_CASE("drawItemText 20 characters, outline", 5000, [](long n) {
    const QPalette palette = nightPalette();
    style().setUseOutline(true);
    paintLoop(n, [&](QPainter &p) {
        style().drawItemText(&p, buttonRect, Qt::AlignCenter, palette, true,
                             QStringLiteral("Channel 12 gain (dB)"), QPalette::ButtonText);
    });
    style().setUseOutline(false);
});
