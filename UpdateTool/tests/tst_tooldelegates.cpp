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

// The status text alone, with the icon of the given resource (if any) at x = 115.
QImage expectedStatus(int state, const char *icon)
{
    QImage image = blank(140);
    QPainter painter(&image);
    painter.drawText(QRect(4, 0, 136, CellHeight), 0, COcaDevice::deviceStateToString(state));
    if (icon != nullptr) {
        painter.drawPixmap(115, 0, QIcon(QString::fromLatin1(icon)).pixmap(QSize(16, 16)));
    }
    return image;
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
    QTest::addColumn<QString>("icon");
    QTest::newRow("idle") << 0 << QString();
    QTest::newRow("in progress") << 1 << ":/quorvel/signalIcons/images/ic_status_waiting_15x15.png";
    QTest::newRow("successful") << 2 << ":/quorvel/icons/images/ic_status_activated_15x15.png";
    QTest::newRow("failed") << 3 << ":/quorvel/icons/images/ic_status_critical_15x15.png";
    QTest::newRow("unknown") << 7 << QString();
}

void TestToolDelegates::status()
{
    QFETCH(int, state);
    QFETCH(QString, icon);
    CStatusDelegate delegate;
    const QByteArray resource = icon.toLatin1();
    if (!icon.isEmpty()) {
        QVERIFY2(!QIcon(icon).pixmap(QSize(16, 16)).isNull(), resource.constData());
    }
    const QImage painted = paintCell(delegate, 4, state, cellOption(140));
    QCOMPARE(painted, expectedStatus(state, icon.isEmpty() ? nullptr : resource.constData()));
    if (state == 7) {
        QCOMPARE(COcaDevice::deviceStateToString(state), QStringLiteral("7 = unknown state"));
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
