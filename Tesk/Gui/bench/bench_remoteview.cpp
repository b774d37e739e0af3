// The remote view editor's hot roads, not pass/fail, each against the bare library in the same
// run:
// - loading: a remote view of 500 mixed items built from their records, plus its content
//   pixmap, against the same library items put into a bare QGraphicsScene and rendered;
// - dragging: one drag step of 50 selected items (each move written to its record, the notices
//   coming back to the view) against setPos of 50 bare items;
// - rubber band: one band move over 500 items against QGraphicsScene::items(rect).
// Usage: tesk-remoteview-bench [--rounds N]   (default 20; each figure is the median)
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/CApplication.h"
#include "CQuorvelStyle.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Gui/GuiResources.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsLed.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "Graphics/Items/graphicsSwitch.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace P7742;
using namespace P7742::GUI::Views::RemoteView;
namespace Items = quorvel::Gui::Graphics::Items;
using Items::CControlData;

namespace {

constexpr int kItems = 500;
constexpr int kDragged = 50;
constexpr int kColumns = 25;
const QSize kDesign(1600, 1000);

// The n-th item of the mix (switch, LED, text) at its cell of the grid; owned by the caller.
CControlData *mixedItem(int n, quint64 uniqueId)
{
    CControlData *item = nullptr;
    QSizeF size;
    switch (n % 3) {
    case 0:
        item = new Items::CGraphicsSwitch(uniqueId, QStringLiteral("Mute %1").arg(n));
        size = QSizeF(56, 24);
        break;
    case 1:
        item = new Items::CGraphicsLed(uniqueId);
        size = QSizeF(16, 16);
        break;
    default:
        item = new Items::CGraphicsSimpleText(uniqueId, QStringLiteral("Amp %1").arg(n));
        size = QSizeF(56, 18);
        break;
    }
    item->setRect(QRectF(QPointF(0, 0), size));
    item->setPos(QPointF(10 + (n % kColumns) * 62, 10 + (n / kColumns) * 48));
    return item;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(qint64 nanoseconds)
{
    return nanoseconds / 1e6;
}

void report(const char *what, double product, double bare, const char *aim)
{
    std::printf("%s\n", what);
    std::printf("  remote view editor       %10.3f ms   (aim: %s)\n", product, aim);
    std::printf("  bare library             %10.3f ms\n", bare);
    std::printf("  ratio                    %10.1f\n", bare > 0 ? product / bare : 0.0);
}

// The stored items of a view of 500 (records written through a canvas, not timed); their ids.
QList<quint64> storeItems(quint64 viewId)
{
    CRemoteViewContentWidget writer(viewId);
    writer.setResolution(kDesign);
    QList<quint64> ids;
    for (int n = 0; n < kItems; ++n) {
        std::unique_ptr<CControlData> source(mixedItem(n, 0));
        if (const quint64 id = writer.addItemToView(source.get(), true))
            ids << id;
    }
    return ids;
}

void loading(quint64 viewId, const QList<quint64> &ids, int rounds)
{
    std::vector<double> product, productPixmap, bare, barePixmap;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        {
            CRemoteView view(viewId, nullptr);
            view.canvas()->setResolution(kDesign);
            view.resize(800, 600);
            for (quint64 id : ids)
                view.onRemoteItemAdded(id);
            product.push_back(ms(clock.nsecsElapsed()));
            clock.restart();
            const QPixmap pixmap = view.contentPixmap();
            productPixmap.push_back(ms(clock.nsecsElapsed()));
            if (round == 0)
                std::printf("loading: %d items loaded, content pixmap %dx%d\n",
                            view.canvas()->remoteScene()->itemList().size(), pixmap.width(), pixmap.height());
        }
        clock.restart();
        {
            QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(kDesign)));
            for (int n = 0; n < kItems; ++n)
                scene.addItem(mixedItem(n, quint64(n + 1))->graphicsItem());
            bare.push_back(ms(clock.nsecsElapsed()));
            clock.restart();
            const QRectF used = scene.itemsBoundingRect();
            QPixmap pixmap(used.size().toSize());
            QPainter painter(&pixmap);
            scene.render(&painter, QRectF(QPointF(0, 0), used.size()), used);
            barePixmap.push_back(ms(clock.nsecsElapsed()));
        }
    }
    report("loading 500 items from records", median(product), median(bare), "under 1 s");
    report("content pixmap of 500 items", median(productPixmap), median(barePixmap), "under 100 ms");
}

void dragging(quint64 viewId, const QList<quint64> &ids, int rounds)
{
    CRemoteView view(viewId, nullptr);
    CRemoteViewContentWidget *canvas = view.canvas();
    canvas->setResolution(kDesign);
    view.resize(800, 600);
    for (quint64 id : ids)
        view.onRemoteItemAdded(id);
    const QList<quint64> dragged = ids.mid(0, kDragged);
    canvas->setSelectedItems(dragged, dragged.first());
    Items::CGraphicsRemoteItemMimeData payload;
    payload.setDragStartPoint(QPointF(100, 100));
    for (quint64 id : dragged)
        payload.append(canvas->remoteScene()->findControl(id));

    QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(kDesign)));
    std::vector<CControlData *> bareItems;
    for (int n = 0; n < kDragged; ++n) {
        bareItems.push_back(mixedItem(n, quint64(n + 1)));
        scene.addItem(bareItems.back()->graphicsItem());
    }
    std::vector<double> product, bare;
    for (int round = 0; round < rounds; ++round) {
        // Alternate between two places away from the start, so that every step moves.
        const QPoint to(round % 2 ? 108 : 104, round % 2 ? 106 : 103);
        QElapsedTimer clock;
        clock.start();
        canvas->positionDragItems(payload, to, false);
        product.push_back(ms(clock.nsecsElapsed()));
        clock.restart();
        for (int n = 0; n < kDragged; ++n)
            bareItems[size_t(n)]->setPos(QPointF(10 + (n % kColumns) * 62, 10 + (n / kColumns) * 48)
                                         + QPointF(to - QPoint(100, 100)));
        bare.push_back(ms(clock.nsecsElapsed()));
    }
    std::printf("dragging: the first item at (%.0f, %.0f) after the last step\n",
                canvas->remoteScene()->findControl(dragged.first())->position().x(),
                canvas->remoteScene()->findControl(dragged.first())->position().y());
    report("one drag step of 50 selected items", median(product), median(bare), "under 33 ms");
}

void rubberBand(quint64 viewId, const QList<quint64> &ids, int rounds)
{
    CRemoteView view(viewId, nullptr);
    CRemoteViewContentWidget *canvas = view.canvas();
    canvas->setResolution(kDesign);
    for (quint64 id : ids)
        view.onRemoteItemAdded(id);
    // The canvas is a child of the view: only the shown view makes it visible.
    view.resize(1700, 1100);
    view.show();
    if (!canvas->isVisible())
        std::printf("rubber band: the canvas is not visible\n");
    QWidget *viewport = canvas->viewport();
    const auto send = [viewport](QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // The band starts on empty space below the grid.
    const QPoint anchor = canvas->mapFromScene(QPointF(1590, 990));
    send(QEvent::MouseButtonPress, anchor, Qt::LeftButton);
    QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(kDesign)));
    for (int n = 0; n < kItems; ++n)
        scene.addItem(mixedItem(n, quint64(n + 1))->graphicsItem());
    // A mouse move of the band's free corner by 3 pixels (a few items change), and a sweep from
    // most of the grid to all of it and back (hundreds change).
    std::vector<double> product, bare, sweep;
    int found = 0;
    QPointF corner(400, 300);
    send(QEvent::MouseMove, canvas->mapFromScene(corner), Qt::LeftButton);
    for (int round = 0; round < rounds; ++round) {
        corner -= QPointF(3, 3);
        const QPoint at = canvas->mapFromScene(corner);
        QElapsedTimer clock;
        clock.start();
        send(QEvent::MouseMove, at, Qt::LeftButton);
        product.push_back(ms(clock.nsecsElapsed()));
        clock.restart();
        const QRectF band = QRectF(corner, QPointF(1590, 990)).normalized();
        found += scene.items(band, Qt::ContainsItemShape).size();
        bare.push_back(ms(clock.nsecsElapsed()));
    }
    for (int round = 0; round < rounds; ++round) {
        const QPoint at = canvas->mapFromScene(round % 2 ? QPointF(400, 300) : QPointF(5, 5));
        QElapsedTimer clock;
        clock.start();
        send(QEvent::MouseMove, at, Qt::LeftButton);
        sweep.push_back(ms(clock.nsecsElapsed()));
    }
    send(QEvent::MouseButtonRelease, canvas->mapFromScene(QPointF(5, 5)), Qt::NoButton);
    std::printf("rubber band: %d selected at the end (%d found by the bare scene's %d queries)\n",
                int(canvas->selectedItemIds().size()), found, rounds);
    std::printf("  a sweep over hundreds of items: %.3f ms each\n", median(sweep));
    report("one rubber-band move over 500 items", median(product), median(bare), "under 10 ms");
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    CControlData::setCreateHandler(&CRemoteItemView::createItem);
    const int rounds = GuiBenchApplication::countOption("--rounds", 20);

    GuiFixture f;
    const quint64 viewId = f.addView(DataModel::VT_RemoteView, QStringLiteral("Bench"),
                                     DataModel::CViewPropertiesRecord::VS_InUse);
    const QList<quint64> ids = storeItems(viewId);
    std::printf("%d items stored in view %llu; medians of %d rounds\n", int(ids.size()),
                static_cast<unsigned long long>(viewId), rounds);
    loading(viewId, ids, rounds);
    dragging(viewId, ids, rounds);
    rubberBand(viewId, ids, rounds);
    return 0;
}
