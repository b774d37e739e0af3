// Widget costs: a meter's repaint per value change against a progress bar under the same
// style, and the idle load of push buttons whose loading arrows turn against plain buttons.
#include "BenchRunner.h"
#include "CMeter.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"
#include "WidgetBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QImage>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTimer>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace quorvel::Gui;

namespace {

constexpr int meterCount = 100;
constexpr int buttonCount = 200;

void useApplicationStyle()
{
    if (!qobject_cast<CQuorvelStyle *>(QApplication::style())) {
        auto *style = new CQuorvelStyle(CQuorvelStyle::CM_Night);
        style->setUseOutline(false);
        QApplication::setStyle(style);
        QApplication::setFont(style->font(7));
    }
}

// n value changes spread over count widgets, each repainted offscreen after its change.
template<typename W> void valueChanges(long n, const std::function<void(W &, int)> &setValue)
{
    useApplicationStyle();
    std::vector<std::unique_ptr<W>> widgets;
    for (int i = 0; i < meterCount; ++i) {
        widgets.push_back(std::make_unique<W>());
        widgets.back()->resize(60, 300);
        widgets.back()->ensurePolished();
    }
    QImage image(60, 300, QImage::Format_ARGB32_Premultiplied);
    for (long i = 0; i < n; ++i) {
        W &widget = *widgets[size_t(i % meterCount)];
        setValue(widget, int((i * 37) % 100));
        widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    benchKeep(image.pixel(40, 150));
}

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Counts the timer events that the application delivers.
class TimerCounter : public QObject
{
public:
    long timers = 0;
    long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++timers;
        else if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct IdleLoad
{
    double timersPerSecond;
    double paintsPerSecond;
    double cpuPercent;
};

// Shows count buttons made by make in a window and lets the event loop run for a while.
IdleLoad idleLoad(const std::function<QPushButton *()> &make)
{
    useApplicationStyle();
    QWidget window;
    auto *grid = new QGridLayout(&window);
    for (int i = 0; i < buttonCount; ++i)
        grid->addWidget(make(), i / 10, i % 10);
    window.show();
    QCoreApplication::processEvents();

    TimerCounter counter;
    qApp->installEventFilter(&counter);
    constexpr int milliseconds = 2000;
    const double cpuStart = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = processCpuSeconds() - cpuStart;
    qApp->removeEventFilter(&counter);
    const double seconds = milliseconds / 1000.0;
    return { counter.timers / seconds, counter.paints / seconds, 100.0 * cpu / seconds };
}

// A turning button: enabled again after a disable, which starts the endless animation.
QPushButton *turningButton(bool arrowsVisible)
{
    auto *button = new CPushButton(QStringLiteral("Scan"), -1);
    button->setLoadingArrowVisible(arrowsVisible);
    button->setEnabled(false);
    button->setEnabled(true);
    return button;
}

} // namespace

BENCH_CASE("CMeter value change + paint", 5000, [](long n) {
    valueChanges<CMeter>(n, [](CMeter &m, int v) { m.setValue(double(v)); });
});

BENCH_CASE("QProgressBar value change + paint", 5000, [](long n) {
    valueChanges<QProgressBar>(n, [](QProgressBar &b, int v) { b.setValue(v); });
});

void runWidgetIdleBench()
{
    std::printf("\n%d buttons shown for 2 s (offscreen)      %12s %12s %8s\n", buttonCount,
                "timers/s", "paints/s", "CPU %");
    const struct
    {
        const char *name;
        std::function<QPushButton *()> make;
    } rows[] = {
        { "CPushButton, turning, arrows shown",
          [] {
              return turningButton(true);
          } },
        { "CPushButton, turning, arrows hidden",
          [] {
              return turningButton(false);
          } },
        { "QPushButton",
          [] {
              return new QPushButton(QStringLiteral("Scan"));
          } },
    };
    for (const auto &row : rows) {
        const IdleLoad load = idleLoad(row.make);
        std::printf("%-48s %12.0f %12.0f %8.1f\n", row.name, load.timersPerSecond,
                    load.paintsPerSecond, load.cpuPercent);
    }
    std::printf("(%d meters at 10 values per second: %d value changes per second; multiply by "
                "the ns/op above for the paint load)\n",
                meterCount, meterCount * 10);
}
