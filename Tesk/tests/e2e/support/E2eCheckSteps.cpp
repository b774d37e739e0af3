// The system check's steps: a calibration of chosen amplifiers started from the System check
// view, run to its end, and its printed report read back against what the amplifiers measured.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "ModalDriver.h"
#include "SimProcess.h"

#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSourceSelectionArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSpeakerSelectionArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckView.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTabBar.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace e2e {

namespace {

using P7742::GUI::Views::CSystemCheckView;
using P7742::GUI::Views::Tabs::SystemCheckTabs::CSystemCheckSpeakerSelectionTab;

// The row of a table whose cells hold text, -1 when none.
int rowHolding(QAbstractItemModel *model, const QString &text)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (rowText(model, row).split(QLatin1Char('|')).contains(text))
            return row;
    }
    return -1;
}

// The report's text laid out as printed (one line a table row); empty with why when it cannot
// be read.
QString reportText(const QString &pdf, QString *why)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    if (!text.waitForFinished(30000) || text.exitStatus() != QProcess::NormalExit || text.exitCode() != 0) {
        *why = QStringLiteral("pdftotext (poppler-utils) cannot read %1: %2").arg(pdf, text.errorString() + QString::fromLocal8Bit(text.readAllStandardError()));
        return QString();
    }
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The printed rows of an amplifier (the channel's letter, the model and the remote id in cells
// of their own), by letter: from its status on, the status, then for the ZLF, ZHF and ZMF/ZLF
// rear groups each the calibrated, measured, deviation, minimum and maximum.
constexpr int kReportCells = 1 + 3 * 5;

QMap<QString, QStringList> reportRows(const QString &report, const QString &model, const QString &remId)
{
    QMap<QString, QStringList> rows;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (int i = 1; i + 1 < words.size(); ++i) {
            if (words[i] == model && words[i + 1] == remId)
                rows.insert(words[i - 1], words.mid(i + 2, kReportCells));
        }
    }
    return rows;
}

} // namespace

QString E2eDriver::calibrationReported(const QVector<int> &rigRows)
{
    // Tuning mode; View > "System check & …", its "Unassigned" source (the project's amplifier
    // channels that belong to no source).
    E2E_CHECK(chooseMode(P7742::AOM_Rehearse).isEmpty(), QStringLiteral("no Tuning mode"));
    const QString viewName = P7742::P7742Text::viewName(P7742::DataModel::VT_SystemCheckView);
    E2E_CHECK(chooseMenu(QStringLiteral("View"), viewName), QStringLiteral("View > ") + viewName);
    CSystemCheckView *view = nullptr;
    E2E_CHECK(waitUntil(
                  [&] {
                      // Shown whole: the view that was shown before may still be moving out.
                      view = window()->findChild<CSystemCheckView *>();
                      return view && view->isVisible() && view->visibleRegion().boundingRect().size() == view->size();
                  },
                  kStepMs),
              QStringLiteral("the system check view is not shown"));
    QAbstractItemView *sources = view->sourceArea()->findChild<QAbstractItemView *>();
    E2E_CHECK(sources && sources->isVisible(), QStringLiteral("no source list"));
    const QString unassigned = QStringLiteral("Unassigned");
    int sourceRow = -1;
    E2E_CHECK(waitUntil([&] { return (sourceRow = rowHolding(sources->model(), unassigned)) >= 0; }, kStepMs),
              tableText(sources->model()));
    const QModelIndex sourceCell = sources->model()->index(sourceRow, 0);
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualRect(sourceCell).center());

    // The amplifiers' channels chosen with Ctrl held in the System check tab's list.
    E2E_CHECK(clickTab(view, QStringLiteral("System check")), QStringLiteral("no System check tab"));
    auto *tab = view->speakerArea()->systemCheckTab();
    QAbstractItemView *channels = tab ? tab->table() : nullptr;
    E2E_CHECK(channels && channels->isVisible(), QStringLiteral("no channel list in the System check tab"));
    QAbstractItemModel *model = channels->model();
    // The rows of an amplifier chosen (of rigRow, or of any chosen when -1).
    const auto ofChosen = [&](int row, int rigRow) {
        const QStringList cells = rowText(model, row).split(QLatin1Char('|'));
        for (int r : rigRows) {
            if ((rigRow < 0 || r == rigRow) && cells.contains(rigRemId(r, 0)))
                return true;
        }
        return false;
    };
    const auto listed = [&](int rigRow) {
        int count = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            count += ofChosen(row, rigRow) ? 1 : 0;
        return count;
    };
    int wanted = 0;
    for (int rigRow : rigRows) {
        E2E_CHECK(waitUntil([&] { return listed(rigRow) > 0; }, kStepMs),
                  QStringLiteral("%1 %2 is not listed:\n").arg(QLatin1String(kRig[rigRow].model), rigRemId(rigRow, 0)) + headerText(model)
                      + QLatin1Char('\n') + tableText(model));
        wanted += listed(rigRow);
    }
    QItemSelectionModel *selection = channels->selectionModel();
    selection->clear();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!ofChosen(row, -1))
            continue;
        const QModelIndex cell = model->index(row, 0);
        channels->scrollTo(cell);
        QTest::mouseClick(channels->viewport(), Qt::LeftButton, Qt::ControlModifier, channels->visualRect(cell).center());
    }
    E2E_CHECK(selection->selectedRows().size() == wanted,
              QStringLiteral("%1 of %2 channels selected").arg(selection->selectedRows().size()).arg(wanted));
    QPushButton *calibrate = tab->myTabBar()->calibrateButton();
    E2E_CHECK(waitUntil([calibrate] { return calibrate->isVisible() && calibrate->isEnabled(); }, kStepMs),
              QStringLiteral("Calibrate stays disabled"));
    picture(QStringLiteral("calibration-chosen"));

    // Started after its question; the progress window's accept button comes at the end, and
    // the window counts every channel calibrated.
    ModalDriver question(kStepMs);
    question.press(QStringLiteral("Yes")).titled(QStringLiteral("Start system calibration"));
    QTest::mouseClick(calibrate, Qt::LeftButton);
    E2E_CHECK(question.done(), question.faults.join(QLatin1Char('\n')));
    P7742::GUI::Dialogs::ProgressDialog::CProgressDialog *progress = nullptr;
    QLabel *status = nullptr;
    QPushButton *accept = nullptr;
    const auto ended = [&] {
        progress = window()->progressDialog();
        if (!progress || !progress->isVisible())
            return false;
        status = progress->findChild<QLabel *>();
        accept = nullptr;
        for (QPushButton *button : progress->findChildren<QPushButton *>()) {
            if (progress->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isVisible() && button->isEnabled())
                accept = button;
        }
        return status && accept;
    };
    E2E_CHECK(waitUntil(ended, kStepMs),
              QStringLiteral("the calibration does not end: ") + (status ? status->text() : QStringLiteral("no progress window")));
    picture(QStringLiteral("calibration-ended"), progress);
    const QString summary = QStringLiteral("Calibration completed.\nChannels calibrated successfully: %1 of %1").arg(wanted);
    E2E_CHECK(status->text() == summary, status->text());
    QTest::mouseClick(accept, Qt::LeftButton);
    E2E_CHECK(waitUntil([&] { return !window()->progressDialog() || !window()->progressDialog()->isVisible(); }, kStepMs),
              QStringLiteral("the progress window stays"));

    // The list shows each chosen channel calibrated, with an impedance (the values come with
    // the amplifiers' next reports).
    const auto calibratedShown = [&] {
        int shown = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = rowText(model, row);
            if (ofChosen(row, -1) && text.split(QLatin1Char('|')).contains(QStringLiteral("Calibrated"))
                && text.contains(QRegularExpression(QStringLiteral("calib: [1-9]"))))
                ++shown;
        }
        return shown == wanted;
    };
    E2E_CHECK(waitUntil(calibratedShown, kStepMs), headerText(model) + QLatin1Char('\n') + tableText(model));

    // The report printed to a PDF file through the print dialog.
    const QString pdf = QDir(outDir()).filePath(QStringLiteral("calibration-report.pdf"));
    QFile::remove(pdf);
    QPushButton *print = tab->myTabBar()->reportButton();
    E2E_CHECK(print->isVisible() && print->isEnabled(), QStringLiteral("Print report is disabled"));
    // Each gesture waits for what it needs of the dialog; Print is pressed from the dialog's own
    // loop, so a question it asks (a file that exists) is a fault that quotes it, not a hang.
    ModalDriver dialog(kStepMs);
    const auto printers = [](QWidget *modal) { return modal->findChild<QComboBox *>(QStringLiteral("printers")); };
    const auto file = [](QWidget *modal) { return modal->findChild<QLineEdit *>(QStringLiteral("filename")); };
    dialog
        .act([&](QWidget *modal) {
            if (!chooseInCombo(printers(modal), QStringLiteral("PDF")))
                dialog.fail(QStringLiteral("the print dialog offers no PDF file: ") + comboTexts(printers(modal)));
        })
        .when([&](QWidget *modal) {
            QComboBox *list = printers(modal);
            return list && file(modal) && list->isVisible() && list->isEnabled() && list->count() > 0
                ? QString()
                : QStringLiteral("has no printer list or file name");
        });
    dialog
        .act([&](QWidget *modal) {
            QLineEdit *name = file(modal);
            name->setFocus();
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, pdf);
            picture(QStringLiteral("report-print-dialog"), modal);
        })
        .when([&](QWidget *modal) {
            return file(modal) && file(modal)->isEnabled() ? QString() : QStringLiteral("has no file name enabled");
        });
    dialog.press(QStringLiteral("Print")).when([&](QWidget *modal) {
        QLineEdit *name = file(modal);
        return name && name->text() == pdf ? QString() : QStringLiteral("shows the file name \"%1\"").arg(name ? name->text() : QString());
    });
    QTest::mouseClick(print, Qt::LeftButton);
    E2E_CHECK(dialog.done(), dialog.faults.join(QLatin1Char('\n')));
    E2E_CHECK(waitUntil([&] { return QFileInfo(pdf).size() > 0; }, kStepMs), QStringLiteral("no report at ") + pdf);
    QString why;
    const QString report = reportText(pdf, &why);
    E2E_CHECK(why.isEmpty(), why);

    // Each calibrated channel reads "OK" with the impedance its amplifier measured; every
    // other amplifier's channel was not measured and reads no "OK".
    int others = 0;
    for (int rigRow = 0; rigRow < 4; ++rigRow) {
        for (int n = 0; n < kPerModel; ++n) {
            int amp = 0;
            SimProcess *sim = simulatorOf(rigRow, n, &amp);
            const QString remId = rigRemId(rigRow, n);
            const QString amplifier = QLatin1String(kRig[rigRow].model) + QLatin1Char(' ') + remId;
            const QMap<QString, QStringList> rows = reportRows(report, QLatin1String(kRig[rigRow].model), remId);
            const bool chosen = n == 0 && rigRows.contains(rigRow);
            if (chosen)
                E2E_CHECK(rows.size() == listed(rigRow), amplifier + QStringLiteral(": %1 rows in the report, %2 in the list\n").arg(rows.size()).arg(listed(rigRow)) + report);
            for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
                const QStringList &cells = row.value();
                const QString seen = QStringLiteral("%1 %2: the report's row reads \"%3\"").arg(amplifier, row.key(), cells.join(QLatin1Char(' ')));
                E2E_CHECK(cells.size() == kReportCells, seen + QStringLiteral(" in\n") + report);
                if (!chosen) {
                    ++others;
                    bool measured = false;
                    for (int group = 0; group < 3; ++group)
                        measured = measured || cells[1 + 5 * group] != QLatin1String("--");
                    E2E_CHECK(cells[0] == QLatin1String("--") && !measured, seen + QStringLiteral(", not calibrated"));
                    continue;
                }
                // The low and the high range are the channel's impedance records 1 and 2.
                const int channel = row.key().at(0).unicode() - 'A' + 1;
                QStringList held;
                int printed = 0;
                bool agrees = true;
                for (int record = 1; record <= 2; ++record) {
                    held << sim->get(amp, QStringLiteral("En_ZCalibrate"), channel, record);
                    const QString cell = cells[1 + 5 * (record - 1)];
                    if (cell != QLatin1String("--")) {
                        ++printed;
                        agrees = agrees && std::abs(cell.toDouble() - held.last().toDouble()) < 0.01;
                    }
                }
                E2E_CHECK(cells[0] == QLatin1String("OK") && printed > 0 && agrees,
                          seen + QStringLiteral(", the amplifier measured %1 ohm").arg(held.join(QStringLiteral(" and "))));
            }
        }
    }
    E2E_CHECK(others > 0, QStringLiteral("the report lists no channel that was not calibrated:\n") + report);
    return QString();
}

} // namespace e2e
