// Screenshots of the library's meters, slider, title widget and progress label in both colour
// modes, compared with the golden images.
#include "CLabel.h"
#include "CMeter.h"
#include "CMultiWayMeter.h"
#include "CProgressLabel.h"
#include "CQuorvelStyle.h"
#include "CSlider.h"
#include "CTitleWidget.h"
#include "GuiTestSupport.h"

#include <QVBoxLayout>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

QImage meter()
{
    CMeter meter;
    meter.setShowThreshold(true);
    meter.setThreshold(60.0);
    meter.setValue(75.0);
    meter.resize(meter.sizeHint().width() + 4, 200);
    return renderWidget(&meter);
}

QImage multiWayMeter()
{
    CMultiWayMeter meters(3);
    meters.setThresholdVisible(true);
    meters.setThreshold(70.0);
    meters.setSpacing(4);
    meters.setValue(30.0, 0);
    meters.setValue(60.0, 1);
    meters.setValue(90.0, 2);
    meters.setColor(QColor(0, 160, 220));
    meters.resize(meters.sizeHint().width() + 8, 200);
    return renderWidget(&meters);
}

QImage slider()
{
    CSlider slider;
    slider.setMinimum(-60.0);
    slider.setMaximum(12.0);
    slider.setValue(-6.0);
    slider.resize(slider.sizeHint().width(), 220);
    return renderWidget(&slider);
}

QImage titleWidget()
{
    CTitleWidget title(QStringLiteral("Outputs"));
    title.setTitleColorIndex(5);
    auto *label = new CLabel(QStringLiteral("Channel 1 to 4"));
    label->setContentsMargins(6, 4, 6, 4);
    title.setContentsWidget(label);
    title.resize(170, 80);
    title.layout()->activate();
    return renderWidget(&title);
}

QImage progressLabel()
{
    CProgressLabel bar(QStringLiteral("Updating firmware of Amplifier 12 in the left array"));
    bar.setRange(0, 100);
    bar.setValue(40);
    bar.resize(180, 22);
    return renderWidget(&bar);
}

} // namespace

class TestWidgetScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void widgets_data()
    {
        addScreenshotRows({ "meter", "multiwaymeter", "slider", "titlewidget", "progresslabel" });
    }
    void widgets()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = static_cast<CQuorvelStyle::ColorMode>(mode);
        installStyle(colorMode);
        QImage image;
        if (widget == QLatin1String("meter"))
            image = meter();
        else if (widget == QLatin1String("multiwaymeter"))
            image = multiWayMeter();
        else if (widget == QLatin1String("slider"))
            image = slider();
        else if (widget == QLatin1String("titlewidget"))
            image = titleWidget();
        else
            image = progressLabel();
        PENVIK_COMPARE_GOLDEN(image, widget + QLatin1Char('_') + colorModeName(colorMode));
    }
};

PENVIK_GUI_TEST_MAIN(TestWidgetScreenshots)
#include "tst_screenshots_widgets.moc"
