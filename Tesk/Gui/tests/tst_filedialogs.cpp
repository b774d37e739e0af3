// The main window's file dialogs: one dialog kept over its window, so closing it writes no
// settings file (whose sync to disk can hold the window); its state is written when it goes.
#include "TeskGuiTest.h"

#include "SettingsSandbox.h"

#include "Gui/mainWindow/AFileDialogs.h"

#include <QFileDialog>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using P7742::GUI::CFileDialogs;

namespace {

// Chooses path in the next file dialog shown, once it is shown (bounded by the caller's wait);
// an empty path cancels the dialog.
void chooseWhenShown(const QString &path, QPointer<QFileDialog> &seen)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path, &seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        seen = dialog;
        poll->deleteLater();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept"); // a slot: QFileDialog::accept checks the choice
    });
    poll->start();
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void aClosedDialogWritesItsStateOnlyWhenItGoes();
    void theWindowIsActiveAgainAfterTheDialog();
};

void TestFileDialogs::aClosedDialogWritesItsStateOnlyWhenItGoes()
{
    SettingsSandbox sandbox;
    const QString stateFile = sandbox.path() + QStringLiteral("/QtProject.conf");
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("a.teskp"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget window;
    window.show();
    QPointer<QFileDialog> first;
    QPointer<QFileDialog> second;
    {
        CFileDialogs dialogs;
        chooseWhenShown(existing, first);
        QCOMPARE(dialogs.getOpenFileName(&window, QStringLiteral("Open"), dir.path(), QStringLiteral("Projects (*.teskp)")), existing);
        QVERIFY(!QFile::exists(stateFile));

        const QString saved = dir.filePath(QStringLiteral("b.teskp"));
        chooseWhenShown(saved, second);
        QCOMPARE(dialogs.getSaveFileName(&window, QStringLiteral("Save as"), saved, QStringLiteral("Projects (*.teskp)")), saved);
        QVERIFY(!QFile::exists(stateFile));
        QVERIFY(first && first == second);
        QCOMPARE(first->windowTitle(), QStringLiteral("Save as"));
    }
    // Gone with the dialogs, its state written as a dialog of Qt's own writes it.
    QVERIFY(!first);
    QVERIFY(QFile::exists(stateFile));
    QSettings state(stateFile, QSettings::IniFormat);
    QCOMPARE(QUrl(state.value(QStringLiteral("FileDialog/lastVisited")).toString()).toLocalFile(), dir.path());
}

// The kept dialog is only hidden when it closes: the window it was shown over is the active one
// again afterwards (keys and clicks go to it), chosen or cancelled.
void TestFileDialogs::theWindowIsActiveAgainAfterTheDialog()
{
    SettingsSandbox sandbox;
    QTemporaryDir dir;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CFileDialogs dialogs;
    QPointer<QFileDialog> seen;
    const QString saved = dir.filePath(QStringLiteral("b.teskp"));
    chooseWhenShown(saved, seen);
    QCOMPARE(dialogs.getSaveFileName(&window, QStringLiteral("Save as"), saved, QStringLiteral("Projects (*.teskp)")), saved);
    QVERIFY(seen && !seen->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, 5000);

    // Cancelled.
    chooseWhenShown(QString(), seen);
    QVERIFY(dialogs.getOpenFileName(&window, QStringLiteral("Open"), dir.path(), QStringLiteral("Projects (*.teskp)")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, 5000);
}

TESK_GUI_TEST_MAIN(TestFileDialogs)

#include "tst_filedialogs.moc"
