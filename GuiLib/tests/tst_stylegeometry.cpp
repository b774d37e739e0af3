// Content sizes, spin-box and combo-box parts and sub-element rectangles of the style.
#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"
#include "GuiTestSupport.h"

#include <QStyleOption>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

class TestStyleGeometry : public QObject
{
    Q_OBJECT
private:
    CQuorvelStyle *m_style = nullptr;

    QStyleOptionButton button(const QString &text) const
    {
        QStyleOptionButton option;
        option.text = text;
        option.fontMetrics = QFontMetrics(m_style->font(1));
        option.state = QStyle::State_Enabled;
        return option;
    }

private slots:
    void initTestCase() { m_style = installStyle(CQuorvelStyle::CM_Night); }

    void pushButtonSizes()
    {
        const QStyleOptionButton withText = button(QStringLiteral("OK"));
        const QSize textSize = withText.fontMetrics.size(Qt::TextShowMnemonic, withText.text);
        const QSize size = m_style->sizeFromContents(QStyle::CT_PushButton, &withText, textSize);
        QVERIFY(size.width() >= 75);
        QVERIFY(size.height() >= 23);
        QCOMPARE(size.width(), 75); // a short text stays below the minimum width

        const QStyleOptionButton empty = button(QString());
        const QSize common =
            m_style->QCommonStyle::sizeFromContents(QStyle::CT_PushButton, &empty, QSize(4, 4));
        const QSize noText = m_style->sizeFromContents(QStyle::CT_PushButton, &empty, QSize(4, 4));
        QCOMPARE(noText.width(), common.width());
        QCOMPARE(noText.height(), qMax(common.height(), 23));

        QStyleOptionButton autoDefault = withText;
        autoDefault.features = QStyleOptionButton::AutoDefaultButton;
        const int d = 2 * m_style->pixelMetric(QStyle::PM_ButtonDefaultIndicator);
        const QSize withIndicator =
            m_style->sizeFromContents(QStyle::CT_PushButton, &autoDefault, textSize);
        QVERIFY(withIndicator.width() >= d + 75);
        QVERIFY(withIndicator.height() >= d + 23);

        QStyleOption other;
        QCOMPARE(m_style->sizeFromContents(QStyle::CT_PushButton, &other, QSize(3, 4)),
                 QSize(3, 4));
    }

    void simpleSizes_data()
    {
        QTest::addColumn<int>("contents");
        QTest::addColumn<QSize>("in");
        QTest::addColumn<QSize>("out");
        QTest::newRow("tool button small")
            << int(QStyle::CT_ToolButton) << QSize(10, 10) << QSize(34, 24);
        QTest::newRow("tool button large")
            << int(QStyle::CT_ToolButton) << QSize(40, 30) << QSize(46, 35);
        QTest::newRow("menu bar w0 h20")
            << int(QStyle::CT_MenuBarItem) << QSize(0, 20) << QSize(0, 26);
        QTest::newRow("menu bar w0 h30")
            << int(QStyle::CT_MenuBarItem) << QSize(0, 30) << QSize(0, 30);
        QTest::newRow("menu bar w10 h0")
            << int(QStyle::CT_MenuBarItem) << QSize(10, 0) << QSize(10, 26);
        QTest::newRow("menu bar w10 h30")
            << int(QStyle::CT_MenuBarItem) << QSize(10, 30) << QSize(26, 35);
        QTest::newRow("menu bar w10 h10")
            << int(QStyle::CT_MenuBarItem) << QSize(10, 10) << QSize(26, 26);
    }
    void simpleSizes()
    {
        QFETCH(int, contents);
        QFETCH(QSize, in);
        QFETCH(QSize, out);
        QStyleOption option;
        QCOMPARE(m_style->sizeFromContents(QStyle::ContentsType(contents), &option, in), out);
    }

    void menuItemSize()
    {
        QStyleOptionMenuItem item;
        item.text = QStringLiteral("Open");
        item.fontMetrics = QFontMetrics(m_style->font(1));
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.maxIconWidth = 0;
        const QSize size = m_style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(20, 10));
        QVERIFY(size.height() >= 41);
        QVERIFY(size.width() >= 75 + 2 * 16);
        item.maxIconWidth = 10;
        QCOMPARE(m_style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(20, 10)).width(),
                 size.width() + 16);
        // A separator draws nothing: it is no full row (an empty gap like a missing entry),
        // only the gap between two buttons; one with a title stays a row.
        QStyleOptionMenuItem separator;
        separator.menuItemType = QStyleOptionMenuItem::Separator;
        separator.fontMetrics = item.fontMetrics;
        QCOMPARE(m_style->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(20, 10)), QSize(20, 9));
        separator.text = QStringLiteral("Section");
        QVERIFY(m_style->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(20, 10)).height() >= 41);
    }

    void tabSizes_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("north") << int(QTabBar::RoundedNorth) << false;
        QTest::newRow("south") << int(QTabBar::TriangularSouth) << false;
        QTest::newRow("west") << int(QTabBar::RoundedWest) << true;
        QTest::newRow("east") << int(QTabBar::RoundedEast) << true;
    }
    void tabSizes()
    {
        QFETCH(int, shape);
        QFETCH(bool, vertical);
        QStyleOptionTab tab;
        tab.shape = QTabBar::Shape(shape);
        const QSize in = vertical ? QSize(20, 30) : QSize(30, 20);
        const QSize common =
            m_style->QCommonStyle::sizeFromContents(QStyle::CT_TabBarTab, &tab, in);
        const QSize size = m_style->sizeFromContents(QStyle::CT_TabBarTab, &tab, in);
        if (vertical) {
            QCOMPARE(size.height(), 60);
            QCOMPARE(size.width(), common.width());
        } else {
            QCOMPARE(size.width(), 60);
            QCOMPARE(size.height(), common.height());
        }
    }

    void spinBoxParts_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QRect>("up");
        QTest::addColumn<QRect>("down");
        QTest::addColumn<QRect>("edit");
        const int f = 1;
        QTest::newRow("no frame") << false << int(Qt::LeftToRight)
                                  << QRect(QPoint(76, 0), QPoint(99, 23))
                                  << QRect(QPoint(51, 0), QPoint(74, 23))
                                  << QRect(QPoint(0, 0), QPoint(48, 23));
        QTest::newRow("no frame rtl")
            << false << int(Qt::RightToLeft) << QRect(QPoint(0, 0), QPoint(23, 23))
            << QRect(QPoint(25, 0), QPoint(48, 23)) << QRect(QPoint(51, 0), QPoint(99, 23));
        // With a frame of 1: h = 22, up from 98 - 22 + 1 = 77 to 98.
        QTest::newRow("frame") << true << int(Qt::LeftToRight)
                               << QRect(QPoint(77, f), QPoint(98, 22))
                               << QRect(QPoint(54, f), QPoint(75, 22))
                               << QRect(QPoint(1, 1), QPoint(52, 22));
    }
    void spinBoxParts()
    {
        QFETCH(bool, frame);
        QFETCH(int, direction);
        QFETCH(QRect, up);
        QFETCH(QRect, down);
        QFETCH(QRect, edit);
        QCOMPARE(m_style->pixelMetric(QStyle::PM_SpinBoxFrameWidth), 1);
        QStyleOptionSpinBox spin;
        spin.rect = QRect(0, 0, 100, 24);
        spin.frame = frame;
        spin.direction = Qt::LayoutDirection(direction);
        QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp), up);
        QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown), down);
        QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField),
                 edit);
        QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxFrame),
                 spin.rect);

        spin.buttonSymbols = QAbstractSpinBox::NoButtons;
        QVERIFY(m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).isEmpty());
        QVERIFY(
            m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown).isEmpty());
        const int f = frame ? 1 : 0;
        QCOMPARE(
            m_style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField).width(),
            100 - 2 * f);
    }

    void spinBoxSize()
    {
        QStyleOptionSpinBox spin;
        spin.rect = QRect(0, 0, 100, 24);
        spin.frame = true;
        QCOMPARE(m_style->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(40, 20)),
                 QSize(40 + 2 * 22 + 2, 22));
        spin.frame = false;
        QCOMPARE(m_style->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(40, 20)),
                 QSize(40 + 2 * 24, 20));
    }

    void comboBoxParts_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QRect>("edit");
        QTest::addColumn<QRect>("arrow");
        // 160 x 26: s = 26 - 2f.
        QTest::newRow("frame") << true << int(Qt::LeftToRight)
                               << QRect(QPoint(2, 1), QPoint(134, 24))
                               << QRect(QPoint(135, 1), QPoint(158, 24));
        QTest::newRow("no frame") << false << int(Qt::LeftToRight)
                                  << QRect(QPoint(0, 0), QPoint(133, 25))
                                  << QRect(QPoint(135, 0), QPoint(160, 25));
        QTest::newRow("frame rtl")
            << true << int(Qt::RightToLeft) << QRect(QPoint(25, 1), QPoint(157, 24))
            << QRect(QPoint(1, 1), QPoint(24, 24));
    }
    void comboBoxParts()
    {
        QFETCH(bool, frame);
        QFETCH(int, direction);
        QFETCH(QRect, edit);
        QFETCH(QRect, arrow);
        QStyleOptionComboBox combo;
        combo.rect = QRect(0, 0, 160, 26);
        combo.frame = frame;
        combo.direction = Qt::LayoutDirection(direction);
        QCOMPARE(m_style->pixelMetric(QStyle::PM_ComboBoxFrameWidth), 1);
        QCOMPARE(m_style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField),
                 edit);
        QCOMPARE(m_style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow),
                 arrow);
        QCOMPARE(m_style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxFrame),
                 combo.rect);
        QCOMPARE(
            m_style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxListBoxPopup),
            combo.rect);
    }

    void radioSubElements()
    {
        QStyleOptionButton radio = button(QStringLiteral("One"));
        radio.rect = QRect(3, 4, 80, 24);
        for (auto se : { QStyle::SE_RadioButtonIndicator, QStyle::SE_RadioButtonContents,
                         QStyle::SE_RadioButtonClickRect })
            QCOMPARE(m_style->subElementRect(se, &radio), radio.rect);
    }

    void headerSubElements()
    {
        QStyleOptionHeader header;
        header.rect = QRect(0, 0, 200, 30);
        header.text = QStringLiteral("Name");
        header.fontMetrics = QFontMetrics(m_style->font(1));
        const int m = m_style->pixelMetric(QStyle::PM_HeaderMargin);
        const int tw = header.fontMetrics.horizontalAdvance(header.text);
        QCOMPARE(m_style->subElementRect(QStyle::SE_HeaderLabel, &header),
                 QRect(QPoint(m, m), QPoint(m + tw - 1, 29 - m)));
        QCOMPARE(m_style->subElementRect(QStyle::SE_HeaderArrow, &header),
                 QRect(QPoint(m + tw, m), QPoint(m + tw + 13, 29 - m)));
    }

    void progressBarContents()
    {
        QStyleOptionProgressBar bar;
        bar.rect = QRect(0, 0, 100, 20);
        QCOMPARE(m_style->subElementRect(QStyle::SE_ProgressBarContents, &bar),
                 m_style->QCommonStyle::subElementRect(QStyle::SE_ProgressBarGroove, &bar)
                     .adjusted(1, 1, -1, -1));
    }

    void tabWidgetPane()
    {
        QStyleOptionTabWidgetFrame frame;
        frame.rect = QRect(10, 10, 300, 200);
        frame.shape = QTabBar::RoundedNorth;
        frame.tabBarSize = QSize(120, 30);
        frame.lineWidth = 1;
        QCOMPARE(m_style->subElementRect(QStyle::SE_TabWidgetTabPane, &frame),
                 QRect(0, 30, 300, 170));
        QCOMPARE(m_style->subElementRect(QStyle::SE_TabWidgetTabContents, &frame),
                 QRect(1, 31, 298, 168));
        frame.shape = QTabBar::RoundedWest;
        QCOMPARE(m_style->subElementRect(QStyle::SE_TabWidgetTabPane, &frame),
                 QRect(120, 0, 180, 200));
        frame.lineWidth = 0;
        QCOMPARE(m_style->subElementRect(QStyle::SE_TabWidgetTabContents, &frame),
                 QRect(120, 0, 180, 200));
        QVERIFY(m_style->subElementRect(QStyle::SE_TabWidgetLeftCorner, &frame).isEmpty());
        QVERIFY(m_style->subElementRect(QStyle::SE_TabBarTearIndicator, &frame).isNull());
    }

    void buttonSubElements()
    {
        CStyleOptionButton option;
        option.rect = QRect(0, 0, 120, 30);
        option.text = QStringLiteral("Go");
        option.fontMetrics = QFontMetrics(m_style->font(1));
        const int margin = m_style->pixelMetric(QStyle::PM_ButtonMargin);
        QVERIFY(m_style->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, &option).isNull());
        option.loadingArrowVisible = 1;
        const int s = option.fontMetrics.height();
        const int top = (30 - s) / 2;
        QCOMPARE(m_style->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, &option),
                 QRect(QPoint(margin, top), QPoint(margin + s, top + s)));
        option.loadingArrowPosition = CStyleOptionButton::LoadingArrowTrailing;
        QCOMPARE(m_style->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, &option),
                 QRect(QPoint(119 - margin - s, top), QPoint(119 - margin, top + s)));

        QCOMPARE(m_style->subElementRect(CQuorvelStyle::SE_ButtonText, &option),
                 QRect(QPoint(margin, 0), QPoint(119 - margin, 29)));
        option.drawBorders |= DB_Split;
        QCOMPARE(m_style->subElementRect(CQuorvelStyle::SE_ButtonText, &option),
                 QRect(QPoint(30 + margin, 0), QPoint(119, 29)));
        option.direction = Qt::RightToLeft;
        QCOMPARE(m_style->subElementRect(CQuorvelStyle::SE_ButtonText, &option),
                 QRect(QPoint(0, 0), QPoint(119 - 30 - 2 * margin, 29)));
    }
};

PENVIK_GUI_TEST_MAIN(TestStyleGeometry)
#include "tst_stylegeometry.moc"
