// Push buttons: settings, loading-arrow animation, action mirroring; the radio button's option.
#include "CPushButton.h"
#include "CQuorvelStyle.h"
#include "CRadioButton.h"
#include "CStyleOptionButton.h"
#include "GuiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// Counts the events of one type that reach the objects it filters.
class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, int *count)
        : m_type(type)
        , m_count(count)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        *m_count += event->type() == m_type ? 1 : 0;
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

double luminance(QRgb rgb)
{
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
        0.0722 * channel(qBlue(rgb));
}

// Contrast ratios of the pixels inside a button image's borders against the face (the median
// of their row, which text covers only in part), the highest first.
QVector<double> contrastsToFace(const QImage &image)
{
    QVector<double> ratios;
    for (int y = 3; y < image.height() - 3; ++y) {
        QVector<double> row;
        for (int x = 3; x < image.width() - 3; ++x)
            row << luminance(image.pixel(x, y));
        QVector<double> sorted = row;
        std::sort(sorted.begin(), sorted.end());
        const double face = sorted.at(sorted.size() / 2);
        for (double l : qAsConst(row))
            ratios << (qMax(l, face) + 0.05) / (qMin(l, face) + 0.05);
    }
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios;
}

// Text pixels of a button image: those whose contrast against the face is at least minRatio.
int pixelsStandingOut(const QImage &image, double minRatio)
{
    const QVector<double> ratios = contrastsToFace(image);
    return int(std::count_if(ratios.cbegin(), ratios.cend(),
                             [minRatio](double r) { return r >= minRatio; }));
}

} // namespace

class TestPushButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void construction_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");
        QTest::newRow("no colour") << -2 << -1;
        QTest::newRow("colour 5") << 5 << 5;
    }
    void construction()
    {
        QFETCH(int, given);
        QFETCH(int, expected);
        std::unique_ptr<CPushButton> button(
            given == -2 ? new CPushButton : new CPushButton(QStringLiteral("Scan"), given));
        QVERIFY(button->isCheckable());
        QCOMPARE(button->colorIndex(), expected);
        QCOMPARE(button->loadingArrowCount(), 2);
        QCOMPARE(button->loadingArrowPosition(), CStyleOptionButton::LoadingArrowTrailing);
        QVERIFY(!button->loadingArrowVisible());
        QCOMPARE(button->drawBorders(), DrawBorder(DB_All));
        QCOMPARE(button->roundCorners(), RoundCorner(RC_All));
        QCOMPARE(button->loadingArrowDuration(), 1000);
        QCOMPARE(button->loadingArrowLoopCount(), -1);
        QPropertyAnimation *animation = button->loadingArrowAnimation();
        QCOMPARE(animation->propertyName(), QByteArray("loadingArrowAngle"));
        QCOMPARE(animation->startValue(), QVariant(0));
        QCOMPARE(animation->endValue(), QVariant(360));
        QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    }

    void arrowSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("count 0 ignored") << "count" << 0 << 2;
        QTest::newRow("count 4 ignored") << "count" << 4 << 2;
        QTest::newRow("count 1") << "count" << 1 << 1;
        QTest::newRow("count 3") << "count" << 3 << 3;
        QTest::newRow("position 0") << "position" << 0 << 0;
        QTest::newRow("position 2 is leading") << "position" << 2 << 0;
        QTest::newRow("position 3 is trailing") << "position" << 3 << 1;
    }
    void arrowSettings()
    {
        QFETCH(QString, setting);
        QFETCH(int, given);
        QFETCH(int, stored);
        CPushButton button;
        if (setting == QLatin1String("count")) {
            button.setLoadingArrowCount(given);
            QCOMPARE(button.loadingArrowCount(), stored);
        } else {
            button.setLoadingArrowPosition(CPushButton::Position(given));
            QCOMPARE(int(button.loadingArrowPosition()), stored);
        }
    }

    // A position that is no edge is refused with a warning: from the leading edge too, so that
    // a value taken for trailing shows.
    void arrowPositionOutsideTheNames_data() { addOutsideTheNamesRows("given", { 4, 5 }); }
    void arrowPositionOutsideTheNames()
    {
        QFETCH(int, given);
        CPushButton button;
        button.setLoadingArrowPosition(CStyleOptionButton::LoadingArrowLeading);
        MessageCapture capture;
        button.setLoadingArrowPosition(CPushButton::Position(given));
        QCOMPARE(button.loadingArrowPosition(), CStyleOptionButton::LoadingArrowLeading);
        button.setProperty("loadingArrowPosition", given);
        QCOMPARE(button.loadingArrowPosition(), CStyleOptionButton::LoadingArrowLeading);
        const QString warning =
            QStringLiteral("Invalid Position %1 in setLoadingArrowPosition").arg(given);
        QCOMPARE(capture.texts(), QStringList({ warning, warning }));
    }

    void propertyResets()
    {
        CPushButton button(7);
        button.setCustomDownColor(Qt::red);
        const QMetaObject *meta = button.metaObject();
        QVERIFY(meta->property(meta->indexOfProperty("colorIndex")).reset(&button));
        QVERIFY(meta->property(meta->indexOfProperty("customDownColor")).reset(&button));
        QCOMPARE(button.colorIndex(), -1);
        QVERIFY(!button.customDownColor().isValid());
    }

    // The option carries every setting; the repainted area is the style's arrow rectangle + 1.
    void styleOptionAndArrowRect()
    {
        CPushButton button(QStringLiteral("Scan"), 3);
        button.resize(140, 30);
        button.setDrawBorders(DB_Left | DB_Top);
        button.setRoundCorners(RC_TopLeft);
        button.setCustomDownColor(Qt::blue);
        button.setRotationDirection(CStyleOptionButton::CounterClockwise);
        button.setLoadingArrowCount(3);
        button.setLoadingArrowVisible();
        CStyleOptionButton option;
        button.initStyleOption(&option);
        button.initStyleOption(nullptr); // does nothing
        QCOMPARE(option.colorIndex, 3);
        QCOMPARE(option.drawBorders, DB_Left | DB_Top);
        QCOMPARE(option.roundCorners, RoundCorner(RC_TopLeft));
        QCOMPARE(option.customDownColor, QColor(Qt::blue));
        QCOMPARE(int(option.loadingArrowVisible), 1);
        QCOMPARE(option.loadingArrowCount, 3);
        QCOMPARE(option.loadingArrowPosition, CStyleOptionButton::LoadingArrowTrailing);
        QCOMPARE(option.rotationDirection, CStyleOptionButton::CounterClockwise);
        QCOMPARE(option.text, QStringLiteral("Scan"));

        const QRect styleRect =
            button.style()->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, &option, &button);
        QVERIFY(!styleRect.isNull());
        QCOMPARE(button.loadingArrowRect(), styleRect.adjusted(-1, -1, 1, 1));

        // Moving the arrows to the leading edge moves the repainted area with them.
        button.setLoadingArrowPosition(CStyleOptionButton::LoadingArrowLeading);
        button.initStyleOption(&option);
        QCOMPARE(button.loadingArrowRect(),
                 button.style()
                     ->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, &option, &button)
                     .adjusted(-1, -1, 1, 1));
        QVERIFY(button.loadingArrowRect().center().x() < button.width() / 2);

        // A resize recomputes it (hidden widgets get their resize event when shown).
        button.show();
        button.resize(240, 40);
        button.initStyleOption(&option);
        QCOMPARE(button.loadingArrowRect(),
                 button.style()
                     ->subElementRect(CQuorvelStyle::SE_ButtonLoadingArrow, &option, &button)
                     .adjusted(-1, -1, 1, 1));
    }

    // Checked through state and current time: disabling stops, enabling restarts at angle 0.
    void animationFollowsEnabledState()
    {
        CPushButton button;
        QPropertyAnimation *animation = button.loadingArrowAnimation();
        button.setEnabled(false);
        QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
        button.setEnabled(true);
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
        animation->setCurrentTime(250);
        QCOMPARE(button.loadingArrowAngle(), 90);
        button.setEnabled(false);
        QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
        QCOMPARE(button.loadingArrowAngle(), 90);
        button.setEnabled(true);
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
        QCOMPARE(animation->currentLoopTime(), 0);
        QCOMPARE(button.loadingArrowAngle(), 0);
        // Hidden arrows still turn: the animation only changes the stored angle.
        QVERIFY(!button.loadingArrowVisible());
        animation->setCurrentTime(1500);
        QCOMPARE(button.loadingArrowAngle(), 180);

        button.setLoadingArrowDuration(2000);
        QCOMPARE(button.loadingArrowDuration(), 2000);
        button.setLoadingArrowLoopCount(3);
        QCOMPARE(button.loadingArrowLoopCount(), 3);
    }

    // A visible arrow is repainted when its angle passes a step, not at every change of it.
    void arrowRepaintsByStep()
    {
        QWidget window;
        auto *button = new CPushButton(QStringLiteral("Scan"), 5, &window);
        button->resize(140, 30);
        button->setLoadingArrowVisible();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int paints = 0;
        EventCounter counter(QEvent::Paint, &paints);
        button->installEventFilter(&counter);
        // The angles come from the test alone.
        button->loadingArrowAnimation()->stop();
        const auto angleTo = [button](int angle) {
            button->setProperty("loadingArrowAngle", angle);
            QCoreApplication::sendPostedEvents();
        };
        angleTo(0);
        paints = 0;
        for (int angle = 1; angle < CPushButton::LoadingArrowStepDegrees; ++angle)
            angleTo(angle);
        QCOMPARE(paints, 0);
        angleTo(CPushButton::LoadingArrowStepDegrees);
        QCOMPARE(paints, 1);
        angleTo(3 * CPushButton::LoadingArrowStepDegrees + 2);
        QCOMPARE(paints, 2);
        QCOMPARE(button->loadingArrowAngle(), 3 * CPushButton::LoadingArrowStepDegrees + 2);
    }

    // The one real-time run: the angle advances on the event loop within a bounded 1.2 s.
    void animationRunsInRealTime()
    {
        CPushButton button;
        button.setLoadingArrowVisible(true);
        button.setEnabled(false);
        button.setEnabled(true);
        QSet<int> angles;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 1200) {
            QTest::qWait(50);
            angles.insert(button.loadingArrowAngle());
        }
        QVERIFY2(angles.size() > 5, qPrintable(QString::number(angles.size())));
        QCOMPARE(button.loadingArrowAnimation()->state(), QAbstractAnimation::Running);
    }

    void actions()
    {
        CPushButton button;
        QAction action(QStringLiteral("Scan"), nullptr);
        QSignalSpy triggered(&action, &QAction::triggered);

        QAction disabled(QStringLiteral("Off"), nullptr);
        disabled.setEnabled(false);
        CPushButton other;
        other.addAction(&disabled);
        QVERIFY(other.isEnabled()); // adding copies no state

        button.addAction(&action);
        QVERIFY(button.isEnabled());
        action.setEnabled(false);
        QVERIFY(!button.isEnabled());
        action.setEnabled(true);
        QVERIFY(button.isEnabled());

        action.setCheckable(false);
        QVERIFY(!button.isCheckable());
        action.setCheckable(true);
        action.setChecked(true);
        QVERIFY(button.isChecked());

        button.click();
        QCOMPARE(triggered.count(), 1);
        button.removeAction(&action);
        button.click();
        QCOMPARE(triggered.count(), 1);
    }

    // Disabled buttons and check boxes keep a readable label: at least 3:1 against the face,
    // measured in the rendered image (the text covers well over a handful of such pixels).
    void disabledLabelsReadable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("checked");
        for (auto mode : { CQuorvelStyle::CM_Night, CQuorvelStyle::CM_Day }) {
            for (const char *kind : { "push", "colour", "qt", "check" }) {
                for (bool checked : { false, true }) {
                    const QString name = colorModeName(mode) + QLatin1Char(' ') +
                        QLatin1String(kind) + (checked ? " checked" : "");
                    QTest::newRow(qPrintable(name)) << int(mode) << QString::fromLatin1(kind)
                                                    << checked;
                }
            }
        }
    }
    void disabledLabelsReadable()
    {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(bool, checked);
        installStyle(CQuorvelStyle::ColorMode(mode));
        std::unique_ptr<QAbstractButton> button;
        if (kind == QLatin1String("check")) {
            button = std::make_unique<QCheckBox>(QStringLiteral("Limiter"));
            QApplication::style()->polish(button.get());
        } else if (kind == QLatin1String("qt")) {
            button = std::make_unique<QPushButton>(QStringLiteral("Limiter"));
            button->setCheckable(true);
        } else {
            button = std::make_unique<CPushButton>(QStringLiteral("Limiter"),
                                                   kind == QLatin1String("colour") ? 3 : -1);
        }
        button->setChecked(checked);
        button->resize(90, 28);
        button->setEnabled(false);
        const QImage image = renderWidget(button.get());
        const int standingOut = pixelsStandingOut(image, 3.0);
        QVERIFY2(standingOut >= 15, qPrintable(QString::number(standingOut)));

        // Enabled, the label stands out too (the enabled colours are the table's).
        button->setEnabled(true);
        const QImage enabled = renderWidget(button.get());
        QVERIFY(pixelsStandingOut(enabled, 3.0) >= 15);
        // Under the veil a push button's label stays dimmer than enabled (the tenth strongest
        // text pixel), so that a disabled button never looks enabled.
        if (kind != QLatin1String("check")) {
            const double disabledLabel = contrastsToFace(image).at(10);
            const double enabledLabel = contrastsToFace(enabled).at(10);
            QVERIFY2(disabledLabel < enabledLabel,
                     qPrintable(QStringLiteral("%1 against %2").arg(disabledLabel).arg(enabledLabel)));
        }
        installStyle(CQuorvelStyle::CM_Night);
    }

    void radioButtonOption()
    {
        CRadioButton radio(QStringLiteral("Left"), 4);
        radio.setUserData(42);
        QCOMPARE(radio.userData(), QVariant(42));
        CStyleOptionButton option;
        option.loadingArrowVisible = 1;
        radio.initStyleOption(&option);
        QCOMPARE(option.colorIndex, 4);
        QCOMPARE(int(option.loadingArrowVisible), 0);
        QCOMPARE(option.text, QStringLiteral("Left"));
        const QMetaObject *meta = radio.metaObject();
        QVERIFY(meta->property(meta->indexOfProperty("colorIndex")).reset(&radio));
        QCOMPARE(radio.colorIndex(), -1);
    }
};

PENVIK_GUI_TEST_MAIN(TestPushButtons)
#include "tst_pushbuttons.moc"
