// The firmware update dialog: its states, its signals to the update control, the guarded
// close and Escape, and saving the log.
#include "dialogs.h"

#include "ControllerFixture.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"

#include "Gui/Dialogs/CFirmwareUpdateDialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace P7742;
using namespace P7742::GUI;
using Gui = Controller::AGuiInterface;

namespace {

// The update control's side: answers the information request and records the dialog's
// requests and the messages shown, in order.
struct FirmwareControl
{
    FirmwareControl(GuiFixture &f, int devices, const QString &initError = QString())
    {
        Gui *gui = &f.gui();
        QObject::connect(gui, &Gui::fwUpdateRequestInfo, &context,
                         [=](QStringList &headers, QList<QStringList> &table, QString &notice, QString &error) {
                             headers = QStringList { "Name", "Address" };
                             for (int i = 0; i < devices; ++i)
                                 table.append({ QStringLiteral("Amp %1").arg(i), QStringLiteral("1.0%1").arg(i) });
                             notice = QStringLiteral("Do not switch off.");
                             error = initError;
                         });
        QObject::connect(gui, &Gui::fwUpdateStart, &context, [this] { calls << "start"; });
        QObject::connect(gui, &Gui::fwUpdateCancel, &context, [this] { calls << "cancel"; });
        QObject::connect(gui, &Gui::fwUpdateRequestUserAnswer, &context,
                         [this](bool yes) { calls << QStringLiteral("answer %1").arg(yes); });
        QObject::connect(gui, &Gui::fwUpdateGuiTerminated, &context, [this] { calls << "terminated"; });
        QObject::connect(gui, &Gui::displayMessage, &context,
                         [this](QString text, QString title, CMessageBoxButtons::StandardButtons &, Gui::MessageType type) {
                             calls << QStringLiteral("message %1|%2|%3").arg(title, text).arg(int(type));
                         });
    }

    QObject context;
    QStringList calls;
};

QPushButton *pushButton(QWidget *dialog, const QString &text)
{
    return qobject_cast<QPushButton *>(ModalDriver::button(dialog, text));
}

// The dialog's state as one line: Cancel/Close text and tool tip, whether Continue and Save
// log are shown, the next-step text.
QString stateLine(Dialogs::CFirmwareUpdateDialog &dialog)
{
    QPushButton *cancel = pushButton(&dialog, QStringLiteral("Cancel"));
    if (cancel == nullptr)
        cancel = pushButton(&dialog, QStringLiteral("Close"));
    const QLabel *next = nullptr;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->minimumHeight() == 30 && label->wordWrap())
            next = label;
    }
    return QStringList { cancel ? cancel->text() : QStringLiteral("?"), cancel ? cancel->toolTip() : QString(),
                         !pushButton(&dialog, QStringLiteral("Continue"))->isHidden() ? "continue" : "-",
                         !pushButton(&dialog, QStringLiteral("Save log"))->isHidden() ? "save" : "-",
                         next ? next->text() : QStringLiteral("?") }
        .join(QLatin1Char('|'));
}

} // namespace

void TestDialogs::firmwareStates_data()
{
    QTest::addColumn<QString>("initError");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    const QString closeTip = QStringLiteral("Close|Close the dialog.");
    QTest::newRow("ready") << QString() << QStringList()
                           << "Cancel|Cancel the update of the devices and close the dialog.|continue|save|Start update?";
    QTest::newRow("cannot start") << "No image." << QStringList() << closeTip + "|-|save|";
    QTest::newRow("running") << QString() << QStringList { "continue" }
                             << "Cancel|Cancel the update of the devices.|-|-|";
    QTest::newRow("waiting") << QString() << QStringList { "continue", "ask" }
                             << "Cancel|Cancel the update of the devices.|continue|save|"
                                "Power cycle. Click 'CONTINUE' to proceed.";
    QTest::newRow("failed") << QString() << QStringList { "continue", "fail" }
                            << closeTip + "|continue|save|Restart update?";
    QTest::newRow("cancelled") << QString() << QStringList { "continue", "cancel", "fail" }
                               << closeTip + "|continue|save|Restart update?";
    QTest::newRow("succeeded") << QString() << QStringList { "continue", "succeed" } << closeTip + "|-|save|";
}

void TestDialogs::firmwareStates()
{
    QFETCH(QString, initError);
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    GuiFixture f;
    FirmwareControl control(f, 2, initError);
    Dialogs::CFirmwareUpdateDialog dialog;
    dialog.show();
    for (const QString &step : steps) {
        if (step == QLatin1String("continue"))
            pushButton(&dialog, QStringLiteral("Continue"))->click();
        else if (step == QLatin1String("cancel"))
            pushButton(&dialog, QStringLiteral("Cancel"))->click();
        else if (step == QLatin1String("ask"))
            emit f.gui().fwUpdateRequestUserAction(QStringLiteral("Power cycle"));
        else
            emit f.gui().fwUpdateFinished(step == QLatin1String("succeed"));
    }
    QCOMPARE(stateLine(dialog), state);
}

// The header counts the devices; the bar ignores negative values and comes back from the
// busy state; Cancel with a pending question answers no before cancelling; destruction always
// tells the control.
void TestDialogs::firmwareSignals()
{
    GuiFixture f;
    for (const auto &[devices, ending] : { std::pair { 1, "device:" }, std::pair { 0, "0 devices:" },
                                          std::pair { 3, "3 devices:" } }) {
        FirmwareControl control(f, devices);
        Dialogs::CFirmwareUpdateDialog dialog;
        bool found = false;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            found = found || label->text().endsWith(QStringLiteral(" will update the following ") + ending);
        QVERIFY2(found, ending);
    }

    FirmwareControl control(f, 2);
    {
        Dialogs::CFirmwareUpdateDialog dialog;
        auto *bar = dialog.findChild<QProgressBar *>();
        pushButton(&dialog, QStringLiteral("Continue"))->click();
        emit f.gui().fwUpdateProgress(40);
        emit f.gui().fwUpdateProgress(-1);
        QCOMPARE(bar->value(), 40);
        emit f.gui().fwUpdateProgressUnknown();
        QCOMPARE(bar->maximum(), 0);
        emit f.gui().fwUpdateProgressReset();
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), bar->minimum() - 1);
        emit f.gui().fwUpdateRequestUserAction(QStringLiteral("Ready?"));
        pushButton(&dialog, QStringLiteral("Cancel"))->click();
    }
    QCOMPARE(control.calls, (QStringList { "start", "answer 0", "cancel", "terminated" }));

    control.calls.clear();
    Dialogs::CFirmwareUpdateDialog first;
    QTimer::singleShot(0, &first, [&] { pushButton(&first, QStringLiteral("Cancel"))->click(); });
    QCOMPARE(first.exec(), int(QDialog::Accepted));
    QCOMPARE(control.calls, QStringList());
}

// While an update runs, and while the control says cancelling is impossible, neither Escape
// nor the close box ends the dialog; otherwise both do.
void TestDialogs::firmwareGuardedClose()
{
    GuiFixture f;
    FirmwareControl control(f, 1);
    Dialogs::CFirmwareUpdateDialog dialog;
    QStringList seen;
    QTimer::singleShot(0, &dialog, [&] {
        pushButton(&dialog, QStringLiteral("Continue"))->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        seen << QStringLiteral("running %1").arg(dialog.isVisible());
        emit f.gui().fwUpdateFinished(false);
        emit f.gui().fwUpdateCancelStateChanged(false);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        seen << QStringLiteral("no cancel %1").arg(dialog.isVisible());
        emit f.gui().fwUpdateCancelStateChanged(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(9); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(seen, (QStringList { "running 1", "no cancel 1" }));
}

// Save log: "log.TXT" becomes "log.txt" in Latin-1, one line per log line, each ended, and the
// folder is remembered; a file that cannot be opened shows the error and leaves the remembered
// folder alone.
void TestDialogs::firmwareSaveLog()
{
    SettingsSandbox settings;
    QTemporaryDir folder;
    GuiFixture f;
    FirmwareControl control(f, 1);
    QStringList calls;
    QStringList answers { folder.filePath("log.TXT"), folder.filePath("missing/log") };
    ScriptedFileDialogs files(&calls, &answers);
    Dialogs::CFirmwareUpdateDialog dialog;
    dialog.setFileDialogs(&files);
    pushButton(&dialog, QStringLiteral("Continue"))->click();
    emit f.gui().fwUpdateLoggingInfo(QString::fromUtf8("Größe 1"));
    emit f.gui().fwUpdateLoggingInfo(QStringLiteral("Update successful."));
    emit f.gui().fwUpdateFinished(true);

    pushButton(&dialog, QStringLiteral("Save log"))->click();
    QCOMPARE(calls, QStringList { "save|Save as|" + QDir::homePath() + "/UpdateLog.txt|Text files (*.txt)" });
    QFile saved(folder.filePath("log.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QString::fromUtf8("Größe 1\nUpdate successful.\n").toLatin1());
    QVERIFY(!QFile::exists(folder.filePath("log.TXT.txt")));
    QVERIFY(ControllerFixture::landSettings());
    QCOMPARE(QSettings().value("FirmwareUpdate/LogDirectory").toString(), folder.path());

    pushButton(&dialog, QStringLiteral("Save log"))->click();
    QCOMPARE(calls.last(), "save|Save as|" + folder.path() + "/UpdateLog.txt|Text files (*.txt)");
    QCOMPARE(control.calls.last(), "message Error|Error: Cannot open file " + folder.filePath("missing/log.txt") +
                                       " to save log message.|4");
    QVERIFY(ControllerFixture::landSettings());
    QCOMPARE(QSettings().value("FirmwareUpdate/LogDirectory").toString(), folder.path());
}
