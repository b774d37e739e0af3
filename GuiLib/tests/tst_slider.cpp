// The slider: dragging with step rounding, the cursor snap-back outside the range, read-only,
// wheel and keys, the empty range and the size hints.
#include "CQuorvelStyle.h"
#include "CSlider.h"
#include "GuiTestSupport.h"
#include "RecordingPaintDevice.h"

#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// A point inside the handle, right of its tip.
QPoint onHandle(const CSlider &slider)
{
    return QPoint(slider.grooveRect().left() + 12, slider.handlePosition());
}

void sendWheel(QWidget *w, int delta)
{
    const QPoint pos(5, 5);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void dragToTopGivesRoundedUpperEnd()
    {
        CSlider slider;
        slider.setMaximum(10);
        slider.setStepSize(3);
        slider.resize(slider.sizeHint());
        renderWidget(&slider);
        QCOMPARE(slider.handlePosition(), slider.grooveRect().bottom());

        QSignalSpy pressed(&slider, &CSlider::sliderPressed);
        QSignalSpy moved(&slider, &CSlider::sliderMoved);
        QSignalSpy changed(&slider, &CSlider::valueChanged);
        QSignalSpy released(&slider, &CSlider::sliderReleased);
        const QPoint press = onHandle(slider);
        bool accepted = false;
        sendMouse(&slider, QEvent::MouseButtonPress, press, Qt::LeftButton, &accepted);
        QVERIFY(accepted);
        QCOMPARE(pressed.count(), 1);
        sendMouse(&slider, QEvent::MouseMove, press - QPoint(0, 1000), Qt::LeftButton);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved[0][0].toInt(), slider.grooveRect().top());
        QCOMPARE(slider.value(), 9.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toDouble(), 9.0);

        // A drag half way rounds on the step as well.
        sendMouse(&slider, QEvent::MouseMove,
                  QPoint(press.x(), (slider.grooveRect().top() + slider.grooveRect().bottom()) / 2),
                  Qt::LeftButton);
        QCOMPARE(slider.value(), 6.0);
        sendMouse(&slider, QEvent::MouseButtonRelease, press, Qt::NoButton);
        QCOMPARE(released.count(), 1);
        sendMouse(&slider, QEvent::MouseButtonRelease, press, Qt::NoButton);
        QCOMPARE(released.count(), 1);
    }

    void valueOutsideRangeWidensAndSnapsCursorBack()
    {
        CSlider slider;
        slider.setValue(150.0);
        slider.resize(slider.sizeHint());
        renderWidget(&slider);
        QCOMPARE(slider.handlePosition(), slider.grooveRect().top());
        QCOMPARE(slider.valueToPos(150.0), slider.grooveRect().top());
        QCOMPARE(slider.valueToPos(0.0), slider.grooveRect().bottom());
        QCOMPARE(slider.posToValue(slider.grooveRect().top()), 150.0);

        QCursor::setPos(1, 1);
        const QPoint press = onHandle(slider);
        sendMouse(&slider, QEvent::MouseButtonPress, press, Qt::LeftButton);
        sendMouse(&slider, QEvent::MouseMove, press + QPoint(0, 30), Qt::LeftButton);
        QCOMPARE(QCursor::pos(), slider.mapToGlobal(press));
        QVERIFY(slider.value() < 150.0);

        // Within the range the cursor stays where it is.
        slider.setValue(50.0);
        QCursor::setPos(1, 1);
        sendMouse(&slider, QEvent::MouseMove, press + QPoint(0, 40), Qt::LeftButton);
        QCOMPARE(QCursor::pos(), QPoint(1, 1));
        sendMouse(&slider, QEvent::MouseButtonRelease, press, Qt::NoButton);
    }

    void readOnly()
    {
        QWidget window;
        auto *slider = new CSlider(&window);
        slider->resize(slider->sizeHint());
        slider->setValue(50.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        slider->setFocus();
        QVERIFY(slider->hasFocus());
        renderWidget(slider);

        sendMouse(slider, QEvent::MouseMove, onHandle(*slider), Qt::NoButton);
        QCOMPARE(slider->cursor().shape(), Qt::PointingHandCursor);
        sendMouse(slider, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton);
        QCOMPARE(slider->cursor().shape(), Qt::ArrowCursor);

        slider->setReadOnly(true);
        // No focus and no Tab stop.
        QVERIFY(!slider->hasFocus());
        QCOMPARE(slider->focusPolicy(), Qt::NoFocus);
        QSignalSpy changed(slider, &CSlider::valueChanged);
        sendWheel(slider, 240);
        QTest::keyClick(slider, Qt::Key_Up);
        QCOMPARE(changed.count(), 0);
        sendMouse(slider, QEvent::MouseMove, onHandle(*slider), Qt::NoButton);
        QCOMPARE(slider->cursor().shape(), Qt::ArrowCursor);

        const QPoint press = onHandle(*slider);
        sendMouse(slider, QEvent::MouseButtonPress, press, Qt::LeftButton);
        sendMouse(slider, QEvent::MouseMove, press - QPoint(0, 1000), Qt::LeftButton);
        QCOMPARE(slider->value(), 100.0);
        sendMouse(slider, QEvent::MouseButtonRelease, press, Qt::NoButton);

        slider->setReadOnly(false);
        QCOMPARE(slider->focusPolicy(), Qt::StrongFocus);
    }

    void wheelAndKeys()
    {
        QWidget window;
        auto *slider = new CSlider(&window);
        slider->setStepSize(0.5);
        slider->setValue(99.0);
        QSignalSpy changed(slider, &CSlider::valueChanged);

        sendWheel(slider, 120); // no focus
        QCOMPARE(slider->value(), 99.0);

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        slider->setFocus();
        sendWheel(slider, 120);
        QCOMPARE(slider->value(), 99.5);
        sendWheel(slider, 480); // bounded to the maximum
        QCOMPARE(slider->value(), 100.0);
        QTest::keyClick(slider, Qt::Key_Up);
        QCOMPARE(slider->value(), 100.0);
        QCOMPARE(changed.count(), 2);
        QTest::keyClick(slider, Qt::Key_Down);
        QCOMPARE(slider->value(), 99.5);
        slider->setValue(0.0);
        changed.clear();
        QTest::keyClick(slider, Qt::Key_Down);
        QCOMPARE(slider->value(), 0.0);
        QCOMPARE(changed.count(), 0);

        // Blocked signals: the value changes silently.
        slider->blockSignals(true);
        QTest::keyClick(slider, Qt::Key_Up);
        slider->blockSignals(false);
        QCOMPARE(slider->value(), 0.5);
        QCOMPARE(changed.count(), 0);
    }

    void emptyRangeDrawsGrooveAndScaleOnly()
    {
        CSlider slider;
        slider.setMaximum(0.0);
        slider.resize(slider.sizeHint());
        RecordingPaintDevice device(slider.size());
        slider.render(&device, QPoint(), QRegion(), QWidget::RenderFlags()); // no background
        QVERIFY(slider.handlePath().isEmpty());
        QCOMPARE(slider.handlePosition(), 0);
        QCOMPARE(device.pathCount, 0);
        QCOMPARE(device.fills.size(), 1); // the groove
        QVERIFY(!device.texts.isEmpty()); // the scale
        bool accepted = true;
        sendMouse(&slider, QEvent::MouseButtonPress, QPoint(slider.grooveRect().left() + 5, 0),
                  Qt::LeftButton, &accepted);
        QVERIFY(!accepted);
    }

    void sizeHints()
    {
        CSlider slider;
        const int scaleWidth = slider.fontMetrics().horizontalAdvance(QStringLiteral("-1024"));
        QCOMPARE(slider.sizeHint(), QSize(scaleWidth + 55, 300));
        slider.setShowScale(false);
        QCOMPARE(slider.sizeHint(), QSize(40, 300));
        QCOMPARE(slider.minimumSizeHint(), QSize(60, 40));
        QCOMPARE(slider.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(slider.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(slider.focusPolicy(), Qt::StrongFocus);
    }
};

PENVIK_GUI_TEST_MAIN(TestSlider)
#include "tst_slider.moc"
