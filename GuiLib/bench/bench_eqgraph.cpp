// EQ response of a full curve against a floor of bare log10 calls, and frames of a large editor.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "Graphics/CGraphicsEqGraphEditor.h"
#include "Graphics/EqResponse.h"

#include "dataTypes/CEqCurve.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>
#include <memory>

using namespace quorvel::Gui::Graphics;
using namespace quorvel::CoreLib::DataTypes;

namespace {

void renderOnce(QGraphicsScene &scene, const QRectF &rect, QImage &image)
{
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), rect.size()), rect);
}

// A graph with exactly columns frequency columns, built once per size.
struct Grid
{
    QGraphicsScene scene;
    CGraphicsEqGraph *graph = nullptr;
};

const CGraphicsEqGraph *graphWithColumns(int columns)
{
    auto &grids = benchShared<std::map<int, std::unique_ptr<Grid>>>();
    std::unique_ptr<Grid> &grid = grids[columns];
    if (!grid) {
        grid = std::make_unique<Grid>();
        grid->graph = new CGraphicsEqGraph(0, 0, 540, 270);
        grid->scene.addItem(grid->graph);
        QImage image(540, 270, QImage::Format_ARGB32_Premultiplied);
        renderOnce(grid->scene, QRectF(0, 0, 540, 270), image);
        const double width = 540 - grid->graph->graphRect().width() + columns;
        grid->graph->setRect(QRectF(0, 0, width, 270));
        QImage wide(int(width), 270, QImage::Format_ARGB32_Premultiplied);
        renderOnce(grid->scene, QRectF(0, 0, width, 270), wide);
    }
    return grid->graph;
}

// 16 enabled filters of every type on bands 1 ... 16.
const CEqCurve &mixedCurve()
{
    static const CEqCurve curve = [] {
        CEqCurve c;
        c.setEnabled(true);
        for (quint16 band = 1; band <= 16; ++band) {
            const double f = 25.0 * std::pow(2.0, band * 0.6);
            std::unique_ptr<CEqFilter> filter;
            switch (band % 5) {
            case 0:
                filter = std::make_unique<CFilterPeq>(band, f, 4, 1.2, true, false);
                break;
            case 1:
                filter = std::make_unique<CFilterNotch>(band, f, 3, true);
                break;
            case 2:
                filter = std::make_unique<CFilterLoShelf>(band, f, -3, 2, true, false);
                break;
            case 3:
                filter = std::make_unique<CFilterHiShelf>(band, f, 2, 3, true, false);
                break;
            default:
                filter = std::make_unique<CFilterAsymmetric>(band, f, f * 3, 1, 2, 5, true, false);
                break;
            }
            c.setFilter(filter.get());
        }
        return c;
    }();
    return curve;
}

void responseCase(long n, int columns)
{
    const CGraphicsEqGraph *graph = graphWithColumns(columns);
    QVector<double> response;
    for (long i = 0; i < n; ++i) {
        EqResponse::calculateCurve(graph, mixedCurve(), response, true, 16);
        benchKeep(response[columns / 2]);
    }
}

void floorCase(long n, int columns)
{
    const QVector<double> &grid = graphWithColumns(columns)->frequencies();
    for (long i = 0; i < n; ++i) {
        double sum = 0;
        for (int filter = 0; filter < 16; ++filter) {
            for (double f : grid)
                sum += std::log10(f * (filter + 1));
        }
        benchKeep(sum);
    }
}

struct EditorFrame
{
    EditorFrame()
        : editor(new CGraphicsEqGraphEditor(0, 0, 1200, 800))
        , image(1200, 800, QImage::Format_ARGB32_Premultiplied)
    {
        scene.addItem(editor);
        renderOnce(scene, editor->rect(), image);
        QVector<double> response;
        EqResponse::calculateCurve(editor, mixedCurve(), response, true, 16);
        CCurveData curve;
        curve.setPoints(EqResponse::calculateCurvePoints(editor, response));
        curve.setBrush(QColor(70, 130, 200, 150));
        editor->setCurve(curve, 0);
        CFilterAsymmetric selected(5, 300, 3000, 2, 2, 6, true, false);
        editor->setFilter(&selected);
        for (quint16 band = 1; band <= 16; ++band)
            editor->setNumberFrequency(band, 25.0 * std::pow(2.0, band * 0.6), 0);
    }
    QGraphicsScene scene;
    CGraphicsEqGraphEditor *editor;
    QImage image;
};

} // namespace

BENCH_CASE("EQ response, 16 filters, 470 columns", 2000, [](long n) { responseCase(n, 470); });
BENCH_CASE("  floor: 16 x 470 log10", 2000, [](long n) { floorCase(n, 470); });
BENCH_CASE("EQ response, 16 filters, 1150 columns", 1000, [](long n) { responseCase(n, 1150); });
BENCH_CASE("  floor: 16 x 1150 log10", 1000, [](long n) { floorCase(n, 1150); });
BENCH_CASE("EQ response, 16 filters, 3000 columns", 400, [](long n) { responseCase(n, 3000); });
BENCH_CASE("  floor: 16 x 3000 log10", 400, [](long n) { floorCase(n, 3000); });

BENCH_CASE("EQ editor 1200 x 800 frame (ns/op = per frame)", 100, [](long n) {
    EditorFrame &frame = benchShared<EditorFrame>();
    for (long i = 0; i < n; ++i) {
        frame.image.fill(Qt::black);
        renderOnce(frame.scene, frame.editor->rect(), frame.image);
    }
    benchKeep(frame.image.pixel(600, 400));
});
