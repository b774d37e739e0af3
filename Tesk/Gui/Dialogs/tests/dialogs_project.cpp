// The project settings dialog: what OK writes (only the marked members), the unit and
// detail-view rules, the protection checks (again on a second OK) and "Set as default".
#include "dialogs.h"

#include "DataModel/userPreferences.h"
#include "Gui/Dialogs/CProjectSettingsDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace P7742;
using namespace P7742::GUI;
using Dialogs::ProjectSettingsDialog::CProjectSettingsDialog;
using Info = DataModel::CProjectInfoRecord;
using Settings = DataModel::CProjectSettingsRecord;
using Gui = Controller::AGuiInterface;

namespace {

// The project's records as the tests start them: a valid date, metric with time delays and
// Celsius, Configuration, no details pages; then what OK writes and the messages shown.
struct ProjectRig
{
    explicit ProjectRig(GuiFixture &f, bool validDate = true)
        : controller(f.controller())
    {
        Info info;
        info.setProjectDateTimeUTC(validDate ? QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC) : QDateTime());
        controller.setRecord(info.uniqueId(), &info);
        Settings settings;
        settings.setUnitWeight(quorvel::CoreLib::DataTypes::UnitWeight(0));
        settings.setUnitLength(quorvel::CoreLib::DataTypes::UnitLength::Meter);
        settings.setUnitDelay(quorvel::CoreLib::DataTypes::UnitDelay::Ms);
        settings.setUnitTemperature(quorvel::CoreLib::DataTypes::UnitTemperature::Celsius);
        settings.setStartMode(Settings::SM_Configuration);
        settings.setDetailView({});
        controller.setRecord(settings.uniqueId(), &settings);
        controller.onWrite = [this](const DataModel::ARecord &record) {
            if (auto *i = qobject_cast<const Info *>(&record))
                writes << QStringLiteral("info 0x%1").arg(i->validMembers(), 0, 16);
            else if (auto *s = qobject_cast<const Settings *>(&record))
                writes << QStringLiteral("settings 0x%1").arg(s->validMembers(), 0, 16);
        };
        QObject::connect(&f.gui(), &Gui::displayMessage, &context,
                         [this](QString text, QString title, CMessageBoxButtons::StandardButtons &, Gui::MessageType type) {
                             messages << QStringLiteral("%1|%2|%3").arg(title, text.section('\n', 0, 0)).arg(int(type));
                         });
    }
    ~ProjectRig() { controller.onWrite = nullptr; }

    ControllerDouble &controller;
    QObject context;
    QStringList writes;
    QStringList messages;
};

QAbstractButton *projectButton(QWidget *dialog, const char *text)
{
    return ModalDriver::button(dialog, QLatin1String(text));
}

// OK: true when the dialog ended.
bool pressOk(CProjectSettingsDialog &dialog)
{
    dialog.show();
    projectButton(&dialog, "OK")->click();
    return !dialog.isVisible();
}

} // namespace

// Unchanged, OK writes nothing; without a valid date it writes today's date alone.
void TestDialogs::projectUnchanged()
{
    GuiFixture f;
    {
        ProjectRig rig(f);
        CProjectSettingsDialog dialog;
        QVERIFY(pressOk(dialog));
        QCOMPARE(rig.writes, QStringList());
    }
    ProjectRig rig(f, false);
    CProjectSettingsDialog dialog;
    QVERIFY(pressOk(dialog));
    QCOMPARE(rig.writes, (QStringList { "info 0x1000000", "settings 0x0" }));
}

void TestDialogs::projectMarks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("delayUnit");
    const auto info = [](quint64 m) { return QStringList { QStringLiteral("info 0x%1").arg(m, 0, 16), "settings 0x0" }; };
    const auto settings = [](quint64 m) { return QStringList { "info 0x0", QStringLiteral("settings 0x%1").arg(m, 0, 16) }; };
    QTest::newRow("project") << "Project" << info(Info::M_ProjectName) << 0;
    QTest::newRow("author") << "Author" << info(Info::M_AuthorName) << 0;
    QTest::newRow("comment") << "Comments" << info(Info::M_Comment) << 0;
    QTest::newRow("imperial") << "Imperial (ft)" << settings(Settings::M_UnitWeight | Settings::M_UnitLength) << 0;
    QTest::newRow("distance metric") << "Distance (m/ft)" << settings(Settings::M_UnitDelay) << 1;
    QTest::newRow("distance imperial") << "Distance then Imperial"
                                       << settings(Settings::M_UnitDelay | Settings::M_UnitWeight | Settings::M_UnitLength)
                                       << 2;
    QTest::newRow("kelvin") << "Kelvin (K)" << settings(Settings::M_UnitTemperature) << 0;
    QTest::newRow("start") << "Tuning" << settings(Settings::M_StartMode) << 0;
    QTest::newRow("details") << "Fallback / Override" << settings(Settings::M_DetailView) << 0;
}

// Each control marks exactly its members, and OK writes those.
void TestDialogs::projectMarks()
{
    QFETCH(QString, control);
    QFETCH(QStringList, writes);
    QFETCH(int, delayUnit);
    GuiFixture f;
    ProjectRig rig(f);
    CProjectSettingsDialog dialog;
    if (control == QLatin1String("Project") || control == QLatin1String("Author")) {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(control.toLower() + "Edit"), QStringLiteral("x"));
    } else if (control == QLatin1String("Comments")) {
        QTest::keyClicks(dialog.findChild<QTextEdit *>(), QStringLiteral("x"));
    } else if (control == QLatin1String("Distance then Imperial")) {
        projectButton(&dialog, "Distance (m/ft)")->click();
        projectButton(&dialog, "Imperial (ft)")->click();
    } else {
        projectButton(&dialog, qPrintable(control))->click();
    }
    QCOMPARE(int(dialog.projectSettings().unitDelay()), delayUnit);
    if (control == QLatin1String("Fallback / Override")) {
        QVERIFY(projectButton(&dialog, "Input monitoring")->isChecked());
        QCOMPARE(int(dialog.projectSettings().detailView()), int(Settings::DV_InputMonitoring | Settings::DV_FallbackOverride));
    }
    QVERIFY(pressOk(dialog));
    QCOMPARE(rig.writes, writes);
}

void TestDialogs::projectPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    const QString e = QStringLiteral("Error|Password protection is enabled but ");
    QTest::newRow("empty") << QString() << QString() << e + "no password is set.|4";
    QTest::newRow("mismatch") << "secret" << "Secret" << e + "the password and its confirmation differ.|4";
    QTest::newRow("17") << QString(17, 'p') << QString(17, 'p')
                        << e + "the entered password exceeds the maximum length of 16 characters.|4";
    QTest::newRow("16") << QString(16, 'p') << QString(16, 'p') << QString();
}

// A wrong protection input shows its message on the Protection page and keeps the dialog;
// a second OK shows it again; 16 characters pass and are written.
void TestDialogs::projectPassword()
{
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    GuiFixture f;
    ProjectRig rig(f);
    CProjectSettingsDialog dialog;
    auto *passwordEdit = dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    auto *confirmEdit = dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit"));
    projectButton(&dialog, "Activate password protection")->click();
    QTest::keyClicks(passwordEdit, password);
    QTest::keyClicks(confirmEdit, confirm);
    QVERIFY(projectButton(&dialog, "Activate password protection")->isChecked());
    if (message.isEmpty()) {
        QVERIFY(pressOk(dialog));
        QCOMPARE(rig.messages, QStringList());
        QCOMPARE(rig.writes.first(), QStringLiteral("info 0x%1").arg(Info::M_PasswordClearText, 0, 16));
        return;
    }
    QVERIFY(!pressOk(dialog));
    QCOMPARE(dialog.tabWidget()->currentIndex(), 3);
    QVERIFY(!pressOk(dialog));
    QCOMPARE(rig.messages, (QStringList { message, message }));
    QCOMPARE(rig.writes, QStringList());
}

// An active password is replaced or removed only with the current one. A new password typed
// over it, OK and Cancel at the question: nothing written. Unchecking the protection empties
// both fields (nothing typed, nothing asked); OK asks for the password: a wrong one is refused
// with a message and the project stays protected, the right one removes the protection. Only
// the confirmation edited against the placeholder is a mismatch.
void TestDialogs::projectUnprotect()
{
    GuiFixture f;
    f.setProjectPassword(QStringLiteral("secret"));
    ProjectRig rig(f);
    {
        CProjectSettingsDialog dialog;
        auto *passwordEdit = dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        auto *confirmEdit = dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit"));
        QCOMPARE(passwordEdit->text().size(), 8);
        QCOMPARE(confirmEdit->text().size(), 8);
        QVERIFY(passwordEdit->text() != confirmEdit->text());
        QTest::keyClicks(confirmEdit, QStringLiteral("x"));
        QVERIFY(!pressOk(dialog));
        QCOMPARE(rig.messages.size(), 1);
        QVERIFY(rig.messages.first().contains(QStringLiteral("differ")));
    }
    {
        CProjectSettingsDialog dialog;
        auto *passwordEdit = dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        auto *confirmEdit = dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit"));
        passwordEdit->clear();
        confirmEdit->clear();
        QTest::keyClicks(passwordEdit, QStringLiteral("mine"));
        QTest::keyClicks(confirmEdit, QStringLiteral("mine"));
        ModalDriver driver;
        driver.press(QStringLiteral("Cancel"));
        QVERIFY(!pressOk(dialog));
        QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
        QCOMPARE(rig.writes, QStringList());
    }
    rig.messages.clear();
    CProjectSettingsDialog dialog;
    projectButton(&dialog, "Activate password protection")->click();
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->text().isEmpty());
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit"))->text().isEmpty());
    QCOMPARE(rig.messages, QStringList());
    {
        ModalDriver driver;
        driver.typeAndPress(QStringLiteral("Secret"), QStringLiteral("OK"));
        QVERIFY(!pressOk(dialog));
        QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    }
    QCOMPARE(rig.messages, QStringList{ "Error|The entered password is not the project's password.|4" });
    QCOMPARE(dialog.tabWidget()->currentIndex(), 3);
    QCOMPARE(rig.writes, QStringList());
    QVERIFY(f.controller().isPasswordProtectionActive(false, QVariant()));
    {
        ModalDriver driver;
        driver.typeAndPress(QStringLiteral("secret"), QStringLiteral("OK"));
        QVERIFY(pressOk(dialog));
        QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    }
    QCOMPARE(rig.writes.first(), QStringLiteral("info 0x%1").arg(Info::M_PasswordClearText, 0, 16));
    QVERIFY(!f.controller().isPasswordProtectionActive(false, QVariant()));
}

// Typing a password switches nothing, and OK does not drop it without a word: it asks whether
// to switch the protection on. Cancel keeps the dialog open on the Protection page with
// nothing written, No leaves the project unprotected, Yes protects it with the password.
// Switched on by its button, a typed password is not thrown away without a question either:
// a click on it asks; No keeps the protection and both fields, Yes empties them.
void TestDialogs::projectTypedPasswordKept()
{
    GuiFixture f;
    ProjectRig rig(f);
    CMessageBoxButtons::StandardButtons answer = CMessageBoxButtons::No;
    QObject::connect(&f.gui(), &Gui::displayMessage, &rig.context,
                     [&answer](QString, QString, CMessageBoxButtons::StandardButtons &buttons, Gui::MessageType) {
                         buttons = answer;
                     });
    auto typeBoth = [](CProjectSettingsDialog &dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit")), QStringLiteral("mine"));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit")), QStringLiteral("mine"));
    };
    const QString asked = QStringLiteral("Password protection|A password is entered, but the password protection is "
                                         "not activated.|3");
    {
        CProjectSettingsDialog dialog;
        typeBoth(dialog);
        QVERIFY(!projectButton(&dialog, "Activate password protection")->isChecked());
        answer = CMessageBoxButtons::Cancel;
        QVERIFY(!pressOk(dialog));
        QCOMPARE(rig.messages, QStringList{ asked });
        QCOMPARE(dialog.tabWidget()->currentIndex(), 3);
        QCOMPARE(rig.writes, QStringList());
        answer = CMessageBoxButtons::No;
        QVERIFY(pressOk(dialog));
        QCOMPARE(rig.messages, (QStringList{ asked, asked }));
        QVERIFY(!f.controller().isPasswordProtectionActive(false, QVariant()));
    }
    {
        CProjectSettingsDialog dialog;
        typeBoth(dialog);
        answer = CMessageBoxButtons::Yes;
        QVERIFY(pressOk(dialog));
        QVERIFY(projectButton(&dialog, "Activate password protection")->isChecked());
        QVERIFY(f.controller().checkProjectPassword(QStringLiteral("mine")));
        // Whoever set it knows it: the project is protected and unlocked; off again for below.
        Info off;
        off.setPasswordClearText(QString());
        f.controller().setRecord(off.uniqueId(), &off);
        QVERIFY(!f.controller().checkProjectPassword(QStringLiteral("mine")));
    }
    rig.messages.clear();
    answer = CMessageBoxButtons::No;
    CProjectSettingsDialog dialog;
    auto *passwordEdit = dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    auto *confirmEdit = dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit"));
    QAbstractButton *protection = projectButton(&dialog, "Activate password protection");
    typeBoth(dialog);
    protection->click();
    QVERIFY(protection->isChecked());
    QCOMPARE(rig.messages, QStringList());
    protection->click();
    QCOMPARE(rig.messages, QStringList{ "Password protection|Switch password protection off?|3" });
    QVERIFY(protection->isChecked());
    QCOMPARE(passwordEdit->text(), QStringLiteral("mine"));
    QCOMPARE(confirmEdit->text(), QStringLiteral("mine"));
    answer = CMessageBoxButtons::Yes;
    protection->click();
    QVERIFY(!protection->isChecked());
    QVERIFY(passwordEdit->text().isEmpty() && confirmEdit->text().isEmpty());
    QVERIFY(pressOk(dialog));
    QVERIFY(!f.controller().isPasswordProtectionActive(false, QVariant()));
}

// "Set as default" reaches the preferences at once and survives Cancel; the help key asks
// for the current page's topic.
void TestDialogs::projectDefaultsAndHelp()
{
    GuiFixture f;
    ProjectRig rig(f);
    CProjectSettingsDialog dialog;
    QStringList help;
    connect(&dialog, &Dialogs::CDialog::helpRequested, this, [&](const QString &page) { help << page; });
    projectButton(&dialog, "Imperial (ft)")->click();
    dialog.tabWidget()->setCurrentIndex(1);
    for (QPushButton *button : dialog.tabWidget()->widget(1)->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("Set as default"))
            button->click();
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keySequence(&dialog, QKeySequence::HelpContents);
    QTimer::singleShot(0, &dialog, [&] { projectButton(&dialog, "Cancel")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(int(f.controller().userPreferences()->unitLength()), 1);
    QCOMPARE(rig.writes, QStringList());
    QCOMPARE(help, QStringList { "/P7742_Project_SettingsDialog_Units.htm" });
}
