// Item label and status image: placement around the parent, text, warnings and stacking.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsControlLabel.h"
#include "Graphics/Items/graphicsSignalImage.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QProxyStyle>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics::Items;

namespace {

class MarginStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        return metric == PM_ButtonMargin ? 6 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A widget-like parent: 100 x 24 at (0, 0), data key 1 = 3.
struct Parent : QGraphicsRectItem
{
    Parent()
        : QGraphicsRectItem(0, 0, 100, 24)
    {
        setPen(Qt::NoPen);
        setData(1, 3);
    }
};

} // namespace

class TestItemLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setStyle(new MarginStyle);
        prepareItemTests();
    }
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    void placement_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("where"); // below, above, left, right
        QTest::newRow("bottom") << int(Qt::AlignBottom) << false << "below";
        QTest::newRow("top") << int(Qt::AlignTop) << false << "above";
        QTest::newRow("left") << int(Qt::AlignLeft) << false << "left";
        QTest::newRow("right") << int(Qt::AlignRight) << false << "right";
        QTest::newRow("left, right-to-left") << int(Qt::AlignLeft) << true << "right";
        QTest::newRow("right, right-to-left") << int(Qt::AlignRight) << true << "left";
        QTest::newRow("bottom, right-to-left") << int(Qt::AlignBottom) << true << "below";
    }
    void placement()
    {
        QFETCH(int, alignment);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, where);
        if (rightToLeft)
            QApplication::setLayoutDirection(Qt::RightToLeft);
        Parent parent;
        auto *label = new CGraphicsControlLabel(QStringLiteral("Gain"), &parent);
        label->setAlignment(alignment);
        const QSizeF t =
            QFontMetricsF(label->font()).size(Qt::TextSingleLine, QStringLiteral("Gain"));
        const QMap<QString, QPointF> places = {
            { "below", { 50 - t.width() / 2, 30 } },
            { "above", { 50 - t.width() / 2, -6 - t.height() } },
            { "left", { -6 - t.width(), 12 - t.height() / 2 } },
            { "right", { 106, 12 - t.height() / 2 } },
        };
        QCOMPARE(label->rect(), QRectF(places.value(where), t));
        QCOMPARE(label->pos(), QPointF());
        QVERIFY(label->flags() & QGraphicsItem::ItemStacksBehindParent);
        QCOMPARE(label->type(), 66039);
    }

    void unsupportedAlignmentWarnsAndGoesBelow()
    {
        Parent parent;
        CGraphicsControlLabel label(QStringLiteral("Gain"), &parent);
        const QRectF below = label.rect();
        MessageCapture capture;
        label.setAlignment(Qt::AlignHCenter);
        QCOMPARE(
            capture.texts(),
            QStringList({ QStringLiteral(
                "Unsupported alignment 4 in Graphics/Items/graphicsControlLabel, line 188") }));
        QCOMPARE(label.rect(), below);
        label.setParentItem(nullptr);
    }

    void textIsOneLine()
    {
        Parent parent;
        auto *label = new CGraphicsControlLabel(QStringLiteral("a\nb"), &parent);
        QCOMPARE(label->text(), QStringLiteral("a b"));
        label->setText(QStringLiteral("x\ny\nz"));
        QCOMPARE(label->text(), QStringLiteral("x y z"));
    }

    void placedOnlyBesideWidgetItems()
    {
        QGraphicsRectItem plain(0, 0, 100, 24);
        auto *label = new CGraphicsControlLabel(QStringLiteral("Gain"), &plain);
        const QRectF before = label->rect();
        label->setText(QStringLiteral("A much longer caption"));
        QCOMPARE(label->rect(), before);

        QGraphicsScene one, other;
        auto *parent = new Parent;
        one.addItem(parent);
        auto *stranger = new Parent;
        other.addItem(stranger);
        auto *moved = new CGraphicsControlLabel(QStringLiteral("Gain"), parent);
        moved->setParentItem(stranger);
        QCOMPARE(moved->parentItem(), parent);
    }

    void statusImage()
    {
        Parent parent;
        new QGraphicsRectItem(&parent);
        new QGraphicsRectItem(&parent);
        QPixmap pixmap(18, 15);
        pixmap.fill(Qt::red);
        auto *image = new CGraphicsSignalImage(pixmap, &parent);
        QCOMPARE(image->zValue(), 4.0);
        QCOMPARE(image->data(1).toInt(), 2);
        QCOMPARE(image->type(), 66037);
        QVERIFY(!(image->flags() & QGraphicsItem::ItemStacksBehindParent));
        QCOMPARE(image->pos(), QPointF(82, -7)); // y = -7.5 truncated
        QApplication::setLayoutDirection(Qt::RightToLeft);
        image->positionImage();
        QCOMPARE(image->pos(), QPointF(0, -7));

        CTestItem item(RCT_Fader); // on an item, the item decides
        auto *onItem = new CGraphicsSignalImage(pixmap, &item);
        QCOMPARE(onItem->pos(), QPointF(0, 0));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        onItem->positionImage();
        QCOMPARE(onItem->pos(), QPointF(82, 0));
    }
};

PENVIK_GUI_TEST_MAIN(TestItemLabels)
#include "tst_itemlabels.moc"
