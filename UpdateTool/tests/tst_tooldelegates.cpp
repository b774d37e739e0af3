// The device tree's cell painters: the progress bar and the status text with its icon.
#include "COcaDevice.h"
#include "CProgressBarDelegate.h"
#include "CStatusDelegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionProgressBar>
#include <QtTest>

#include <climits>

using namespace quorvel::TovanUpdate;

namespace {

constexpr int CellHeight = 20;

QImage blank(int width)
{
    QImage image(width, CellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QStyleOptionViewItem cellOption(int width, bool enabled = true)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, CellHeight);
    option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    option.palette = QApplication::palette();
    return option;
}

// The delegate's painting of one cell holding value (invalid: an empty cell).
QImage paintCell(const QAbstractItemDelegate &delegate, int column, const QVariant &value,
                 const QStyleOptionViewItem &option)
{
    QStandardItemModel model(1, 6);
    if (value.isValid()) {
        model.setData(model.index(0, column), value, Qt::DisplayRole);
    }
    QImage image = blank(option.rect.width());
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, column));
    return image;
}

QImage expectedBar(int width, int progress, const QString &text)
{
    QStyleOptionProgressBar bar;
    bar.rect = QRect(0, 0, width, CellHeight);
    bar.state = QStyle::State_Enabled;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = progress;
    bar.text = text;
    bar.textVisible = true;
    QImage image = blank(width);
    QPainter painter(&image);
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, &painter, nullptr);
    return image;
}

// The application's font as a screen of the given resolution sizes it.
QFont fontAt(int dpi)
{
    QFont font = QApplication::font();
    font.setPixelSize(qRound(font.pointSizeF() * dpi / 72.0));
    return font;
}

// Where a painted status cell has ink, from the same cell painted with its text in two
// colours: the text's where the two differ, the icon's where they agree on a colour.
struct StatusInk
{
    int textLeft = INT_MAX, textRight = -1, iconLeft = INT_MAX, iconRight = -1;
};

StatusInk inkOf(const QImage &blueText, const QImage &redText)
{
    StatusInk ink;
    for (int y = 0; y < blueText.height(); ++y) {
        for (int x = 0; x < blueText.width(); ++x) {
            const QRgb one = blueText.pixel(x, y);
            if (one != redText.pixel(x, y)) {
                ink.textLeft = qMin(ink.textLeft, x);
                ink.textRight = qMax(ink.textRight, x);
            } else if (one != QColor(Qt::white).rgb()) {
                ink.iconLeft = qMin(ink.iconLeft, x);
                ink.iconRight = qMax(ink.iconRight, x);
            }
        }
    }
    return ink;
}

} // namespace

class TestToolDelegates : public QObject
{
    Q_OBJECT

private slots:
    void progressBar();
    void status_data();
    void status();
    void disabledStatusText();
};

void TestToolDelegates::progressBar()
{
    CProgressBarDelegate delegate;
    QCOMPARE(paintCell(delegate, 5, 37, cellOption(90)), expectedBar(90, 37, QStringLiteral("37%")));
    QCOMPARE(paintCell(delegate, 5, QVariant(), cellOption(90)),
             expectedBar(90, 0, QStringLiteral("0%")));
    QVERIFY(expectedBar(90, 37, QStringLiteral("37%")) != expectedBar(90, 0, QStringLiteral("0%")));
}

void TestToolDelegates::status_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("dpi");
    for (const int dpi : { 96, 144 }) {
        QTest::addRow("idle %d", dpi) << 0 << false << dpi;
        QTest::addRow("in progress %d", dpi) << 1 << true << dpi;
        QTest::addRow("successful %d", dpi) << 2 << true << dpi;
        QTest::addRow("failed %d", dpi) << 3 << true << dpi;
        QTest::addRow("unknown %d", dpi) << 7 << false << dpi;
    }
}

// In a cell as wide as the delegate asks for, in the font of a 96 and a 144 dpi screen, the
// state's text is drawn whole and its icon (states 1 to 3) after it, inside the cell.
void TestToolDelegates::status()
{
    QFETCH(int, state);
    QFETCH(bool, icon);
    QFETCH(int, dpi);
    CStatusDelegate delegate;
    QStandardItemModel model(1, 6);
    model.setData(model.index(0, CStatusDelegate::StatusColumn), state, Qt::DisplayRole);
    const QModelIndex index = model.index(0, CStatusDelegate::StatusColumn);
    QStyleOptionViewItem option = cellOption(0, false);
    option.font = fontAt(dpi);
    option.fontMetrics = QFontMetrics(option.font);
    const int width = delegate.sizeHint(option, index).width();
    option.rect = QRect(0, 0, width, qMax(CellHeight, option.fontMetrics.height()));
    const auto painted = [&](const QColor &text) {
        option.palette.setColor(QPalette::Disabled, QPalette::Text, text);
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
        return image;
    };
    const QString text = COcaDevice::deviceStateToString(state);
    const StatusInk ink = inkOf(painted(QColor(0, 0, 255)), painted(QColor(255, 0, 0)));
    const int advance = option.fontMetrics.horizontalAdvance(text);
    const QString where = QStringLiteral("\"%1\" (%2 px) in a cell of %3: text %4 to %5, icon %6 to %7")
                              .arg(text).arg(advance).arg(width).arg(ink.textLeft).arg(ink.textRight)
                              .arg(ink.iconLeft).arg(ink.iconRight);
    QVERIFY2(ink.textRight >= 0, qPrintable(where));
    if (state != 7) {
        // The text whole: its ink as wide as the font says, less a glyph's side bearings.
        QVERIFY2(ink.textRight - ink.textLeft + 1 >= advance - option.fontMetrics.averageCharWidth(),
                 qPrintable(where));
    }
    QCOMPARE(ink.iconRight >= 0, icon);
    if (icon) {
        QVERIFY2(ink.textRight < ink.iconLeft, qPrintable(where));
        QVERIFY2(ink.iconRight < width, qPrintable(where));
    }
    if (state == 7) {
        QCOMPARE(text, QStringLiteral("7 = unknown state"));
    }
}

void TestToolDelegates::disabledStatusText()
{
    CStatusDelegate delegate;
    QStyleOptionViewItem option = cellOption(140, false);
    option.palette.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 0, 0));
    const auto hasRed = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < 110; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                    return true;
                }
            }
        }
        return false;
    };
    QVERIFY(hasRed(paintCell(delegate, 4, 0, option)));
    QVERIFY(!hasRed(paintCell(delegate, 4, 0, cellOption(140, true))));
}

QTEST_MAIN(TestToolDelegates)
#include "tst_tooldelegates.moc"
