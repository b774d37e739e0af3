// The tests' modal driver: it answers a dialog that a press opens from inside another dialog,
// waits for a dialog's buttons to be enabled before it presses, and a step that cannot act ends
// in a fault quoting the dialog, with the dialog closed so that the test's call returns.
#include "TeskGuiTest.h"

#include "ModalDriver.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBoundMs = 10000;

// A dialog with a text and its buttons; "Check" asks a nested question as a print dialog
// checks its fields (QMessageBox::exec inside the click), and accepts on Yes.
class Dialog : public QDialog
{
public:
    explicit Dialog(const QString &title)
    {
        setWindowTitle(title);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Printer is ready"), this));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        check = buttons->addButton(QStringLiteral("Check"), QDialogButtonBox::ActionRole);
        layout->addWidget(buttons);
        ok = buttons->button(QDialogButtonBox::Ok);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(check, &QPushButton::clicked, this, [this] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Nested"), QStringLiteral("The file exists. Overwrite it?"),
                            QMessageBox::Yes | QMessageBox::No, this);
            if (box.exec() == QMessageBox::Yes)
                accept();
        });
    }
    QPushButton *check;
    QPushButton *ok;
};

// Closes every modal once the bound has passed: a driver that hangs fails the test instead.
class Rescue : public QObject
{
public:
    Rescue()
    {
        m_since.start();
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_since.elapsed() < kBoundMs)
                return;
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                rescued = true;
                modal->reject();
            }
        });
        m_timer.start(50);
    }
    bool rescued = false;

private:
    QTimer m_timer;
    QElapsedTimer m_since;
};

} // namespace

class TestModalDriver : public QObject
{
    Q_OBJECT

private slots:
    void nestedDialog_data();
    void nestedDialog();
    void waitsForEnabledButton();
    void stepThatCannotActQuotesAndCloses();
    void laterModalLeftAlone();
};

void TestModalDriver::nestedDialog_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("left open") << false;
}

// The press opens the nested question from the dialog's loop, not from inside the driver's own
// call, so the next step answers it; without a step for it, it is a fault that quotes it.
void TestModalDriver::nestedDialog()
{
    QFETCH(bool, answered);
    Rescue rescue;
    Dialog dialog(QStringLiteral("Outer"));
    ModalDriver driver(2000);
    driver.press(QStringLiteral("Check")).titled(QStringLiteral("Outer"));
    if (answered)
        driver.press(QStringLiteral("Yes")).titled(QStringLiteral("Nested"));
    const int result = dialog.exec();
    QVERIFY(!rescue.rescued);
    if (answered) {
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
        QCOMPARE(driver.titles, QStringList({ "Outer", "Nested" }));
    } else {
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(driver.faults.size(), 1);
        QVERIFY2(driver.faults.first().contains(QStringLiteral("\"Nested\" (QMessageBox) reading \"The file exists. Overwrite it?\"")),
                 qPrintable(driver.faults.first()));
    }
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

// A button that comes enabled a moment after the dialog shows is pressed once it is enabled.
void TestModalDriver::waitsForEnabledButton()
{
    Rescue rescue;
    Dialog dialog(QStringLiteral("Outer"));
    dialog.ok->setEnabled(false);
    QTimer::singleShot(300, dialog.ok, [&dialog] { dialog.ok->setEnabled(true); });
    ModalDriver driver;
    driver.press(QStringLiteral("OK"));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!rescue.rescued);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
}

// Within its bound the step's fault names what it waited for and what the dialog shows, and
// the dialog is closed: the call that ran it returns.
void TestModalDriver::stepThatCannotActQuotesAndCloses()
{
    Rescue rescue;
    Dialog dialog(QStringLiteral("Outer"));
    ModalDriver driver(300);
    driver.press(QStringLiteral("Print"));
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!rescue.rescued);
    QCOMPARE(driver.faults.size(), 1);
    const QString &fault = driver.faults.first();
    for (const char *seen : { "has no button \"Print\"", "\"Outer\" (", "reading \"Printer is ready\"", "[OK]", "[Check]" })
        QVERIFY2(fault.contains(QLatin1String(seen)), qPrintable(fault));
}

// A modal that comes once the steps' dialog has closed (a progress window after a question)
// belongs to no step: the driver leaves it open, however long it stays.
void TestModalDriver::laterModalLeftAlone()
{
    Rescue rescue;
    Dialog question(QStringLiteral("Outer"));
    ModalDriver driver(300);
    driver.press(QStringLiteral("OK"));
    QCOMPARE(question.exec(), int(QDialog::Accepted));
    Dialog progress(QStringLiteral("Progress"));
    QTimer::singleShot(1000, &progress, [&progress] { progress.accept(); });
    QCOMPARE(progress.exec(), int(QDialog::Accepted));
    QVERIFY(!rescue.rescued);
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
}

TESK_GUI_TEST_MAIN(TestModalDriver)

#include "tst_modaldriver.moc"
