// Flow layout: rows, wrapping, height for width and the spacing asked from the parent.
#include "CFlowLayout.h"
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"

#include <QHBoxLayout>
#include <QProxyStyle>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// A widget of a fixed size hint.
class Box : public QWidget
{
public:
    explicit Box(QSize size)
        : m_size(size)
    { }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// Layout metrics 7 and 9, or -1 with item spacing 6 and 4 when metricsUnset.
class SpacingStyle : public QProxyStyle
{
public:
    bool metricsUnset = false;
    int layoutSpacing(QSizePolicy::ControlType, QSizePolicy::ControlType,
                      Qt::Orientation orientation, const QStyleOption *,
                      const QWidget *) const override
    {
        return orientation == Qt::Horizontal ? 6 : 4;
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_LayoutHorizontalSpacing)
            return metricsUnset ? -1 : 7;
        if (metric == PM_LayoutVerticalSpacing)
            return metricsUnset ? -1 : 9;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void wrapsIntoRows()
    {
        QWidget area;
        auto *flow = new CFlowLayout(&area, 0, 10, 10);
        QList<Box *> boxes;
        for (int i = 0; i < 3; ++i) {
            boxes.append(new Box(QSize(100, 30)));
            flow->addWidget(boxes.last());
        }
        flow->setGeometry(QRect(0, 0, 250, 200));
        QCOMPARE(boxes[0]->geometry(), QRect(0, 0, 100, 30));
        QCOMPARE(boxes[1]->geometry(), QRect(110, 0, 100, 30));
        QCOMPARE(boxes[2]->geometry(), QRect(0, 40, 100, 30));
        QVERIFY(flow->hasHeightForWidth());
        QCOMPARE(flow->heightForWidth(250), 70);
        QCOMPARE(flow->heightForWidth(400), 30);
        QCOMPARE(flow->expandingDirections(), Qt::Orientations());
        QCOMPARE(flow->sizeHint(), QSize(100, 30));
    }

    void wideItemStandsAlone()
    {
        QWidget area;
        auto *flow = new CFlowLayout(&area, 5, 10, 10);
        auto *small = new Box(QSize(50, 20));
        auto *wide = new Box(QSize(400, 30));
        auto *after = new Box(QSize(50, 20));
        flow->addWidget(small);
        flow->addWidget(wide);
        flow->addWidget(after);
        flow->setGeometry(QRect(0, 0, 250, 200));
        QCOMPARE(small->geometry(), QRect(5, 5, 50, 20));
        QCOMPARE(wide->geometry(), QRect(5, 35, 400, 30));
        QCOMPARE(after->geometry(), QRect(5, 75, 50, 20));
        QCOMPARE(flow->heightForWidth(250), 75 + 20 + 5);
        QCOMPARE(flow->sizeHint(), QSize(410, 40));
    }

    void emptyLayout()
    {
        CFlowLayout flow(4, 10, 10);
        QCOMPARE(flow.heightForWidth(300), 8);
        QCOMPARE(flow.count(), 0);
        QVERIFY(!flow.itemAt(-1));
        QVERIFY(!flow.itemAt(0));
        QVERIFY(!flow.takeAt(0));
        auto *box = new Box(QSize(10, 10));
        flow.addWidget(box);
        QVERIFY(flow.itemAt(0));
        QVERIFY(!flow.itemAt(1));
        QVERIFY(!flow.itemAt(-1));
        delete box;
    }

    void spacingFromParent()
    {
        QWidget area;
        SpacingStyle style;
        area.setStyle(&style);
        auto *flow = new CFlowLayout(&area, 0, -1, -1);
        QCOMPARE(flow->horizontalSpacing(), 7);
        QCOMPARE(flow->verticalSpacing(), 9);

        CFlowLayout orphan(0, -1, 3);
        QCOMPARE(orphan.horizontalSpacing(), -1);
        QCOMPARE(orphan.verticalSpacing(), 3);

        QWidget holder;
        auto *outer = new QHBoxLayout(&holder);
        outer->setSpacing(12);
        auto *nested = new CFlowLayout(-1, -1, -1);
        outer->addLayout(nested);
        QCOMPARE(nested->horizontalSpacing(), 12);
    }

    // Without a spacing from the parent, each item's widget style spaces push buttons.
    void spacingFromItemStyle()
    {
        QWidget area;
        SpacingStyle style;
        style.metricsUnset = true;
        area.setStyle(&style);
        auto *flow = new CFlowLayout(&area, 0, -1, -1);
        QList<Box *> boxes;
        for (int i = 0; i < 3; ++i) {
            boxes.append(new Box(QSize(100, 30)));
            flow->addWidget(boxes.last());
            boxes.last()->setStyle(&style);
        }
        QCOMPARE(flow->horizontalSpacing(), -1);
        flow->setGeometry(QRect(0, 0, 250, 200));
        QCOMPARE(boxes[1]->geometry().topLeft(), QPoint(106, 0));
        QCOMPARE(boxes[2]->geometry().topLeft(), QPoint(0, 34));
    }
};

PENVIK_GUI_TEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
