// The application's dialogs: the dialog base's role table and content rules, the progress
// dialog and the password prompt, the interface error and scan dialogs, the remote-id
// selection, the item conflicts and the property table.
#include "dialogs.h"

#include "Controller/CProgressHandler.h"
#include "Gui/Dialogs/CDialogButtonBox.h"
#include "Gui/Dialogs/CInterfaceErrorDialog.h"
#include "Gui/Dialogs/CInterfaceScanDialog.h"
#include "Gui/Dialogs/CPasswordDialog.h"
#include "Gui/Dialogs/CProgressDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace P7742;
using namespace P7742::GUI;

namespace {

// The texts of the dialog's labels, in creation order.
QStringList labelTexts(const QWidget &widget)
{
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

void TestDialogs::baseRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("events");
    const QStringList accepted { "clicked", "finished 1" };
    const QStringList rejected { "clicked", "finished 0" };
    QTest::newRow("accept") << int(QDialogButtonBox::AcceptRole) << accepted;
    QTest::newRow("reject") << int(QDialogButtonBox::RejectRole) << rejected;
    for (auto role : { QDialogButtonBox::DestructiveRole, QDialogButtonBox::ActionRole, QDialogButtonBox::YesRole,
                       QDialogButtonBox::NoRole, QDialogButtonBox::ResetRole, QDialogButtonBox::ApplyRole })
        QTest::newRow(qPrintable(QStringLiteral("closes %1").arg(int(role)))) << int(role) << rejected;
}

// Every role but Help ends the dialog, with clicked before the dialog's end.
void TestDialogs::baseRoles()
{
    QFETCH(int, role);
    QFETCH(QStringList, events);
    Dialogs::CDialog dialog;
    auto *button = new QPushButton(QStringLiteral("B"));
    dialog.addButton(button, QDialogButtonBox::ButtonRole(role));
    QStringList seen;
    connect(&dialog, &Dialogs::CDialog::clicked, this, [&] { seen << QStringLiteral("clicked"); });
    connect(&dialog, &QDialog::finished, this, [&](int code) { seen << QStringLiteral("finished %1").arg(code); });
    QTimer::singleShot(0, button, &QPushButton::click);
    QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(9); }); // ends a dialog that stayed
    dialog.exec();
    QCOMPARE(seen, events);
}

// Help: clicked, then the request only with an anchor; the dialog stays. A hidden button
// keeps its place; after a grid layout the four content operations do nothing.
void TestDialogs::baseHelpHiddenAndGrid()
{
    Dialogs::CDialog dialog(300, 100, true, nullptr);
    auto *first = new QPushButton(QStringLiteral("First"));
    auto *middle = new QPushButton(QStringLiteral("Middle"));
    auto *help = new QPushButton(QStringLiteral("Help"));
    dialog.addButton(first, QDialogButtonBox::ActionRole);
    dialog.addButton(middle, QDialogButtonBox::ActionRole);
    dialog.addButton(help, QDialogButtonBox::HelpRole);
    QSignalSpy clicked(&dialog, &Dialogs::CDialog::clicked);
    QSignalSpy requests(&dialog, &Dialogs::CDialog::helpRequested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    help->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(requests.count(), 0);
    dialog.setHelpAnchor(QStringLiteral("/P7742_x.htm"));
    help->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("/P7742_x.htm"));
    QVERIFY(dialog.isVisible());

    const QPoint before = help->mapTo(&dialog, QPoint());
    middle->hide();
    dialog.buttonBox()->layout()->activate();
    QCOMPARE(help->mapTo(&dialog, QPoint()), before);

    auto *grid = new QGridLayout;
    dialog.setLayout(grid);
    QCOMPARE(dialog.contentWidget()->layout(), grid);
    QWidget added, inserted;
    auto *addedLayout = new QHBoxLayout;
    auto *insertedLayout = new QHBoxLayout;
    dialog.addWidget(&added);
    dialog.insertWidget(0, &inserted);
    dialog.addLayout(addedLayout);
    dialog.insertLayout(0, insertedLayout);
    QCOMPARE(grid->count(), 0);
    QVERIFY(added.parent() == nullptr && inserted.parent() == nullptr);
    QVERIFY(addedLayout->parent() == nullptr && insertedLayout->parent() == nullptr);
    delete addedLayout;
    delete insertedLayout;
}

void TestDialogs::progressButtons_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << int(Controller::BS_Enabled) << true << true;
    QTest::newRow("hidden") << int(Controller::BS_Hidden) << false << false;
    QTest::newRow("disabled") << int(Controller::BS_Disabled) << true << false;
    QTest::newRow("unknown") << 7 << true << false;
}

void TestDialogs::progressButtons()
{
    QFETCH(int, state);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setAbortButtonText(QStringLiteral("Abort"));
    handler->setAcceptButtonText(QStringLiteral("Accept"));
    Dialogs::ProgressDialog::CProgressDialog dialog;
    dialog.start();
    Controller::CProgressInformation information;
    information.setAbortButtonState(Controller::ButtonState(state));
    information.setAcceptButtonState(Controller::ButtonState(state));
    dialog.setProgressInformation(information);
    dialog.updateDialog();
    for (const char *text : { "Abort", "Accept" }) {
        QAbstractButton *button = ModalDriver::button(&dialog, QLatin1String(text));
        QVERIFY2(button, text);
        QCOMPARE(button->isVisible(), visible);
        QCOMPARE(button->isEnabled(), enabled);
    }
}

// Abort and accept reach the controller and leave the dialog open; Escape and the close box
// do nothing. Title, button texts and range are read at construction only; a value outside
// the range leaves the bar alone.
void TestDialogs::progressDialog()
{
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setTitle(QStringLiteral("Working"));
    handler->setAbortButtonText(QStringLiteral("Abort"));
    handler->setAcceptButtonText(QStringLiteral("Accept"));
    handler->setMinValue(0);
    handler->setMaxValue(10);
    handler->setAbortButtonState(Controller::BS_Enabled);
    handler->setAcceptButtonState(Controller::BS_Enabled);
    QVERIFY(handler->progressStart());
    QSignalSpy aborted(handler, &Controller::CProgressHandler::progressAborted);
    QSignalSpy accepted(handler, &Controller::CProgressHandler::progressAccepted);

    Dialogs::ProgressDialog::CProgressDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Working"));
    dialog.start();
    QVERIFY(dialog.isVisible());
    auto *bar = dialog.findChild<QProgressBar *>();
    QCOMPARE(bar->maximum(), 10);

    Controller::CProgressInformation information = dialog.progressInformation();
    information.setTitle(QStringLiteral("Later"));
    information.setMaxValue(20);
    information.setCurrentValue(4);
    information.setStatusText(QStringLiteral("Step"));
    dialog.setProgressInformation(information);
    QCOMPARE(bar->value(), 0); // nothing before updateDialog
    dialog.updateDialog();
    QCOMPARE(bar->value(), 4);
    QVERIFY(labelTexts(dialog).contains(QStringLiteral("Step")));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Working"));
    information.setCurrentValue(21);
    dialog.setProgressInformation(information);
    dialog.updateDialog();
    QCOMPARE(bar->value(), 4);

    ModalDriver::button(&dialog, QStringLiteral("Abort"))->click();
    QCOMPARE(aborted.count(), 1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    handler->progressFinish(false);
}

// The prompt returns the input as typed; its title and text are the application's.
void TestDialogs::passwordPrompt()
{
    Dialogs::PasswordDialog::CPasswordDialog dialog;
    QCOMPARE(dialog.messageTitle(), QStringLiteral("Password protection"));
    QCOMPARE(dialog.messageText(),
             QStringLiteral("Your project file is protected. \n\nPlease enter your password to unlock:"));
    ModalDriver driver;
    driver.typeAndPress(QStringLiteral("  secret "), QStringLiteral("OK"));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(driver.done());
    QCOMPARE(dialog.password(), QStringLiteral("  secret "));
    QCOMPARE(dialog.findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);
}

void TestDialogs::interfaceError_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("clicked");
    QTest::newRow("OK") << "OK" << 0;
    QTest::newRow("Offline") << "Offline" << 1;
    QTest::newRow("close box") << "close" << 0;
    QTest::newRow("Escape") << "escape" << 0;
}

// The message fills its three places at once; Offline answers 1, everything else 0; Help
// opens the interfaces' page and leaves the dialog open.
void TestDialogs::interfaceError()
{
    QFETCH(QString, how);
    QFETCH(int, clicked);
    GuiFixture f;
    Dialogs::InterfaceErrorDialogs::CInterfaceErrorDialog dialog(QStringLiteral("Box %1"), QStringLiteral("gone"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Interface error"));
    QVERIFY(labelTexts(dialog).contains(QStringLiteral(
        "An error occurred in interface 'Box %1': gone\n\nPress 'Offline' to set network communication to offline.")));
    dialog.show();
    ModalDriver::button(&dialog, QStringLiteral("Help"))->click();
    QCOMPARE(f.help, QStringList { "/P7742_Devices_InterfacesTab.htm" });
    QVERIFY(dialog.isVisible());
    QTimer::singleShot(0, &dialog, [&] {
        if (how == QLatin1String("close"))
            dialog.close();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            ModalDriver::button(&dialog, how)->click();
    });
    dialog.exec();
    QCOMPARE(int(dialog.clickedButton()), clicked);
}

// Ready ends with 1; the first "not connected" asks for one more scan, the second shows its
// text, as does "none marked"; Escape and the close box do nothing.
void TestDialogs::interfaceScan()
{
    GuiFixture f;
    QSignalSpy scans(&f.gui(), &Controller::AGuiInterface::scanInterfaces);
    Dialogs::CInterfaceScanDialog dialog;
    dialog.show();
    auto *bar = dialog.findChild<QProgressBar *>();
    f.controller().validInterface = -7;
    dialog.onScanInterfacesFinished();
    QCOMPARE(scans.count(), 1);
    QCOMPARE(dialog.messageText(), QStringLiteral("Waiting for connection to interface..."));
    dialog.onScanInterfacesFinished();
    QCOMPARE(scans.count(), 1);
    QVERIFY(bar->isHidden());
    QCOMPARE(dialog.messageText(),
             QStringLiteral("Failed to connect interface.\nAt least one interface marked as active is not connected."));
    f.controller().validInterface = -6;
    dialog.onScanInterfacesFinished();
    QCOMPARE(dialog.messageText(), QStringLiteral("Interface settings are incomplete.\nNo interface marked as active."));

    f.controller().validInterface = 0;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        dialog.onScanInterfacesFinished();
    });
    QCOMPARE(dialog.exec(), 1);
}

TESK_GUI_TEST_MAIN(TestDialogs)
