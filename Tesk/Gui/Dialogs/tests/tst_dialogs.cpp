// The application's dialogs: the dialog base's role table and content rules, the progress
// dialog and the password prompt, the interface error and scan dialogs, the remote-id
// selection, the item conflicts and the property table.
#include "dialogs.h"

#include "Controller/CProgressHandler.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Gui/Dialogs/CDialogButtonBox.h"
#include "Gui/Dialogs/CInterfaceErrorDialog.h"
#include "Gui/Dialogs/CInterfaceScanDialog.h"
#include "Gui/Dialogs/CPasswordDialog.h"
#include "Gui/Dialogs/CProgressDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <ctime>
#include <functional>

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

// Counts the paint events of the object it filters.
class PaintCounter : public QObject
{
public:
    PaintCounter(int *paints, QObject *parent)
        : QObject(parent)
        , m_paints(paints)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    int *m_paints;
};


// The calling thread's processor time in ns and in ms.
qint64 threadProcessorNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 threadProcessorMs()
{
    return threadProcessorNs() / 1000000;
}

// Updates the dialog with a new value as fast as it goes for ms of clock time (or of the
// thread's processor time), as long work does; the last value given.
int updateProgressFor(P7742::GUI::Dialogs::ProgressDialog::CProgressDialog &dialog, int ms,
                      bool processorTime = false)
{
    P7742::Controller::CProgressInformation information = dialog.progressInformation();
    QElapsedTimer clock;
    clock.start();
    const qint64 processorStart = processorTime ? threadProcessorMs() : 0;
    const auto spent = [&] { return processorTime ? threadProcessorMs() - processorStart : clock.elapsed(); };
    int value = 0;
    while (spent() < ms) {
        information.setCurrentValue(++value % 1000);
        dialog.setProgressInformation(information);
        dialog.updateDialog();
    }
    return value % 1000;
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

// Updated from inside a job of the controller's device work, the dialog paints its progress
// but runs nothing else: neither a job that waits behind it nor a pending event runs inside
// it. Outside the device work an update still lets pending events run.
void TestDialogs::progressInsideDeviceWork()
{
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setMinValue(0);
    handler->setMaxValue(1000);
    Controller::CSlicedWorkQueue &work = f.controller().deviceWork();
    const int budget = work.budgetMs();
    const auto restore = qScopeGuard([&] { work.setBudgetMs(budget); });
    work.setBudgetMs(0);
    Dialogs::ProgressDialog::CProgressDialog dialog;
    dialog.start();
    auto *bar = dialog.findChild<QProgressBar *>();
    int paints = 0;
    auto *counter = new PaintCounter(&paints, bar);
    bar->installEventFilter(counter);

    // Updates for longer than the dialog's interval between event passes, as a long slice.
    const auto updateFor = [&](int ms) { return updateProgressFor(dialog, ms); };
    QStringList order;
    bool inside = false;
    int shown = -1;
    int paintsInside = 0;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        work.queue([&] {
            order << QStringLiteral("slice>");
            inside = true;
            QMetaObject::invokeMethod(
                &dialog, [&] { order << (inside ? QStringLiteral("event inside") : QStringLiteral("event")); },
                Qt::QueuedConnection);
            paints = 0;
            shown = updateFor(4 * Dialogs::ProgressDialog::CProgressDialog::kEventsIntervalMs);
            paintsInside = paints;
            inside = false;
            order << QStringLiteral("<slice");
        });
        work.queue([&] { order << (inside ? QStringLiteral("waiting job inside") : QStringLiteral("waiting job")); });
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (order.size() >= 4)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // The event and the waiting job in either order, both after the slice.
    QCOMPARE(order.mid(0, 2), QStringList({ "slice>", "<slice" }));
    QStringList after = order.mid(2);
    after.sort();
    QCOMPARE(after, QStringList({ "event", "waiting job" }));
    // What the user sees goes on: the bar painted inside the slice, with the value it was given.
    QVERIFY2(paintsInside > 0, qPrintable(QString::number(paintsInside)));
    QCOMPARE(bar->value(), shown);

    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] { ran = true; });
    updateFor(2 * Dialogs::ProgressDialog::CProgressDialog::kEventsIntervalMs);
    QVERIFY(ran);
}

// Updated by long work outside the device work, the dialog lets the loop turn once the work
// has had its share of a turn: the work between two passes through the events and the pass
// stay within a turn (a pass that takes longer leaves the work less), so that the window
// answers at least every turn's worth of work however fast the updates come. A long pass among
// short ones (the window painted, paying for what the work before it freed) leaves the work
// after it what is left of a turn: the share does not follow the passes' average alone, or the
// work and a long pass after it would make a turn of nearly twice its length.
void TestDialogs::progressLetsTheLoopTurnEveryTurnOfWork()
{
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setMinValue(0);
    handler->setMaxValue(1000);
    Dialogs::ProgressDialog::CProgressDialog dialog;
    dialog.start();
    constexpr int kTurnMs = Dialogs::ProgressDialog::CProgressDialog::kTurnMs;
    constexpr int kLongMs = kTurnMs * 3 / 4;
    // A zero timer stands for the loop's turns; pass n of it takes passMs(n) of the clock. The
    // work after each pass of kLongMs or more, in the thread's processor time (at most its clock
    // time, which the dialog measures: a loaded machine only makes it less).
    struct Passes
    {
        int turns = 0;
        QList<qint64> workAfterLongNs;
    };
    const auto passesIn = [&](int workMs, const std::function<int(int)> &passMs) {
        Passes seen;
        int lastMs = 0;
        qint64 workStartNs = threadProcessorNs();
        QTimer loopTurn;
        loopTurn.setInterval(0);
        QObject::connect(&loopTurn, &QTimer::timeout, [&] {
            if (lastMs >= kLongMs)
                seen.workAfterLongNs << threadProcessorNs() - workStartNs;
            lastMs = passMs(++seen.turns);
            QElapsedTimer pass;
            pass.start();
            while (pass.elapsed() < lastMs) {
            }
            workStartNs = threadProcessorNs();
        });
        loopTurn.start();
        updateProgressFor(dialog, workMs, true);
        return seen;
    };
    // The work runs for its share of the thread's processor time, not of the clock: on a loaded
    // machine the thread may be held back for most of a clock-timed stretch (the dialog, timing
    // by the clock, then passes sooner per unit of work, never later).
    const int quick = passesIn(20 * kTurnMs, [](int) { return 0; }).turns;
    QVERIFY2(quick >= 10, qPrintable(QString::number(quick)));
    const int slow = passesIn(20 * kTurnMs, [](int) { return kTurnMs / 2; }).turns;
    QVERIFY2(slow >= 10, qPrintable(QString::number(slow)));
    // Every fourth pass long, the others nothing.
    const Passes mixed = passesIn(40 * kTurnMs, [](int n) { return n % 4 == 0 ? kLongMs : 0; });
    QVERIFY2(mixed.workAfterLongNs.size() >= 3, qPrintable(QString::number(mixed.workAfterLongNs.size())));
    // What the long pass left of the turn, and a millisecond for the update that saw it gone.
    for (const qint64 work : qAsConst(mixed.workAfterLongNs))
        QVERIFY2(work <= qint64(kTurnMs - kLongMs + 1) * 1000000,
                 qPrintable(QStringLiteral("%1 us of work after a long pass").arg(work / 1000)));
}

// A slice of the device work that updates the dialog just after the loop painted the bar (as
// it does at every turn between slices) leaves the painting to the loop: no paint inside the
// slice, though the dialog's last own pass is long ago, and the new value painted after it.
void TestDialogs::progressInsideAShortSlice()
{
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setMinValue(0);
    handler->setMaxValue(1000);
    Controller::CSlicedWorkQueue &work = f.controller().deviceWork();
    Dialogs::ProgressDialog::CProgressDialog dialog;
    dialog.start();
    auto *bar = dialog.findChild<QProgressBar *>();
    int paints = 0;
    auto *counter = new PaintCounter(&paints, bar);
    bar->installEventFilter(counter);
    constexpr int kInterval = Dialogs::ProgressDialog::CProgressDialog::kEventsIntervalMs;
    QElapsedTimer sinceStart;
    sinceStart.start();
    // A loaded machine may hold the loop for an interval between the paint and the slice: such
    // a try says nothing and is made again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        enum { Waiting, Painting, Queued, Done } state = Waiting;
        QElapsedTimer sincePaint;
        int paintsInside = -1;
        qint64 paintToUpdate = -1;
        const int value = 7 + attempt;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (state == Waiting && sinceStart.elapsed() > 2 * kInterval) {
                // The loop paints the bar (as after a slice's rows), then the slice comes.
                state = Painting;
                paints = 0;
                bar->update();
            } else if (state == Painting && paints > 0) {
                state = Queued;
                sincePaint.start();
                work.queue([&] {
                    paints = 0;
                    paintToUpdate = sincePaint.elapsed();
                    Controller::CProgressInformation information = dialog.progressInformation();
                    information.setCurrentValue(value);
                    dialog.setProgressInformation(information);
                    dialog.updateDialog();
                    paintsInside = paints;
                    paints = 0;
                    state = Done;
                });
            } else if (state == Done && paints > 0) {
                loop.quit();
            }
        });
        poll.start(1);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(int(state), int(Done));
        if (paintToUpdate >= kInterval / 2) {
            sinceStart.start();
            continue;
        }
        QCOMPARE(paintsInside, 0);
        QVERIFY(paints > 0);
        QCOMPARE(bar->value(), value);
        return;
    }
    QSKIP("the loop was held between the paint and the slice at every try");
}

// The first update after the showing passes through the events at once (the turn began
// before the dialog came up, and its showing painted it). A turn the work asks for passes at
// the next update, though the work since the last pass is far short of its share of a turn;
// each ask once. Inside a job of the device work an ask only repaints, like any update there.
void TestDialogs::progressPassesAtAnAskedTurn()
{
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setMinValue(0);
    handler->setMaxValue(100);
    Dialogs::ProgressDialog::CProgressDialog dialog;
    dialog.start();
    int ran = 0;
    const auto post = [&] { QMetaObject::invokeMethod(&dialog, [&ran] { ++ran; }, Qt::QueuedConnection); };
    post();
    dialog.updateDialog();
    QCOMPARE(ran, 1);
    ran = 0;
    // Work of a few turns: the dialog's passes then come a share of a turn apart.
    updateProgressFor(dialog, 3 * Dialogs::ProgressDialog::CProgressDialog::kTurnMs);
    Controller::CProgressInformation information = dialog.progressInformation();
    // Each ask runs the event posted before it, the second right after the first's pass.
    for (int ask = 1; ask <= 2; ++ask) {
        post();
        information.askTurn();
        information.setCurrentValue(ask);
        dialog.setProgressInformation(information);
        dialog.updateDialog();
        QCOMPARE(ran, ask);
    }

    Controller::CSlicedWorkQueue &work = f.controller().deviceWork();
    bool inside = false;
    int ranInside = -1;
    bool done = false;
    work.queue([&] {
        inside = true;
        post();
        information.askTurn();
        dialog.setProgressInformation(information);
        dialog.updateDialog();
        ranInside = ran;
        inside = false;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QCOMPARE(ranInside, 2);
    QTRY_COMPARE_WITH_TIMEOUT(ran, 3, 10000);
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
