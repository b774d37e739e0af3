// What device texts, passwords and remote ids may hold, and how the remote-id spin box steps,
// shows and clamps its ids.
#include "TeskGuiTest.h"

#include "Gui/CDevicePasswordValidator.h"
#include "Gui/CDeviceStringValidator.h"
#include "Gui/CRemIdSpinBox.h"
#include "Gui/CRemIdValidator.h"

#include <QLineEdit>

using namespace P7742::GUI;
using quorvel::CoreLib::DataTypes::CRemId;
using Mode = CRemId::RemIdMode;

Q_DECLARE_METATYPE(QValidator::State)
Q_DECLARE_METATYPE(CRemId::RemIdMode)

namespace {

// A spin box in the mode at the id.
struct SpinBox
{
    SpinBox(Mode mode, const CRemId &at)
    {
        box.setRemIdRangeByMode(mode);
        box.setValue(at.id());
    }
    QString text() const { return box.text(); }
    CRemIdSpinBox box;
};

} // namespace

class TestInputValidators : public QObject
{
    Q_OBJECT

private slots:
    void deviceText_data();
    void deviceText();
    void deviceTextFixupCutsTo15();
    void password_data();
    void password();
    void remId_data();
    void remId();

    void spinBoxStartsAtTheLowestCanId();
    void spinBoxSteps_data();
    void spinBoxSteps();
    void spinBoxButtonsAndKeysAtTheEnds();
    void spinBoxTexts_data();
    void spinBoxTexts();
    void spinBoxModeSwitchClamps();
};

void TestInputValidators::deviceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("name") << "Stage Left 1" << QValidator::Acceptable;
    QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO" << QValidator::Acceptable;
    QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << QValidator::Invalid;
    QTest::newRow("umlaut") << QString::fromUtf8("B\u00fchne") << QValidator::Invalid;
    QTest::newRow("underscore") << "a_b" << QValidator::Invalid;
    QTest::newRow("empty") << "" << QValidator::Acceptable;
    for (const char c : QByteArray("+-*/!?#.:@ "))
        QTest::addRow("punctuation '%c'", c) << QStringLiteral("A%1b").arg(QLatin1Char(c)) << QValidator::Acceptable;
    QTest::newRow("comma") << "a,b" << QValidator::Invalid;
    QTest::newRow("tab") << "a\tb" << QValidator::Invalid;
}

void TestInputValidators::deviceText()
{
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    CDeviceStringValidator validator;
    QString typed = text;
    int pos = typed.length();
    QCOMPARE(validator.validate(typed, pos), state);
    QCOMPARE(typed, text);
}

void TestInputValidators::deviceTextFixupCutsTo15()
{
    CDeviceStringValidator validator;
    QString text = QStringLiteral("Front Fill Left 12");
    validator.fixup(text);
    QCOMPARE(text, QStringLiteral("Front Fill Left"));
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
}

void TestInputValidators::password_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("lower case") << "abc" << "ABC" << QValidator::Acceptable;
    QTest::newRow("mixed") << "aBc" << "ABC" << QValidator::Acceptable;
    QTest::newRow("digit") << "AB1" << "AB1" << QValidator::Invalid;
    QTest::newRow("digit after lower case") << "ab1" << "AB1" << QValidator::Invalid;
    QTest::newRow("empty") << "" << "" << QValidator::Intermediate;
    QTest::newRow("7 characters") << "ABCDEFG" << "ABCDEFG" << QValidator::Acceptable;
    QTest::newRow("8 characters") << "ABCDEFGH" << "ABCDEFGH" << QValidator::Invalid;
    QTest::newRow("umlaut") << QString::fromUtf8("\u00e4B") << QString::fromUtf8("\u00e4B") << QValidator::Invalid;
}

void TestInputValidators::password()
{
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QValidator::State, state);
    CDevicePasswordValidator validator;
    int pos = text.length();
    QCOMPARE(validator.validate(text, pos), state);
    QCOMPARE(text, after);
}

void TestInputValidators::remId_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("repair");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("posMove");
    QTest::addColumn<QValidator::State>("state");
    const auto row = [](const char *name, Mode mode, bool repair, const char *text, const char *after, int posMove,
                        QValidator::State state) {
        QTest::newRow(name) << mode << repair << QString::fromLatin1(text) << QString::fromLatin1(after) << posMove
                            << state;
    };
    const Mode r = Mode::RemId;
    const Mode c = Mode::Can;
    row("1: 12.34", r, true, "12.34", "12.34", 0, QValidator::Acceptable);
    row("1: comma", r, true, "12,34", "12.34", 0, QValidator::Acceptable);
    row("1: digits into the subnet", r, true, "1.234", "12.34", 0, QValidator::Acceptable);
    row("1: leading zero shifted", r, true, "1.012", "10.12", 0, QValidator::Acceptable);
    row("1: dot inserted", r, true, "123", "1.23", 1, QValidator::Acceptable);
    row("1: subnet 100", r, true, "100.1", "100.1", 0, QValidator::Invalid);
    row("1: device 0 typing", r, true, "5.0", "5.0", 0, QValidator::Intermediate);
    row("1: device 00", r, true, "5.00", "5.00", 0, QValidator::Invalid);
    row("1: lone dot", r, true, ".", "0.", 1, QValidator::Intermediate);
    row("1: dot first", r, true, ".5", ".5", 0, QValidator::Intermediate);
    row("1: two dots", r, true, "1.2.3", "1.2.3", 0, QValidator::Invalid);
    row("1: empty", r, true, "", "", 0, QValidator::Intermediate);
    row("1: subnet only", r, true, "12", "12", 0, QValidator::Intermediate);
    row("1: device missing", r, true, "12.", "12.", 0, QValidator::Intermediate);
    row("1: device 64", r, true, "1.64", "1.64", 0, QValidator::Invalid);
    row("1: six characters", r, true, "12.345", "12.345", 0, QValidator::Invalid);
    row("1: letters", r, true, "1a", "1a", 0, QValidator::Invalid);
    row("1 without repairs: shift", r, false, "1.234", "1.234", 0, QValidator::Invalid);
    row("1 without repairs: dot", r, false, "123", "123", 0, QValidator::Invalid);
    row("1 without repairs: comma", r, false, "12,34", "12,34", 0, QValidator::Invalid);
    row("1 without repairs: dot first", r, false, ".", ".", 0, QValidator::Invalid);
    row("2: 7.63", c, true, "7.63", "7.63", 0, QValidator::Acceptable);
    row("2: subnet 8", c, true, "8.01", "8.01", 0, QValidator::Invalid);
    row("2: dot inserted", c, true, "12", "1.2", 1, QValidator::Acceptable);
    row("2: five characters", c, true, "7.630", "7.630", 0, QValidator::Invalid);
    row("2: one digit", c, true, "7", "7", 0, QValidator::Intermediate);
}

void TestInputValidators::remId()
{
    QFETCH(Mode, mode);
    QFETCH(bool, repair);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, posMove);
    QFETCH(QValidator::State, state);
    CRemIdValidator validator(nullptr, mode);
    const int start = text.length();
    int pos = start;
    QCOMPARE(repair ? validator.validate(text, pos) : validator.validate(text, pos, false), state);
    QCOMPARE(text, after);
    QCOMPARE(pos, start + posMove);
}

void TestInputValidators::spinBoxStartsAtTheLowestCanId()
{
    CRemIdSpinBox box;
    QCOMPARE(box.remIdMode(), Mode::Can);
    QCOMPARE(box.text(), QStringLiteral("0.01"));
    QCOMPARE(box.findChild<QLineEdit *>()->inputMask().left(4), QStringLiteral("9.99"));
    QCOMPARE(box.minRemId(), CRemId(0, 1));
    QCOMPARE(box.maxRemId(), CRemId(7, 63));
}

void TestInputValidators::spinBoxSteps_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("to");
    const auto row = [](Mode mode, const char *from, int steps, const char *to) {
        QTest::addRow("%d: %s %+d", int(mode), from, steps)
            << mode << QString::fromLatin1(from) << steps << QString::fromLatin1(to);
    };
    row(Mode::Can, "0.63", 1, "1.01");
    row(Mode::Can, "2.60", 10, "3.07");
    row(Mode::Can, "2.01", -1, "1.63");
    row(Mode::Can, "7.60", 100, "7.63");
    row(Mode::Can, "0.05", -10, "0.01");
    row(Mode::Can, "3.10", -73, "1.63");
    row(Mode::Can, "3.00", 1, "3.01");
    row(Mode::Can, "3.00", -1, "2.63");
    row(Mode::Can, "4.20", 0, "4.20");
    row(Mode::RemId, "98.63", 1, "99.01");
    row(Mode::RemId, "99.62", 5, "99.63");
}

void TestInputValidators::spinBoxSteps()
{
    QFETCH(Mode, mode);
    QFETCH(QString, from);
    QFETCH(int, steps);
    QFETCH(QString, to);
    SpinBox s(mode, CRemId(from));
    s.box.stepBy(steps);
    QCOMPARE(s.box.getCurrentRemId(), CRemId(to));
    QVERIFY(s.box.getCurrentRemId().device() != 0);
}

void TestInputValidators::spinBoxButtonsAndKeysAtTheEnds()
{
    SpinBox low(Mode::Can, CRemId(0, 1));
    QTest::keyClick(&low.box, Qt::Key_Down);
    QCOMPARE(low.text(), QStringLiteral("0.01"));
    QTest::keyClick(&low.box, Qt::Key_Up);
    QCOMPARE(low.text(), QStringLiteral("0.02"));

    SpinBox high(Mode::Can, CRemId(7, 63));
    QTest::keyClick(&high.box, Qt::Key_Up);
    QCOMPARE(high.text(), QStringLiteral("7.63"));
    QTest::keyClick(&high.box, Qt::Key_PageDown);
    QCOMPARE(high.text(), QStringLiteral("7.53"));
}

void TestInputValidators::spinBoxTexts_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QValidator::State>("state");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1: two subnet digits") << Mode::RemId << "5.12" << QValidator::Acceptable << "05.12";
    QTest::newRow("1: clamped device") << Mode::RemId << "99.99" << QValidator::Acceptable << "99.63";
    QTest::newRow("1: device 00") << Mode::RemId << "12.00" << QValidator::Acceptable << "12.01";
    QTest::newRow("1: blank device") << Mode::RemId << "12.3 " << QValidator::Invalid << "12.3 ";
    QTest::newRow("1: one device digit") << Mode::RemId << "12.3" << QValidator::Invalid << "12.3";
    QTest::newRow("1: no dot") << Mode::RemId << "1234" << QValidator::Invalid << "1234";
    QTest::newRow("2: clamped subnet") << Mode::Can << "9.05" << QValidator::Acceptable << "7.05";
    QTest::newRow("2: sign") << Mode::Can << "-1.05" << QValidator::Invalid << "-1.05";
}

void TestInputValidators::spinBoxTexts()
{
    QFETCH(Mode, mode);
    QFETCH(QString, typed);
    QFETCH(QValidator::State, state);
    QFETCH(QString, shown);
    SpinBox s(mode, CRemId(0, 1));
    QCOMPARE(s.box.findChild<QLineEdit *>()->inputMask().left(mode == Mode::Can ? 4 : 5),
             mode == Mode::Can ? QStringLiteral("9.99") : QStringLiteral("99.99"));
    int pos = typed.length();
    QCOMPARE(s.box.validate(typed, pos), state);
    QCOMPARE(typed, shown);
    if (state == QValidator::Acceptable) {
        // The shown text is the text of the value it stands for.
        s.box.setValue(CRemId(shown).id());
        QCOMPARE(s.text(), shown);
    }
}

void TestInputValidators::spinBoxModeSwitchClamps()
{
    SpinBox s(Mode::RemId, CRemId(12, 5));
    QCOMPARE(s.text(), QStringLiteral("12.05"));
    s.box.setRemIdRangeByMode(Mode::Can);
    QCOMPARE(s.box.getCurrentRemId(), CRemId(7, 63));
    QCOMPARE(s.text(), QStringLiteral("7.63"));
    s.box.setRemIdRangeByMode(Mode::RemId);
    QCOMPARE(s.text(), QStringLiteral("07.63"));
}

TESK_GUI_TEST_MAIN(TestInputValidators)

#include "tst_inputvalidators.moc"
