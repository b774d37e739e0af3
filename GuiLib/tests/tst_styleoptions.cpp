// The library's style options and their conversions from the Qt options.
#include "CStyleOptionButton.h"
#include "CStyleOptionLoadingArrow.h"
#include "CStyleOptionProgressBar.h"
#include "CStyleOptionRemoteButton.h"
#include "GuiTestSupport.h"

using namespace quorvel::Gui;

namespace {

void customise(CStyleOptionButton &o)
{
    o.drawBorders = DB_Left | DB_Split;
    o.roundCorners = RC_TopLeft;
    o.colorIndex = 7;
    o.customDownColor = Qt::red;
    o.loadingArrowVisible = 1;
    o.loadingArrowPosition = CStyleOptionButton::LoadingArrowTrailing;
    o.loadingArrowAngle = 30;
    o.loadingArrowCount = 1;
    o.rotationDirection = CStyleOptionButton::CounterClockwise;
}

void verifyDefaults(const CStyleOptionButton &o)
{
    QCOMPARE(o.drawBorders, DrawBorder(DB_All));
    QCOMPARE(o.roundCorners, RoundCorner(RC_All));
    QCOMPARE(o.colorIndex, -1);
    QVERIFY(!o.customDownColor.isValid());
    QCOMPARE(int(o.loadingArrowVisible), 0);
    QCOMPARE(o.loadingArrowPosition, CStyleOptionButton::LoadingArrowLeading);
    QCOMPARE(o.loadingArrowAngle, 0);
    QCOMPARE(o.loadingArrowCount, 2);
    QCOMPARE(o.rotationDirection, CStyleOptionButton::Clockwise);
}

} // namespace

class TestStyleOptions : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        CStyleOptionButton button;
        QCOMPARE(button.version, 2);
        QCOMPARE(button.type, int(QStyleOption::SO_Button));
        verifyDefaults(button);

        CStyleOptionRemoteButton remote;
        QCOMPARE(remote.version, 3);
        QVERIFY(!remote.differentValues);

        CStyleOptionProgressBar bar;
        QCOMPARE(bar.version, 3);
        QCOMPARE(bar.type, int(QStyleOption::SO_ProgressBar));
        QVERIFY(bar.drawGroove);

        CStyleOptionLoadingArrow arrow;
        QCOMPARE(arrow.type, 0xF01);
        QCOMPARE(arrow.version, 1);
        QCOMPARE(arrow.angle, 0);
        QCOMPARE(arrow.count, 1);
        QCOMPARE(arrow.rotationDirection, 0);
    }

    void fromPlainButton()
    {
        QStyleOptionButton plain;
        plain.text = QStringLiteral("OK");
        plain.features = QStyleOptionButton::DefaultButton;
        plain.iconSize = QSize(7, 9);
        plain.rect = QRect(1, 2, 30, 40);
        const CStyleOptionButton styled(plain);
        QCOMPARE(styled.version, 2);
        QCOMPARE(styled.text, plain.text);
        QCOMPARE(styled.features, plain.features);
        QCOMPARE(styled.iconSize, plain.iconSize);
        QCOMPARE(styled.rect, plain.rect);
        verifyDefaults(styled);

        // Assignment from a plain option leaves the added members as they were.
        CStyleOptionButton target;
        customise(target);
        target = plain;
        QCOMPARE(target.colorIndex, 7);
        QCOMPARE(target.version, 2);
        QCOMPARE(target.text, plain.text);
    }

    void fromStyledButton()
    {
        CStyleOptionButton source;
        customise(source);
        const QStyleOptionButton &asQt = source;
        const CStyleOptionButton copy(asQt);
        QCOMPARE(copy.drawBorders, source.drawBorders);
        QCOMPARE(copy.roundCorners, source.roundCorners);
        QCOMPARE(copy.colorIndex, 7);
        QCOMPARE(copy.customDownColor, QColor(Qt::red));
        QCOMPARE(int(copy.loadingArrowVisible), 1);
        QCOMPARE(copy.loadingArrowPosition, CStyleOptionButton::LoadingArrowTrailing);
        QCOMPARE(copy.loadingArrowAngle, 30);
        QCOMPARE(copy.loadingArrowCount, 1);
        QCOMPARE(copy.rotationDirection, CStyleOptionButton::CounterClockwise);
    }

    void remoteRoundTrip()
    {
        CStyleOptionRemoteButton remote;
        customise(remote);
        remote.differentValues = true;
        const QStyleOptionButton &asQt = remote;
        const CStyleOptionRemoteButton back(asQt);
        QVERIFY(back.differentValues);
        QCOMPARE(back.version, 3);
        verifyDefaults(back);

        // From a version-2 option differentValues is false; assignment keeps the styled members.
        CStyleOptionButton styled;
        CStyleOptionRemoteButton target;
        customise(target);
        target.differentValues = true;
        target = static_cast<const QStyleOptionButton &>(styled);
        QVERIFY(!target.differentValues);
        QCOMPARE(target.colorIndex, 7);
    }

    void progressBar()
    {
        CStyleOptionProgressBar source;
        source.drawGroove = false;
        source.progress = 42;
        const QStyleOptionProgressBar &asQt = source;
        const CStyleOptionProgressBar copy(asQt);
        QVERIFY(!copy.drawGroove);
        QCOMPARE(copy.progress, 42);

        QStyleOptionProgressBar plain;
        plain.maximum = 9;
        const CStyleOptionProgressBar fromPlain(plain);
        QVERIFY(fromPlain.drawGroove);
        QCOMPARE(fromPlain.maximum, 9);
        QCOMPARE(fromPlain.version, 3);
    }

    void loadingArrowFromOption()
    {
        QStyleOption base;
        base.rect = QRect(3, 4, 5, 6);
        base.state = QStyle::State_Enabled | QStyle::State_On;
        const CStyleOptionLoadingArrow arrow(base);
        QCOMPARE(arrow.rect, base.rect);
        QCOMPARE(arrow.state, base.state);
        QCOMPARE(arrow.type, 0xF01);
        QCOMPARE(arrow.version, 1);
        QCOMPARE(arrow.count, 1);
    }
};

PENVIK_GUI_TEST_MAIN(TestStyleOptions)
#include "tst_styleoptions.moc"
