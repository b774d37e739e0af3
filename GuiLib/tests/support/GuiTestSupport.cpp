#include "GuiTestSupport.h"

#include "RecordingPaintDevice.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <cstdio>
#include <limits>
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
    // Local times (dates drawn with toLocalTime()) must not follow the machine's zone.
    setDefault("TZ", "UTC");
    setDefault("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
#ifdef PENVIK_FONTCONFIG_FILE
    setDefault("FONTCONFIG_FILE", PENVIK_FONTCONFIG_FILE);
#endif
}

void prepareResolution()
{
    CQuorvelStyle::prepareHighDpi();
}

void prepareApplication()
{
    QLocale::setDefault(QLocale::c());
    // A run asked for another font resolution or pixel ratio must get it, or it tests nothing new.
    const ScreenResolution resolution = screenResolution();
    std::fprintf(stderr, "GUI tests: screen at %d dpi, device pixel ratio %g\n", resolution.dpi,
                 resolution.ratio);
    const QByteArray dpi = qgetenv("QT_FONT_DPI");
    const QByteArray ratio = qgetenv("QT_SCALE_FACTOR");
    // A screen that follows its own factor turns its resolution into the device pixel ratio
    // (144 dpi: 1.5), its fonts staying at 96 dpi.
    const bool screenFactor = qEnvironmentVariableIntValue("QT_AUTO_SCREEN_SCALE_FACTOR") == 1;
    const int wantedDpi = screenFactor ? 96 : dpi.toInt();
    qreal wantedRatio = ratio.isEmpty() ? 1.0 : ratio.toDouble();
    if (screenFactor && !dpi.isEmpty())
        wantedRatio *= dpi.toInt() / 96.0;
    if ((!dpi.isEmpty() && wantedDpi != resolution.dpi) ||
        ((!ratio.isEmpty() || screenFactor) && !qFuzzyCompare(wantedRatio, resolution.ratio))) {
        std::fprintf(stderr, "GUI tests: asked for %s dpi and ratio %s\n", dpi.constData(),
                     ratio.constData());
        std::exit(1);
    }
    const QString family = QFontInfo(QFont(QStringLiteral("Arial"), 12)).family();
    if (family != QLatin1String("Liberation Sans"))
        qWarning("GUI tests: \"Arial\" resolves to \"%s\", not the fixed test font",
                 qPrintable(family));
}

CQuorvelStyle *installStyle(CQuorvelStyle::ColorMode mode)
{
    return CQuorvelStyle::installApplicationStyle(mode);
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

QList<int> valuesOutsideTheNames(std::initializer_list<int> pastTheNames)
{
    QList<int> values(pastTheNames);
    values << -1 << std::numeric_limits<int>::max() << std::numeric_limits<int>::min();
    return values;
}

void addOutsideTheNamesRows(const char *column, std::initializer_list<int> pastTheNames)
{
    QTest::addColumn<int>(column);
    for (const int value : valuesOutsideTheNames(pastTheNames))
        QTest::addRow("%d", value) << value;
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

ScreenResolution screenResolution()
{
    ScreenResolution resolution;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        resolution.dpi = qRound(screen->logicalDotsPerInchY());
        resolution.ratio = screen->devicePixelRatio();
    }
    return resolution;
}

QImage screenImage(const QSize &size, const QColor &background)
{
    const ScreenResolution resolution = screenResolution();
    QImage image(size * resolution.ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(resolution.ratio);
    const int dotsPerMeter = qRound(resolution.dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(background);
    return image;
}

QImage renderWidget(QWidget *widget)
{
    QImage image = screenImage(widget->size());
    widget->render(&image);
    return image;
}

QImage renderWith(const QSize &size, const QColor &background,
                  const std::function<void(QPainter &)> &paint)
{
    QImage image = screenImage(size, background);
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

bool userWheel(QWidget *widget, const QPoint &pos, int delta)
{
    QWidget *target = widget->childAt(pos);
    if (!target)
        target = widget;
    const QPoint local = target->mapFrom(widget, pos);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // A spontaneous event, as QTest sends its mouse events to widgets: only such a wheel event
    // gives the focus and travels up to the parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
    return event.isAccepted();
}

PaintWatch::PaintWatch(QWidget *watched)
{
    watched->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        painted += static_cast<QPaintEvent *>(event)->region();
        ++paints;
    }
    return false;
}

void PaintWatch::clear()
{
    painted = QRegion();
    paints = 0;
}

QStringList textLayoutFaults(const RecordingPaintDevice &recording, const QRectF &area)
{
    constexpr qreal slack = 1.0; // antialiasing, and tight bounds rounded outwards
    const auto inside = [](const QRectF &inner, const QRectF &outer) {
        return outer.adjusted(-slack, -slack, slack, slack).contains(inner);
    };
    const auto name = [](const RecordingPaintDevice::Text &t) {
        return QStringLiteral("\"%1\" at (%2,%3 %4x%5)")
            .arg(t.text)
            .arg(t.ink.x(), 0, 'f', 1)
            .arg(t.ink.y(), 0, 'f', 1)
            .arg(t.ink.width(), 0, 'f', 1)
            .arg(t.ink.height(), 0, 'f', 1);
    };
    QStringList faults;
    const QList<RecordingPaintDevice::Text> &texts = recording.texts;
    for (int i = 0; i < texts.size(); ++i) {
        const RecordingPaintDevice::Text &t = texts.at(i);
        if (t.text.trimmed().isEmpty())
            continue;
        // A cell reaching into the area from outside (a table's last row shown in part) draws
        // its text wholly outside: the screen shows none of it.
        if (!t.clip.isNull() && !t.ink.intersects(area) && t.clip.intersects(area))
            continue;
        if (t.text.contains(QChar(0x2026)))
            faults << QStringLiteral("elided: ") + name(t);
        if (!inside(t.ink, area))
            faults << QStringLiteral("outside the area: ") + name(t);
        if (!t.clip.isNull() && !inside(t.ink, t.clip))
            faults << QStringLiteral("cut by its clip (%1,%2 %3x%4): ")
                          .arg(t.clip.x())
                          .arg(t.clip.y())
                          .arg(t.clip.width())
                          .arg(t.clip.height()) +
                    name(t);
        for (int j = i + 1; j < texts.size(); ++j) {
            const RecordingPaintDevice::Text &u = texts.at(j);
            const QPointF shift = u.ink.center() - t.ink.center();
            if (u.text.trimmed().isEmpty() ||
                (u.text == t.text && qAbs(shift.x()) <= slack && qAbs(shift.y()) <= slack))
                continue; // the same text again in its place (an entry field over a read-out)
            // Two texts need a gap of two pixels, or they read as one.
            if (t.ink.adjusted(-slack, -slack, slack, slack)
                    .intersects(u.ink.adjusted(-slack, -slack, slack, slack)))
                faults << QStringLiteral("running into each other: ") + name(t) + QStringLiteral(" and ") +
                        name(u);
        }
    }
    return faults;
}

QStringList widgetTextFaults(QWidget *widget, QStringList *texts)
{
    RecordingPaintDevice recording(widget->size());
    {
        QPainter painter(&recording);
        widget->render(&painter);
    }
    if (texts)
        *texts = recording.textList();
    return textLayoutFaults(recording, QRectF(QPointF(), widget->size()));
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

bool matchesGolden(const QImage &actualImage, const QString &baseName, QString *report)
{
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    // An image for a screen of another pixel ratio has goldens of its own ("<name>@2x").
    const qreal ratio = actualImage.devicePixelRatio();
    const QString name = ratio == 1.0 ? baseName : baseName + QStringLiteral("@%1x").arg(ratio);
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
