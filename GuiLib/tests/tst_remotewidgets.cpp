// Remote push button and remote spin box: actions, answers of the receiver, remote values,
// the different-values pop-up, edit mode and screenshots.
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"
#include "remoteControl/CRemoteChannelControl.h"
#include "remoteControl/CRemotePushButton.h"
#include "remoteControl/CRemoteSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// Records every tryAction and answers it with a chosen result code (and value).
struct Receiver
{
    explicit Receiver(ARemoteControl *control)
    {
        QObject::connect(control, &ARemoteControl::tryAction, [this](CRemoteActionData &data) {
            received << data;
            data.result = result;
            if (answer.isValid())
                data.value = answer;
        });
    }
    QList<CRemoteActionData> received;
    int result = 0;
    QVariant answer;
};

struct ButtonFixture
{
    ButtonFixture()
    {
        parent.resize(200, 100);
        button = std::make_unique<CRemotePushButton>(false, &parent, QStringLiteral("Power"),
                                                     QStringLiteral("0.01/0/Config_Power/0"), 4);
        button->setGeometry(QRect(10, 10, 120, 40));
        button->show();
        parent.show();
    }
    CRemotePushButton::CButton *widget() const { return button->button(); }
    QWidget parent;
    std::unique_ptr<CRemotePushButton> button;
};

} // namespace

class TestRemoteWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void pushButtonClick_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("accepted") << 0 << true;
        QTest::newRow("adjusted") << 1 << false;
        QTest::newRow("refused") << 6 << false;
    }
    void pushButtonClick()
    {
        QFETCH(int, result);
        QFETCH(bool, checkedAfter);
        ButtonFixture f;
        QCOMPARE(f.button->type(), int(RCT_Switch));
        QVERIFY(f.widget()->isCheckable());
        QCOMPARE(f.widget()->text(), QStringLiteral("Power"));
        QCOMPARE(f.widget()->colorIndex(), 4);
        QCOMPARE(f.widget()->focusPolicy(), Qt::StrongFocus);
        Receiver receiver(f.button.get());
        receiver.result = result;
        QTest::mouseClick(f.widget(), Qt::LeftButton);
        QCOMPARE(receiver.received.size(), 1);
        QCOMPARE(receiver.received[0].value, QVariant(true));
        QCOMPARE(receiver.received[0].functionKey, QStringLiteral("0.01/0/Config_Power/0"));
        QCOMPARE(f.widget()->isChecked(), checkedAfter);
    }

    void pushButtonValueChanged()
    {
        ButtonFixture f;
        Receiver receiver(f.button.get());
        f.button->valueChanged(QStringLiteral("other"), true);
        QVERIFY(!f.widget()->isChecked());
        f.button->valueChanged(QStringLiteral("0.01/0/Config_Power/0"), false);
        QVERIFY(!f.button->flags().testFlag(CF_Checked));
        f.button->valueChanged(QStringLiteral("0.01/0/Config_Power/0"), true);
        QVERIFY(f.widget()->isChecked());
        QVERIFY(f.button->flags().testFlag(CF_Checked));
        QVERIFY(receiver.received.isEmpty());
    }

    void popUp()
    {
        QTemporaryDir dir;
        QImage image(15, 15, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        image.save(dir.filePath(QStringLiteral("diff.png")));
        ButtonFixture f;
        f.button->imageList() = {{dir.filePath(QStringLiteral("diff.png")), SF_DifferentValues}};
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(f.widget(), &enter);
        QVERIFY(!f.widget()->onButton());

        f.button->setDifferentValues(true);
        QVERIFY(f.button->differentValues());
        QVERIFY(f.button->signalWindow());
        QVERIFY(f.button->signalWindow()->isVisible());
        QApplication::sendEvent(f.widget(), &enter);
        auto *on = f.widget()->onButton();
        auto *off = f.widget()->offButton();
        QVERIFY(on && off);
        QVERIFY(on->isVisible() && off->isVisible());
        QVERIFY(on->geometry().right() < off->geometry().left());
        QVERIFY(f.button->signalWindow()->isHidden());
        // Split icon 1: bar for on, circle for off.
        QCOMPARE(on->icon().availableSizes().value(0), QSize(16, 16));

        Receiver receiver(f.button.get());
        f.widget()->setChecked(true);
        QTest::mouseClick(off, Qt::LeftButton);
        QVERIFY(!f.widget()->onButton());
        QVERIFY(!f.button->differentValues());
        QVERIFY(!f.widget()->isChecked());
        QCOMPARE(receiver.received.size(), 1);
        QCOMPARE(receiver.received[0].value, QVariant(false));
        QVERIFY(!f.button->signalWindow());
    }

    void popUpIcons_data()
    {
        QTest::addColumn<int>("splitIcon");
        QTest::addColumn<QSize>("onSize");
        QTest::addColumn<QSize>("offSize");
        QTest::newRow("none") << 0 << QSize() << QSize();
        QTest::newRow("bar and circle") << 1 << QSize(16, 16) << QSize(16, 16);
        QTest::newRow("speakers") << 2 << QSize(19, 13) << QSize(15, 13);
    }
    void popUpIcons()
    {
        QFETCH(int, splitIcon);
        QFETCH(QSize, onSize);
        QFETCH(QSize, offSize);
        ButtonFixture f;
        f.button->setSplitButtonIcon(CRemotePushButton::SplitButtonIcon(splitIcon));
        f.button->setDifferentValues(true);
        f.widget()->createRadioButtons();
        QCOMPARE(f.widget()->onButton()->icon().isNull(), splitIcon == 0);
        QCOMPARE(f.widget()->onButton()->checkedIcon().isNull(), splitIcon == 0);
        if (splitIcon != 0) {
            QCOMPARE(f.widget()->onButton()->icon().availableSizes().value(0), onSize);
            QCOMPARE(f.widget()->offButton()->icon().availableSizes().value(0), offSize);
        }
    }

    void popUpFocusLeaves()
    {
        ButtonFixture f;
        QLineEdit elsewhere(&f.parent);
        elsewhere.move(0, 60);
        elsewhere.show();
        f.button->setDifferentValues(true);
        f.widget()->createRadioButtons();
        QApplication::setActiveWindow(&f.parent);
        f.widget()->onButton()->setFocus();
        f.widget()->offButton()->setFocus(); // between the two: kept
        QVERIFY(f.widget()->onButton());
        elsewhere.setFocus();
        QVERIFY(!f.widget()->onButton());
    }

    void pushButtonEditMode()
    {
        ButtonFixture f;
        f.button->setCurrentValue(false);
        f.button->onWorkModeChanging(ARemoteControl::WM_Edit);
        QVERIFY(f.widget()->isDown());
        f.button->onWorkModeChanging(ARemoteControl::WM_Operate);
        QVERIFY(!f.widget()->isDown());
        f.button->setCurrentValue(true);
        f.button->onWorkModeChanging(ARemoteControl::WM_Edit);
        f.button->onWorkModeChanging(ARemoteControl::WM_Operate);
        QVERIFY(f.widget()->isDown());
    }

    void spinBox()
    {
        QWidget parent;
        CRemoteSpinBox control(false, &parent, QStringLiteral("0.01/2/Gain/0"), AT_AppCommand);
        QCOMPARE(control.type(), int(RCT_Digital));
        control.setGeometry(QRect(0, 0, 100, 24));
        control.show();
        parent.show();
        QDoubleSpinBox *box = control.spinBox();
        QVERIFY(box);
        box->setRange(-10, 10);
        Receiver receiver(&control);

        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(receiver.received.size(), 3);
        QCOMPARE(receiver.received[2].value, QVariant(3.0));
        QCOMPARE(receiver.received[0].value, QVariant(1.0));

        control.valueChanged(QStringLiteral("0.01/2/Gain/0"), 5.0);
        QCOMPARE(box->value(), 5.0);
        QCOMPARE(receiver.received.size(), 3);
        box->setValue(4.0);
        control.valueChanged(QStringLiteral("0.01/2/Gain/0"), 5.0); // already current
        QCOMPARE(box->value(), 4.0);
        control.valueChanged(QStringLiteral("other"), 8.0);
        QCOMPARE(control.value(), QVariant(5.0));

        receiver.result = 1;
        receiver.answer = 2.5;
        control.onEditingFinished();
        QCOMPARE(box->value(), 2.5);

        receiver.received.clear();
        control.setFlags(control.flags() | CF_Conflicted);
        control.onEditingFinished();
        QVERIFY(receiver.received.isEmpty());
    }

    void screenshots_data() { addColorModeRows(); }
    void screenshots()
    {
        QFETCH(int, mode);
        installStyle(CQuorvelStyle::ColorMode(mode));
        const QString suffix = colorModeName(CQuorvelStyle::ColorMode(mode));
        QTemporaryDir dir;
        QImage image(15, 15, QImage::Format_ARGB32);
        image.fill(QColor(240, 180, 0));
        image.save(dir.filePath(QStringLiteral("warn.png")));

        QWidget parent;
        parent.resize(420, 140);
        CRemotePushButton checked(false, &parent, QStringLiteral("ON"), QStringLiteral("a"), 2);
        checked.setGeometry(QRect(10, 10, 90, 32));
        checked.setChecked(true);
        CRemotePushButton different(false, &parent, QStringLiteral("MIX"), QStringLiteral("b"), 4);
        different.setGeometry(QRect(110, 10, 90, 32));
        different.setDifferentValues(true);
        CRemotePushButton popped(false, &parent, QStringLiteral("MIX"), QStringLiteral("c"), 4);
        popped.setGeometry(QRect(210, 10, 90, 32));
        popped.setDifferentValues(true);
        CRemoteSpinBox spin(false, &parent, QStringLiteral("d"), AT_None);
        spin.setGeometry(QRect(10, 60, 100, 26));
        spin.imageList() = {{dir.filePath(QStringLiteral("warn.png")), SF_Warning}};
        CRemoteChannelControl channel(false, &parent, QString(), AT_None);
        channel.setGeometry(QRect(310, 10, 100, 120));
        for (ARemoteControl *c : std::initializer_list<ARemoteControl *>{
                 &checked, &different, &popped, &spin, &channel})
            c->show();
        spin.setStateFlags(SF_Warning);
        popped.button()->createRadioButtons();
        parent.show();
        QApplication::processEvents();
        PENVIK_COMPARE_GOLDEN(renderWidget(&parent),
                              QStringLiteral("remotecontrols_%1").arg(suffix));
    }
};

PENVIK_GUI_TEST_MAIN(TestRemoteWidgets)
#include "tst_remotewidgets.moc"
