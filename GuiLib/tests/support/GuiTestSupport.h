#pragma once
// Harness of the GUI tests: a fixed environment (offscreen, C locale, fixed fonts), rendering
// into images for pixel samples, a capturing message handler and golden screenshots.

#include "CQuorvelStyle.h"
#include "MessageCapture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRegion>
#include <QString>
#include <QtTest>

#include <functional>
#include <initializer_list>

class QWidget;
class QPainter;

namespace quorvel::Gui::Test {

// Sets QT_QPA_PLATFORM, LC_ALL, TZ (UTC) and FONTCONFIG_FILE where the caller has not; before QApplication.
void prepareEnvironment();
// The application's high-DPI settings (CQuorvelStyle::prepareHighDpi); before QApplication.
void prepareResolution();
// C locale as default; warns when "Arial" does not resolve to the fixed test font.
void prepareApplication();

// Installs a new application style of that mode as the application does at start: outline text
// off, font 7 as the application font. The application owns the style.
CQuorvelStyle *installStyle(CQuorvelStyle::ColorMode mode);

// Adds the column "mode" (int) with the rows "night" and "day" to a data function.
void addColorModeRows();
// Adds the columns "mode" (int) and "widget" (QString) with a row "<widget>_<mode>" for each
// widget in both colour modes, night first.
void addScreenshotRows(const QStringList &widgets);
// Values of an int-based enum that are none of its names, for the tables of refusals: those
// given (the first past the names and the like), then -1 and both ends of the int range.
QList<int> valuesOutsideTheNames(std::initializer_list<int> pastTheNames);
// Adds the column <column> (int) with a row "%d" for each of valuesOutsideTheNames().
void addOutsideTheNamesRows(const char *column, std::initializer_list<int> pastTheNames);
// "night" or "day", as in golden image names.
QString colorModeName(CQuorvelStyle::ColorMode mode);

// The primary screen's font resolution (rounded) and device pixel ratio: what a widget or a
// view's viewport on it measures and paints with. 96 dpi and ratio 1 without a screen.
struct ScreenResolution
{
    int dpi = 96;
    qreal ratio = 1.0;
};
ScreenResolution screenResolution();
// A cleared ARGB32 image of a logical size at the screen's resolution: size times the ratio in
// pixels, with the screen's device pixel ratio and font resolution. Every render helper paints
// into one, so a run at another font resolution or ratio renders as that screen shows.
QImage screenImage(const QSize &size, const QColor &background = Qt::transparent);

// One control element or primitive of the style painted into a transparent image of size.
QImage renderControl(const QStyle *style, QStyle::ControlElement element,
                     const QStyleOption &option, const QSize &size);
QImage renderPrimitive(const QStyle *style, QStyle::PrimitiveElement element,
                       const QStyleOption &option, const QSize &size);

// The widget rendered into a screen image (transparent background).
QImage renderWidget(QWidget *widget);
// A screen image of the given size filled with background, handed to paint.
QImage renderWith(const QSize &size, const QColor &background,
                  const std::function<void(QPainter &)> &paint);

// Sends a left-button mouse event (a move carries no button) straight to the widget; accepted
// tells whether the widget took it.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
               bool *accepted = nullptr);

// One notch of the mouse wheel (delta 120 away from the user, -120 towards) over the point of
// the widget, delivered as the window system delivers it: to the innermost widget there, with
// the focus the wheel gives and, when not taken, on to the parents. Whether one took it.
bool userWheel(QWidget *widget, const QPoint &pos, int delta);

// The paint events a widget gets from its making on, their regions gathered.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *watched);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void clear();

    QRegion painted;
    int paints = 0;
};

class RecordingPaintDevice;

// What is wrong with the texts painted into a recording, one line per fault: elided (an
// ellipsis), glyphs cut by the painter's clip or reaching out of area (a pixel of antialiasing
// allowed), or glyphs less than two pixels away from those of another text.
QStringList textLayoutFaults(const RecordingPaintDevice &recording, const QRectF &area);
// The same for a widget painted into a recording (children included).
QStringList widgetTextFaults(QWidget *widget, QStringList *texts = nullptr);

// Exact colour of one pixel, as "(r,g,b,a)" in failure messages.
QString describe(const QColor &color);
// Each channel within tolerance.
bool near(const QColor &actual, const QColor &expected, int tolerance);

// The capturing message handler every suite shares.
using ::MessageCapture;

// Compares an image with the golden PNG <name>.png, or <name>@2x.png for an image of device
// pixel ratio 2 (channels within 16, at most 0.5 % of the pixels off). A failure writes <name>_actual.png and <name>_diff.png into the test output
// folder and describes it in report. With PENVIK_UPDATE_GOLDENS=1 the golden is written instead.
bool matchesGolden(const QImage &actual, const QString &name, QString *report);

} // namespace quorvel::Gui::Test

#define PENVIK_COMPARE_GOLDEN(image, name)                                                         \
    do {                                                                                           \
        QString goldenReport_;                                                                     \
        if (!quorvel::Gui::Test::matchesGolden((image), (name), &goldenReport_))                   \
            QFAIL(qPrintable(goldenReport_));                                                      \
    } while (false)

// The goldens' folder when PENVIK_GOLDEN_DIR is not set (a suite started by hand, from any
// folder): "golden" beside the suite's source, found from the source tree. Expanded in the
// suite's main(), where __FILE__ names the suite's source (relative to the tree where the
// build maps the prefix away).
#ifdef PENVIK_SOURCE_DIR
#define PENVIK_USE_GOLDEN_SOURCE_DIR()                                                             \
    do {                                                                                           \
        if (qEnvironmentVariableIsEmpty("PENVIK_GOLDEN_DIR")) {                                    \
            const QString source_ = QDir(QStringLiteral(PENVIK_SOURCE_DIR))                        \
                                        .filePath(QString::fromUtf8(__FILE__));                    \
            qputenv("PENVIK_GOLDEN_DIR",                                                           \
                    QFileInfo(source_).absoluteDir().filePath(QStringLiteral("golden")).toUtf8()); \
        }                                                                                          \
    } while (false)
#else
#define PENVIK_USE_GOLDEN_SOURCE_DIR() (void)0
#endif

// main() of a GUI test: the fixed environment, then QApplication and the test object.
#define PENVIK_GUI_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        PENVIK_USE_GOLDEN_SOURCE_DIR();                                                            \
        quorvel::Gui::Test::prepareEnvironment();                                                  \
        quorvel::Gui::Test::prepareResolution();                                                   \
        QApplication app(argc, argv);                                                              \
        quorvel::Gui::Test::prepareApplication();                                                  \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
