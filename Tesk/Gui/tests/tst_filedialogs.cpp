// The main window's file dialogs: one dialog kept over its window, so closing it writes no
// settings file (whose sync to disk can hold the window); its state is written when it goes.
#include "TeskGuiTest.h"

#include "ModalDriver.h"
#include "SettingsSandbox.h"

#include "Gui/mainWindow/AFileDialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using P7742::GUI::CFileDialogs;

namespace {

// Chooses path in the next file dialog as a person does: typed into its file name field, then
// its button pressed (enabled once the field names a file); an empty path cancels the dialog.
// The driver acts once the dialog is ready for each step, within its bound: a dialog that only
// shows, its field already focused, ignores a file selected for it (Qt leaves a focused field as
// the user typed it), and an accept without a name then keeps it open.
void choose(ModalDriver &driver, const QString &path, const QString &button, QPointer<QFileDialog> &seen)
{
    driver.act([&seen](QWidget *modal) { seen = qobject_cast<QFileDialog *>(modal); });
    if (path.isEmpty())
        driver.press(QStringLiteral("Cancel"));
    else
        driver.typeAndPress(path, button, QStringLiteral("fileNameEdit"));
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void aClosedDialogWritesItsStateOnlyWhenItGoes();
    void theWindowIsActiveAgainAfterTheDialog();
    void itsColumnsShowTheirTextsWhole();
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
        ModalDriver driver;
        choose(driver, existing, QStringLiteral("Open"), first);
        QCOMPARE(dialogs.getOpenFileName(&window, QStringLiteral("Open"), dir.path(), QStringLiteral("Projects (*.teskp)")), existing);
        QVERIFY2(driver.done(), qPrintable(driver.faults.join(QStringLiteral("; "))));
        QVERIFY(!QFile::exists(stateFile));

        const QString saved = dir.filePath(QStringLiteral("b.teskp"));
        choose(driver, saved, QStringLiteral("Save"), second);
        QCOMPARE(dialogs.getSaveFileName(&window, QStringLiteral("Save as"), saved, QStringLiteral("Projects (*.teskp)")), saved);
        QVERIFY2(driver.done(), qPrintable(driver.faults.join(QStringLiteral("; "))));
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
    ModalDriver driver;
    QPointer<QFileDialog> seen;
    const QString saved = dir.filePath(QStringLiteral("b.teskp"));
    choose(driver, saved, QStringLiteral("Save"), seen);
    QCOMPARE(dialogs.getSaveFileName(&window, QStringLiteral("Save as"), saved, QStringLiteral("Projects (*.teskp)")), saved);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join(QStringLiteral("; "))));
    QVERIFY(seen && !seen->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, 5000);

    // Cancelled.
    seen.clear();
    choose(driver, QString(), QString(), seen);
    QVERIFY(dialogs.getOpenFileName(&window, QStringLiteral("Open"), dir.path(), QStringLiteral("Projects (*.teskp)")).isEmpty());
    QVERIFY2(driver.done(), qPrintable(driver.faults.join(QStringLiteral("; "))));
    QVERIFY(seen);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, 5000);
}

// A folder's file of some 88 KiB from the first of January: its size, type and date each
// whole in their columns ("88.…KiB" and "1 Jan 2…6:46:34" before).
void TestFileDialogs::itsColumnsShowTheirTextsWhole()
{
    SettingsSandbox sandbox;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Stage left.teskp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(90123, 'x')) == 90123);
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(16, 46, 34)), QFileDevice::FileModificationTime));
    file.close();
    QWidget window;
    window.show();
    QStringList faults;
    bool measured = false;
    int ticks = 0;
    auto *poll = new QTimer;
    poll->setInterval(10);
    // Measured once the dialog shows the file's row (its folder is read in the background) and
    // its columns have taken their widths (laid out after the row came, in a later turn);
    // cancelled then, or after five seconds, with what the columns still cut.
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *tree = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (dialog == nullptr || !dialog->isVisible() || tree == nullptr)
            return;
        const QModelIndex root = tree->rootIndex();
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0, root), Qt::DisplayRole, QStringLiteral("Stage left.teskp"));
        const bool lastTick = ++ticks >= 500;
        if (found.isEmpty() && !lastTick)
            return;
        measured = !found.isEmpty();
        faults.clear();
        for (int column = 1; measured && column < tree->header()->count(); ++column) {
            if (tree->isColumnHidden(column))
                continue;
            const QModelIndex cell = found.first().siblingAtColumn(column);
            const QString text = cell.data().toString();
            const int need = tree->sizeHintForIndex(cell).width();
            if (tree->columnWidth(column) < need)
                faults << QStringLiteral("\"%1\" in a column of %2 (needs %3)").arg(text).arg(tree->columnWidth(column)).arg(need);
        }
        if (!faults.isEmpty() && !lastTick)
            return;
        poll->deleteLater();
        dialog->reject();
    });
    poll->start();
    CFileDialogs dialogs;
    QVERIFY(dialogs.getOpenFileName(&window, QStringLiteral("Open"), dir.path(), QStringLiteral("Projects (*.teskp)")).isEmpty());
    QVERIFY(measured);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

TESK_GUI_TEST_MAIN(TestFileDialogs)

#include "tst_filedialogs.moc"
