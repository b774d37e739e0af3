// The preferences dialog: its pages and help pages, applying only on OK, the address
// normalisation, the CAN page's address list with its pending row, and the pages' values.
#include "dialogs.h"

#include "ControllerFixture.h"
#include "Controller/AController.h"
#include "DataModel/userPreferences.h"
#include "Gui/Dialogs/CPreferencesDialog.h"
#include "Gui/Views/ATabWidgetContent.h"
#include "TabTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace P7742;
using namespace P7742::GUI;
using P7742::GUI::Dialogs::PreferencesDialog::CPreferencesDialog;
using Preferences = P7742::DataModel::CUserPreferences;

namespace {

template<typename Widget> Widget *prefChild(const QWidget &dialog, const char *name)
{
    return dialog.findChild<Widget *>(QLatin1String(name));
}

// The control of the page whose text is text.
template<typename Button> Button *prefButton(const CPreferencesDialog &dialog, int tab, const char *text)
{
    for (Button *button : dialog.tabWidget()->widget(tab)->findChildren<Button *>()) {
        if (button->text() == QLatin1String(text))
            return button;
    }
    return nullptr;
}

// The address table's rows, "address|note" each, in view order.
QStringList addressRows(const CPreferencesDialog &dialog)
{
    const auto *table = prefChild<QTableView>(dialog, "dedicatedOstraAddrTable");
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        rows << table->model()->index(row, 0).data().toString() + '|' + table->model()->index(row, 1).data().toString();
    return rows;
}

QStringList storedAddresses(const CPreferencesDialog &dialog)
{
    QStringList entries;
    for (const DataModel::CDedicatedOstraAddress &entry : dialog.editedPreferences().listDedicatedOstraAddr())
        entries << entry.address() + '|' + entry.note();
    return entries;
}

QByteArray settingsFile()
{
    ControllerFixture::landSettings();
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

// Seven pages in order; the help page of each, from Help and from the help key alike.
void TestDialogs::preferencesPages()
{
    GuiFixture f;
    CPreferencesDialog dialog;
    QTabWidget &tabs = *dialog.tabWidget();
    QStringList pages;
    for (int i = 0; i < tabs.count(); ++i)
        pages << tabs.tabText(i) + ' ' + tabs.widget(i)->objectName();
    QCOMPARE(pages, QStringList({ "CAN PrefCanWidget", "Wink PrefWinkWidget", "Updates PrefWebSearchWidget",
                                  "Directories PrefDirectoriesWidget", "Start PrefStartModeWidget",
                                  "Graphics PrefGraphicsWidget", "Mode PrefAccessModeWidget" }));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
    QStringList help;
    connect(&dialog, &Dialogs::CDialog::helpRequested, this, [&](const QString &page) { help << page; });
    for (int tab = 0; tab < tabs.count(); ++tab) {
        dialog.setActiveTab(tab);
        ModalDriver::button(&dialog, QStringLiteral("Help"))->click();
    }
    dialog.setActiveTab(9);
    QCOMPARE(tabs.currentIndex(), 6);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keySequence(&dialog, QKeySequence::HelpContents);
    QCOMPARE(help, QStringList({ "/P7742_Preferences_CAN.htm", "/P7742_Preferences_Wink.htm",
                                 "/P7742_Preferences_WebSearch.htm", "/P7742_Preferences_Directories.htm",
                                 "/P7742_Preferences_Start.htm", "/P7742_Preferences_Graphics.htm",
                                 "/P7742_ToolBar_Preferences.htm", "/P7742_ToolBar_Preferences.htm" }));
}

// On a 768-pixel screen at 125 % (614 units) with a title bar and a desktop panel (each
// allowed 32 units) the dialog fits whole, on every page.
void TestDialogs::preferencesFitASmallScreen()
{
    CPreferencesDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int room = 768 * 4 / 5 - 2 * 32;
    for (int tab = 0; tab < CPreferencesDialog::T_Count; ++tab) {
        dialog.setActiveTab(tab);
        QCoreApplication::processEvents();
        QVERIFY2(dialog.height() <= room, qPrintable(QStringLiteral("page %1: %2 high, the screen leaves %3")
                                                         .arg(tab).arg(dialog.height()).arg(room)));
    }
}

void TestDialogs::preferencesEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("applied");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("close box") << "close" << false;
}

// Edits on several pages reach the controller only through OK, in one call.
void TestDialogs::preferencesEnd()
{
    QFETCH(QString, end);
    QFETCH(bool, applied);
    GuiFixture f;
    const Preferences &stored = *f.controller().userPreferences();
    const int wink = stored.winkTime();
    const QByteArray before = settingsFile();
    CPreferencesDialog dialog;
    dialog.tabWidget()->widget(CPreferencesDialog::T_Wink)->findChild<QSpinBox *>()->setValue(wink == 7 ? 8 : 7);
    prefButton<QRadioButton>(dialog, CPreferencesDialog::T_Graphics, "Day")->click();
    QTimer::singleShot(0, &dialog, [&] {
        if (end == QLatin1String("Escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (end == QLatin1String("close"))
            dialog.close();
        else
            ModalDriver::button(&dialog, end)->click();
    });
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(9); });
    QCOMPARE(dialog.exec(), applied ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(stored.winkTime() != wink, applied);
    QCOMPARE(stored.graphicsColorPalette() == CP_Day, applied);
    if (!applied)
        QCOMPARE(settingsFile(), before);
}

void TestDialogs::preferencesIpV4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::addColumn<bool>("valid");
    QTest::newRow("leading zeros") << "192.000.002.010" << "192.0.2.10" << true;
    QTest::newRow("zero address") << "0.0.0.0" << "0.0.0.0" << true;
    QTest::newRow("part above 255") << "256.1.1.1" << "256.1.1.1" << false;
    QTest::newRow("empty part") << "1..2.3" << "1..2.3" << false;
    QTest::newRow("empty field") << "..." << "..." << false;
    QTest::newRow("negative") << "1.-1.2.3" << "1.-1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << "1.2.3.4.5" << false;
}

void TestDialogs::preferencesIpV4()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QFETCH(bool, valid);
    QCOMPARE(CPreferencesDialog::normalizeIpV4(text), normalized);
    QCOMPARE(CPreferencesDialog::isValidIpV4(text), valid);
}

// The address list: text order, the pending row with messages A, B and C, focus on Remove
// without a message, a pending row's note stored with its address.
void TestDialogs::preferencesAddressList()
{
    GuiFixture f;
    f.controller().userPreferences()->setDedicatedOstraAddrList(
        { { "198.51.100.3", "rack" }, { "198.51.100.20", "" } });
    MessageResponder responder(f.gui());
    CPreferencesDialog dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *table = prefChild<QTableView>(dialog, "dedicatedOstraAddrTable");
    auto *ip = prefChild<QLineEdit>(dialog, "dedicatedOstraIpAddr");
    auto *note = prefChild<QLineEdit>(dialog, "dedicatedOstraNote");
    auto *add = prefChild<QPushButton>(dialog, "dedicatedOstraAdd");
    auto *remove = prefChild<QPushButton>(dialog, "dedicatedOstraRemove");
    QCOMPARE(addressRows(dialog), QStringList({ "198.51.100.20|", "198.51.100.3|rack" }));
    QVERIFY(!add->icon().pixmap(16).isNull() && !remove->icon().pixmap(14).isNull());
    QVERIFY(add->isEnabled());
    QVERIFY(!remove->isEnabled() && !ip->isEnabled() && !note->isEnabled());
    QVERIFY(ip->text().remove('.').isEmpty());
    const auto enter = [&](QLineEdit *field, const QString &text) {
        field->setText(text);
        emit field->editingFinished();
    };

    // Add: pre-filled, Add off, the selection frozen; A with OK keeps the row, A with Cancel
    // drops it.
    add->click();
    QCOMPARE(ip->text(), QStringLiteral("192.168.0.100"));
    QVERIFY(!add->isEnabled());
    // A click into the pre-filled field, then typing, gives the typed address.
    QTest::mouseClick(ip, Qt::LeftButton, Qt::NoModifier, QPoint(ip->width() - 30, ip->height() / 2));
    QTest::keyClicks(ip, QStringLiteral("127.0.0.1"));
    QCOMPARE(ip->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    responder.answers << CMessageBoxButtons::Ok << CMessageBoxButtons::Cancel;
    enter(ip, QStringLiteral("256.1.1.1"));
    QCOMPARE(addressRows(dialog).size(), 3);
    enter(ip, QStringLiteral("256.1.1.1"));
    QCOMPARE(addressRows(dialog).size(), 2);
    QVERIFY(add->isEnabled());
    QCOMPARE(responder.questions.size(), 2);
    QVERIFY(responder.questions.at(1).text.endsWith(QLatin1String("Press Cancel to abort the adding of the new entry.")));
    QCOMPARE(responder.questions.at(1).title, QStringLiteral("Invalid IP address"));
    QCOMPARE(responder.questions.at(1).type, 2);

    // Focus on Remove while a row is pending: no message; Remove drops the row.
    add->click();
    ip->setText(QStringLiteral("256.1.1.1"));
    remove->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(remove));
    QCOMPARE(responder.questions.size(), 2);
    remove->click();
    QCOMPARE(addressRows(dialog).size(), 2);
    QVERIFY(add->isEnabled());

    // A new row's note waits for its address; the address is stored normalised.
    add->click();
    enter(note, QStringLiteral("stage"));
    QCOMPARE(storedAddresses(dialog).size(), 2);
    enter(ip, QStringLiteral("192.000.002.010"));
    QCOMPARE(ip->text(), QStringLiteral("192.0.2.10"));
    QCOMPARE(storedAddresses(dialog), QStringList({ "198.51.100.3|rack", "198.51.100.20|", "192.0.2.10|stage" }));
    QCOMPARE(addressRows(dialog), QStringList({ "192.0.2.10|stage", "198.51.100.20|", "198.51.100.3|rack" }));
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);

    // An existing row: a duplicate (C) and an invalid address (B, Cancel) give the previous
    // address back; the stored list stays.
    table->selectRow(2);
    QCOMPARE(ip->text(), QStringLiteral("198.51.100.3"));
    responder.answers << CMessageBoxButtons::Ok << CMessageBoxButtons::Cancel;
    enter(ip, QStringLiteral("192.0.2.10"));
    QCOMPARE(responder.questions.last().title, QStringLiteral("Error changing IP address"));
    QCOMPARE(ip->text(), QStringLiteral("198.51.100.3"));
    enter(ip, QStringLiteral("256.1.1.1"));
    QVERIFY(responder.questions.last().text.endsWith(QLatin1String("Press Cancel to revert to the previous IP address.")));
    QCOMPARE(ip->text(), QStringLiteral("198.51.100.3"));
    QCOMPARE(responder.questions.size(), 4);
    // Only the note of a row changes its entry's note.
    enter(note, QStringLiteral("front"));
    QCOMPARE(storedAddresses(dialog), QStringList({ "198.51.100.3|front", "198.51.100.20|", "192.0.2.10|stage" }));
    dialog.reject();
}

void TestDialogs::preferencesAccessLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("checked");
    QTest::newRow("standard") << 1 << "Standard";
    QTest::newRow("service") << 5 << "Service";
    QTest::newRow("developer") << 7 << "Developer";
    QTest::newRow("unknown") << 3 << "Standard";
}

void TestDialogs::preferencesAccessLevel()
{
    QFETCH(int, level);
    QFETCH(QString, checked);
    GuiFixture f;
    f.controller().userPreferences()->setAccessLevelSelected(Preferences::EAccessLevel(level));
    if (level == 3)
        QTest::ignoreMessage(QtWarningMsg, "updateAccessModeSelection(): unknown access level 3");
    CPreferencesDialog dialog;
    QStringList shown;
    for (QRadioButton *button : dialog.tabWidget()->widget(CPreferencesDialog::T_Mode)->findChildren<QRadioButton *>())
        if (button->isChecked())
            shown << button->text();
    QCOMPARE(shown, QStringList({ checked }));
}

// Service chosen and OK while the project's password protection stays active: the level
// stays, the other edits are taken, and a message says why the level did not change.
void TestDialogs::preferencesAccessLevelRefusedUnderProtection()
{
    GuiFixture f;
    f.setProjectPassword(QStringLiteral("secret"));
    const Preferences &stored = *f.controller().userPreferences();
    const int wink = stored.winkTime();
    MessageResponder responder(f.gui());
    responder.fallback = CMessageBoxButtons::Ok;
    CPreferencesDialog dialog;
    dialog.setActiveTab(CPreferencesDialog::T_Mode);
    dialog.tabWidget()->widget(CPreferencesDialog::T_Wink)->findChild<QSpinBox *>()->setValue(wink == 7 ? 8 : 7);
    QTimer::singleShot(0, &dialog, [&] {
        auto *service = prefButton<QRadioButton>(dialog, CPreferencesDialog::T_Mode, "Service");
        QTest::mouseClick(service, Qt::LeftButton);
        ModalDriver::button(&dialog, QStringLiteral("OK"))->click();
    });
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(9); });
    QTest::ignoreMessage(QtWarningMsg,
                         "AController::setAccessLevelSelected: refused while the project password protection is active");
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(int(f.controller().accessLevelSelected()), 1);
    QVERIFY(stored.winkTime() != wink);
    QCOMPARE(responder.questions.size(), 1);
    QCOMPARE(responder.questions.first().title, QStringLiteral("Warning"));
    QCOMPARE(responder.questions.first().text,
             QStringLiteral("The access level was not changed: the project's password protection is active.\n\n"
                            "Enter the project's password to change the access level."));
}

// Updates: Every enables the days, Never disables them and stores mode 0 with the days kept.
// Directories: a missing folder is created only after Yes; "#" stays in the path of the URL;
// Copy copies the whole path.
void TestDialogs::preferencesUpdatesAndFolder()
{
    GuiFixture f;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("a#b"));
    Preferences &stored = *f.controller().userPreferences();
    stored.setWebUpdateMode(Controller::WebUpdate::WebUpdateEveryNDays);
    stored.setDaysBetweenWebSearch(12);
    stored.setLocalFirmwarePath(folder);
    MessageResponder responder(f.gui());
    CPreferencesDialog dialog;
    auto *days = dialog.tabWidget()->widget(CPreferencesDialog::T_Updates)->findChild<QSpinBox *>();
    QVERIFY(prefButton<QRadioButton>(dialog, CPreferencesDialog::T_Updates, "Every")->isChecked());
    QVERIFY(days->isEnabled());
    prefButton<QRadioButton>(dialog, CPreferencesDialog::T_Updates, "Never")->click();
    QVERIFY(!days->isEnabled());
    QCOMPARE(int(dialog.editedPreferences().webUpdateMode()), 0);
    QCOMPARE(dialog.editedPreferences().daysBetweenWebSearch(), 12);

    caughtUrls.clear();
    const QList<QUrl> &opened = caughtUrls;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "catchUrl");
    QPushButton *open = prefButton<QPushButton>(dialog, CPreferencesDialog::T_Directories, "Open");
    responder.answers << CMessageBoxButtons::No << CMessageBoxButtons::Cancel << CMessageBoxButtons::Yes;
    open->click();
    open->click();
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(opened.isEmpty());
    open->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(responder.questions.size(), 3);
    QCOMPARE(responder.questions.first().title, QStringLiteral("Firmware directory"));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().toString(QUrl::FullyEncoded).endsWith(QLatin1String("/a%23b")));
    QCOMPARE(opened.first().toLocalFile(), folder);

    prefButton<QPushButton>(dialog, CPreferencesDialog::T_Directories, "Copy")->click();
    QCOMPARE(QApplication::clipboard()->text(), folder);
}
