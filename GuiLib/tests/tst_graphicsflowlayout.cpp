// Graphics flow layout: rows, wrapping, size hints, and the selection outline helper.
#include "GuiTestSupport.h"

#include "Graphics/CGraphicsFlowLayout.h"
#include "Graphics/GraphicsHighlight.h"

#include <QGraphicsWidget>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;

namespace {

QGraphicsWidget *box(QSizeF preferred, QSizeF minimum = QSizeF(5, 5))
{
    auto *w = new QGraphicsWidget;
    w->setPreferredSize(preferred);
    w->setMinimumSize(minimum);
    w->setMaximumSize(preferred.expandedTo(QSizeF(1000, 1000)));
    return w;
}

} // namespace

class TestGraphicsFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void wrapsIntoRows()
    {
        QGraphicsWidget host;
        auto *layout = new CGraphicsFlowLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        QList<QGraphicsWidget *> items;
        for (int i = 0; i < 3; ++i) {
            items.append(box(QSizeF(40, 20)));
            layout->addItem(items.last());
        }
        host.setLayout(layout);
        QCOMPARE(layout->doLayout(QRectF(0, 0, 100, 0), false), 46.0);
        layout->setGeometry(QRectF(0, 0, 100, 46));
        QCOMPARE(items[0]->geometry(), QRectF(0, 0, 40, 20));
        QCOMPARE(items[1]->geometry(), QRectF(46, 0, 40, 20));
        QCOMPARE(items[2]->geometry(), QRectF(0, 26, 40, 20));
        QCOMPARE(layout->sizeHint(Qt::MinimumSize, QSizeF(100, -1)), QSizeF(100, 46));
        QCOMPARE(layout->sizeHint(Qt::MaximumSize), QSizeF(132, 72));
    }

    void oversizedItemWidensItsRow()
    {
        QGraphicsWidget host;
        auto *layout = new CGraphicsFlowLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        QGraphicsWidget *wide = box(QSizeF(150, 20));
        QGraphicsWidget *narrow = box(QSizeF(30, 10));
        QGraphicsWidget *third = box(QSizeF(30, 10));
        layout->addItem(wide);
        layout->addItem(narrow);
        layout->addItem(third);
        host.setLayout(layout);
        layout->setGeometry(QRectF(0, 0, 100, 100));
        QCOMPARE(wide->geometry(), QRectF(0, 0, 150, 20));
        QCOMPARE(narrow->geometry(), QRectF(0, 26, 30, 10)); // 150 + 6 + 30 > 150
        QCOMPARE(third->geometry(), QRectF(36, 26, 30, 10)); // joins within the widened limit
    }

    void sizeHints()
    {
        QGraphicsWidget host;
        auto *layout = new CGraphicsFlowLayout;
        layout->setContentsMargins(3, 4, 5, 6);
        host.setLayout(layout);
        QCOMPARE(layout->sizeHint(Qt::MaximumSize), QSizeF(8, 10));
        QCOMPARE(layout->sizeHint(Qt::PreferredSize).height(), 10.0);
        layout->addItem(box(QSizeF(40, 20), QSizeF(12, 7)));
        layout->addItem(box(QSizeF(40, 20), QSizeF(9, 11)));
        QCOMPARE(layout->sizeHint(Qt::MinimumSize, QSizeF(-1, -1)), QSizeF(12 + 8, 11 + 10));
        QCOMPARE(layout->sizeHint(Qt::MinimumSize, QSizeF(-1, 30)), QSizeF(0, 0));
        layout->setSpacing(Qt::Horizontal | Qt::Vertical, 2);
        QCOMPARE(layout->spacing(Qt::Vertical), 2.0);
        // Preferred width sqrt(82 * 22 * 1.618...) + 8 = 62.0 leaves 54 inside the margins:
        // the second item wraps, 4 + 20 + 2 + 20 + 6.
        QCOMPARE(layout->sizeHint(Qt::PreferredSize).height(), 52.0);
        QCOMPARE(layout->sizeHint(Qt::MinimumDescent, QSizeF(7, 9)), QSizeF(7, 9));
    }

    void highlightOutline()
    {
        QGraphicsRectItem item(0, 0, 20, 10);
        item.setPen(QPen(Qt::black, 4));
        QStyleOptionGraphicsItem option;
        option.palette.setColor(QPalette::WindowText, Qt::black);
        const QImage image = renderWith(QSize(30, 20), Qt::gray, [&](QPainter &p) {
            p.translate(2, 2);
            graphicsItem_highlightSelected(&item, &p, &option);
        });
        // The bounding rectangle (-2, -2, 24, 14) inset by half the pen: the left edge runs
        // along x = 2, white under black dashes.
        QSet<QRgb> edge;
        for (int y = 3; y < 12; ++y)
            edge.insert(image.pixel(2, y));
        QCOMPARE(edge, QSet<QRgb>({ QColor(Qt::black).rgb(), QColor(Qt::white).rgb() }));
        QVERIFY(image.pixelColor(10, 8) == QColor(Qt::gray));
        const QImage nothing = renderWith(QSize(30, 20), Qt::gray, [&](QPainter &p) {
            p.scale(0.01, 0.01);
            graphicsItem_highlightSelected(&item, &p, &option);
        });
        QCOMPARE(nothing.pixelColor(0, 0), QColor(Qt::gray));
    }
};

PENVIK_GUI_TEST_MAIN(TestGraphicsFlowLayout)
#include "tst_graphicsflowlayout.moc"
