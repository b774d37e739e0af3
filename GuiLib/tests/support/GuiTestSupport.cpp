#include "GuiTestSupport.h"

#include <QDir>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

namespace quorvel::Gui::Test {

namespace {

void setDefault(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

void prepareEnvironment()
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("LC_ALL", "C.UTF-8");
    setDefault("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
#ifdef PENVIK_FONTCONFIG_FILE
    setDefault("FONTCONFIG_FILE", PENVIK_FONTCONFIG_FILE);
#endif
}

void prepareApplication()
{
    QLocale::setDefault(QLocale::c());
    const QString family = QFontInfo(QFont(QStringLiteral("Arial"), 12)).family();
    if (family != QLatin1String("Liberation Sans"))
        qWarning("GUI tests: \"Arial\" resolves to \"%s\", not the fixed test font",
                 qPrintable(family));
}

CQuorvelStyle *installStyle(CQuorvelStyle::ColorMode mode)
{
    auto *style = new CQuorvelStyle(mode);
    style->setUseOutline(false);
    QApplication::setStyle(style);
    QApplication::setFont(style->font(7));
    return style;
}

QString colorModeName(CQuorvelStyle::ColorMode mode)
{
    return mode == CQuorvelStyle::CM_Day ? QStringLiteral("day") : QStringLiteral("night");
}

void addScreenshotRows(const QStringList &widgets)
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("widget");
    for (auto mode : { CQuorvelStyle::CM_Night, CQuorvelStyle::CM_Day }) {
        for (const QString &widget : widgets) {
            const QString name = widget + QLatin1Char('_') + colorModeName(mode);
            QTest::newRow(qPrintable(name)) << int(mode) << widget;
        }
    }
}

void addColorModeRows()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("night") << int(CQuorvelStyle::CM_Night);
    QTest::newRow("day") << int(CQuorvelStyle::CM_Day);
}

QImage renderControl(const QStyle *style, QStyle::ControlElement element,
                     const QStyleOption &option, const QSize &size)
{
    return renderWith(size, Qt::transparent,
                      [&](QPainter &p) { style->drawControl(element, &option, &p); });
}

QImage renderPrimitive(const QStyle *style, QStyle::PrimitiveElement element,
                       const QStyleOption &option, const QSize &size)
{
    return renderWith(size, Qt::transparent,
                      [&](QPainter &p) { style->drawPrimitive(element, &option, &p); });
}

QImage renderWidget(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

QImage renderWith(const QSize &size, const QColor &background,
                  const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    image.fill(background);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
               bool *accepted)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    if (accepted)
        *accepted = event.isAccepted();
}

QString describe(const QColor &color)
{
    return QStringLiteral("(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance &&
        qAbs(actual.green() - expected.green()) <= tolerance &&
        qAbs(actual.blue() - expected.blue()) <= tolerance &&
        qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

bool matchesGolden(const QImage &actualImage, const QString &name, QString *report)
{
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    const QDir goldenDir(qEnvironmentVariable("PENVIK_GOLDEN_DIR"));
    const QString goldenPath = goldenDir.filePath(name + QLatin1String(".png"));
    if (qEnvironmentVariableIntValue("PENVIK_UPDATE_GOLDENS") == 1) {
        QDir().mkpath(goldenDir.path());
        if (!actual.save(goldenPath, "PNG")) {
            *report = QStringLiteral("cannot write golden %1").arg(goldenPath);
            return false;
        }
        return true;
    }

    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_ARGB32);
    QString outPath = qEnvironmentVariable("PENVIK_TEST_OUTPUT");
    if (outPath.isEmpty())
        outPath = QDir::current().filePath(QStringLiteral("test-output"));
    const QDir out(outPath);
    auto writeActual = [&]() {
        QDir().mkpath(out.path());
        actual.save(out.filePath(name + QLatin1String("_actual.png")), "PNG");
    };
    if (golden.isNull()) {
        writeActual();
        *report = QStringLiteral("no golden %1 (run scripts/update-goldens.sh)").arg(goldenPath);
        return false;
    }
    if (golden.size() != actual.size()) {
        writeActual();
        *report = QStringLiteral("%1: size %2x%3, golden %4x%5")
                      .arg(name)
                      .arg(actual.width())
                      .arg(actual.height())
                      .arg(golden.width())
                      .arg(golden.height());
        return false;
    }
    QImage diff(actual.size(), QImage::Format_ARGB32);
    diff.fill(Qt::black);
    int off = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (!near(QColor::fromRgba(actual.pixel(x, y)), QColor::fromRgba(golden.pixel(x, y)),
                      16)) {
                ++off;
                diff.setPixel(x, y, qRgb(255, 0, 255));
            }
        }
    }
    const qint64 total = qint64(actual.width()) * actual.height();
    if (off * 1000 <= total * 5)
        return true;
    writeActual();
    diff.save(out.filePath(name + QLatin1String("_diff.png")), "PNG");
    *report = QStringLiteral("%1: %2 of %3 pixels differ; actual and difference in %4")
                  .arg(name)
                  .arg(off)
                  .arg(total)
                  .arg(out.path());
    return false;
}

} // namespace quorvel::Gui::Test
