// The small dialogs: the update-check schedule, the application-update offer and the
// amplifier preset dialogs.
#include "dialogs.h"

#include "Gui/Dialogs/CAmplifierPresetBackupDialog.h"
#include "Gui/Dialogs/CAmplifierPresetSaveDialog.h"
#include "Gui/Dialogs/CApplicationUpdateDialog.h"
#include "Gui/Dialogs/CWebUpdateStartDialog.h"
#include "Gui/CMessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace P7742;
using namespace P7742::GUI;
using Controller::WebUpdate::WebUpdateMode;
using Dialogs::ApplicationUpdateDialog::CApplicationUpdateDialog;
using Dialogs::WebUpdateStartDialog::CWebUpdateStartDialog;

void TestDialogs::updateSchedule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("spinEnabled");
    QTest::addColumn<int>("shownDays");
    QTest::newRow("never") << 0 << 7 << "radioButtonNever" << false << 7;
    QTest::newRow("every start") << 1 << 7 << "radioButtonEverytime" << false << 7;
    QTest::newRow("first start") << -1 << 0 << "radioButtonDays" << true << 1;
    QTest::newRow("every N days") << 2 << 400 << "radioButtonDays" << true << 365;
}

// Each mode checks its button (an unknown one "every"); the days are held within 1 to 365;
// closing by the close box returns what is shown.
void TestDialogs::updateSchedule()
{
    QFETCH(int, mode);
    QFETCH(int, days);
    QFETCH(QString, checked);
    QFETCH(bool, spinEnabled);
    QFETCH(int, shownDays);
    CWebUpdateStartDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("WebUpdateDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Privacy and network information"));
    dialog.setWebUpdateMode(WebUpdateMode(mode));
    dialog.setDays(days);
    QVERIFY(dialog.findChild<QRadioButton *>(checked)->isChecked());
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxDays"));
    QCOMPARE(spin->isEnabled(), spinEnabled);
    QTimer::singleShot(0, &dialog, &QWidget::close);
    dialog.exec();
    QCOMPARE(int(dialog.webUpdateMode()), mode < 0 ? 2 : mode);
    QCOMPARE(dialog.days(), shownDays);
}

// The notice names the application; the days' tool tip follows the value; "never" after
// "every" disables the days but keeps them.
void TestDialogs::updateScheduleEdits()
{
    CWebUpdateStartDialog dialog;
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelText"))
                ->text()
                .contains(QCoreApplication::applicationName() + QStringLiteral(" may request restricted information")));
    dialog.setWebUpdateMode(Controller::WebUpdate::WebUpdateEveryNDays);
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxDays"));
    auto *every = dialog.findChild<QRadioButton *>(QStringLiteral("radioButtonDays"));
    spin->setValue(14);
    QCOMPARE(every->toolTip(), QStringLiteral("Automatically check for updates every 14 days."));
    dialog.findChild<QRadioButton *>(QStringLiteral("radioButtonNever"))->click();
    QVERIFY(!spin->isEnabled());
    QCOMPARE(dialog.days(), 14);
    QCOMPARE(int(dialog.webUpdateMode()), 0);
    every->click();
    QVERIFY(spin->isEnabled());
}

// The notice wraps at the dialog's full content width, as tall as its lines at that width
// (not at the narrower width of its hint above an empty band).
void TestDialogs::updateScheduleNoticeFills()
{
    CWebUpdateStartDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *notice = dialog.findChild<QLabel *>(QStringLiteral("labelText"));
    const QRect content = notice->parentWidget()->layout()->contentsRect();
    QCOMPARE(notice->width(), content.width());
    QCOMPARE(notice->x(), content.x());
    QVERIFY2(notice->height() <= notice->heightForWidth(notice->width()) + notice->fontMetrics().height() / 2,
             qPrintable(QStringLiteral("notice %1 high, its text %2 at %3 wide")
                            .arg(notice->height()).arg(notice->heightForWidth(notice->width())).arg(notice->width())));
}

// The privacy dialog and the question whether to save a modified project as high as their
// content: below the lowest thing their content area draws (the last choice, the text and the
// icon) at most a line's height of empty ground before the buttons.
void TestDialogs::noEmptyBandBelowContent()
{
    CWebUpdateStartDialog privacy;
    CMessageBox modified(QStringLiteral("The project 'Stage' has been modified.\nDo you want to save the changes?"),
                         QStringLiteral("Save"), CMessageBox::Question,
                         CMessageBox::Save | CMessageBox::Discard | CMessageBox::Cancel);
    QStringList faults;
    for (Dialogs::CDialog *dialog : { static_cast<Dialogs::CDialog *>(&privacy), static_cast<Dialogs::CDialog *>(&modified) }) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget *content = dialog->contentWidget();
        const QImage drawn = content->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = content->palette().color(QPalette::Mid).rgb();
        int lowest = -1;
        for (int y = drawn.height() - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != ground) {
                    lowest = y;
                    break;
                }
        const int band = qRound((drawn.height() - 1 - lowest) / drawn.devicePixelRatioF());
        if (band > content->fontMetrics().height() * 3 / 2)
            faults << QStringLiteral("\"%1\": %2 px empty below its content (%3 high)")
                          .arg(dialog->windowTitle()).arg(band).arg(content->height());
        dialog->hide();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Rel. notes emits and stays (as often as pressed); Now emits before the dialog accepts;
// Cancel emits and rejects; the detailed text shows only when given.
void TestDialogs::applicationUpdate()
{
    CApplicationUpdateDialog dialog;
    auto *detailed = dialog.findChildren<QLabel *>().last();
    dialog.setDialogDetailedText(QString());
    QVERIFY(detailed->isHidden());
    dialog.setDialogDetailedText(QStringLiteral("<b>x</b>"));
    QVERIFY(!detailed->isHidden());
    QCOMPARE(detailed->text(), QStringLiteral("Note: <b>x</b>"));
    QCOMPARE(detailed->textFormat(), Qt::PlainText);

    QStringList seen;
    connect(&dialog, &CApplicationUpdateDialog::releaseNotesClicked, this, [&] { seen << "notes"; });
    connect(&dialog, &CApplicationUpdateDialog::nowClicked, this, [&] { seen << QStringLiteral("now %1").arg(dialog.isVisible()); });
    connect(&dialog, &CApplicationUpdateDialog::cancelClicked, this, [&] { seen << "cancel"; });
    connect(&dialog, &CApplicationUpdateDialog::laterClicked, this, [&] { seen << "later"; });
    QTimer::singleShot(0, &dialog, [&] {
        ModalDriver::button(&dialog, QStringLiteral("Rel. notes"))->click();
        ModalDriver::button(&dialog, QStringLiteral("Rel. notes"))->click();
        seen << QStringLiteral("open %1").arg(dialog.isVisible());
        ModalDriver::button(&dialog, QStringLiteral("Now"))->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QTimer::singleShot(0, &dialog, [&] { ModalDriver::button(&dialog, QStringLiteral("Cancel"))->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(seen, (QStringList { "notes", "notes", "open 1", "now 1", "cancel" }));
    QCOMPARE(dialog.helpAnchor(), QStringLiteral("/P7742_ToolBar_Help_WebSearch.htm"));
}

// Seven slots lay out three, three and one; the first is the answer until another is
// clicked; Cancel rejects.
void TestDialogs::presetBackup()
{
    using Dialogs::AmplifierPresetDialogs::CAmplifierPresetBackupDialog;
    const QStringList backupSlots { "13 (Backup)", "14 (Backup)", "15 (Backup)", "16", "17", "18", "19" };
    QString result;
    CAmplifierPresetBackupDialog dialog(QStringLiteral("Stage A"), backupSlots, &result);
    QCOMPARE(result, QStringLiteral("13 (Backup)"));
    auto *grid = dialog.findChild<QRadioButton *>()->parentWidget()->findChildren<QGridLayout *>().value(0);
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(grid->itemAtPosition(2, 0) && !grid->itemAtPosition(2, 1));
    QCOMPARE(qobject_cast<QRadioButton *>(grid->itemAtPosition(1, 2)->widget())->text(), QStringLiteral("18"));
    // The explanation names the button as it reads.
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("Click Store and recall to recall an AmpPreset after storing the \ncurrent "
                                           "amplifier settings to the selected backup slot.")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QTimer::singleShot(0, &dialog, [&] { ModalDriver::button(&dialog, QStringLiteral("Store and recall"))->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(result, QStringLiteral("13 (Backup)"));
    ModalDriver::button(&dialog, QStringLiteral("15 (Backup)"))->click();
    QCOMPARE(result, QStringLiteral("15 (Backup)"));
    QTimer::singleShot(0, &dialog, [&] { ModalDriver::button(&dialog, QStringLiteral("Cancel"))->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

// The name field starts selected, refuses a 16th character and a comma, and Store returns it;
// Cancel leaves the caller's name alone.
void TestDialogs::presetSave()
{
    using Dialogs::AmplifierPresetDialogs::CAmplifierPresetSaveDialog;
    QString name = QStringLiteral("undefined");
    {
        CAmplifierPresetSaveDialog dialog(QStringLiteral("3"), &name);
        auto *edit = dialog.findChildren<QLineEdit *>().at(1);
        QVERIFY(edit->hasSelectedText() && edit->selectedText() == name);
        QTest::keyClicks(edit, QStringLiteral("Front, left"));
        QCOMPARE(edit->text(), QStringLiteral("Front left"));
        QTest::keyClicks(edit, QStringLiteral("ABCDEFGH"));
        QCOMPARE(edit->text().size(), 15);
        QTimer::singleShot(0, &dialog, [&] { ModalDriver::button(&dialog, QStringLiteral("Cancel"))->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(name, QStringLiteral("undefined"));
        QTimer::singleShot(0, &dialog, [&] { ModalDriver::button(&dialog, QStringLiteral("Store"))->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(name, QStringLiteral("Front leftABCDE"));
    }
}
