#pragma once

// CFirmwareUpdateDialog: the window in which the user confirms, follows, answers, cancels and
// documents one firmware update of the devices chosen in the firmware tab. It updates
// nothing itself: it talks to the firmware update control only through the GUI interface's
// signals. While an update runs, or while cancelling is impossible, neither the close box nor
// Escape ends it.

#include "Gui/Dialogs/CDialog.h"
#include "Gui/Dialogs/CTextFileSaver.h"

#include <QPixmap>
#include <QStringList>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTextEdit;
class QTreeView;

namespace P7742::GUI::Dialogs {

class CFirmwareUpdateDialog : public CDialog
{
    Q_OBJECT

public:
    // Asks the control for the prepared devices and texts (answered inside the emit).
    explicit CFirmwareUpdateDialog(QWidget *parent = nullptr);
    // Tells the control that the dialog ends (always).
    ~CFirmwareUpdateDialog() override;

    // The file dialogs Save log asks (not owned; null: the platform's).
    void setFileDialogs(AFileDialogs *dialogs) { m_logSaver.setFileDialogs(dialogs); }

public slots:
    // Ignored while an update runs or cancelling is impossible; otherwise the base's.
    void reject() override;

protected:
    // Accepted only when cancelling is possible and no update runs.
    void closeEvent(QCloseEvent *event) override;

protected slots:
    // Does nothing: each button acts through its own clicked().
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private slots:
    void on_continueButton_clicked();
    void on_cancelOrCloseButton_clicked();
    void on_helpButton_clicked();
    void on_btnSaveLog_clicked();
    void on_loggingInfo(const QString &logString);
    void on_statusInfo(const QString &statusStr);
    void on_progress(int progress);
    void on_progressReset();
    void on_progressUnknown();
    void on_requestUserAction(const QString &message);
    void on_updateFinished(bool success);
    void on_updateCancelStateChanged(bool cancelPossible);

private:
    enum class StatusImage { Critical, Question, Warning, Success };

    void setupUi();
    void retranslateUi();
    void connectUi();
    void updateButtons();
    void nextStepStartUpdate();
    void setNextStepText(const QString &text);
    void resetStatusDisplay();
    void showStatusImage(StatusImage image);
    const QPixmap &image(StatusImage image) const;
    bool mayEnd() const { return m_cancelPossible && !m_updateRunning; }

    QStringList m_headersTableOfDevices;
    QList<QStringList> m_tableOfDevices;
    QString m_notice;
    QString m_initError;

    bool m_updateRunning = false;
    bool m_waitingForUserAnswer = false;
    bool m_updateSucceeded = false;
    bool m_beforeFirstStart = true;
    bool m_cancelPossible = true;
    bool m_cancelRequested = false;

    QPixmap m_criticalImage;
    QPixmap m_questionImage;
    QPixmap m_warningImage;
    QPixmap m_successImage;

    CTextFileSaver m_logSaver;

    // Children of the dialog.
    QLabel *m_headerLabel = nullptr;
    QTreeView *m_deviceList = nullptr;
    QStandardItemModel *m_deviceModel = nullptr;
    QGroupBox *m_statusGroup = nullptr;
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusText = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QGroupBox *m_logGroup = nullptr;
    QTextEdit *m_log = nullptr;
    QPushButton *m_saveLogButton = nullptr;
    QLabel *m_noteIcon = nullptr;
    QLabel *m_noteTitle = nullptr;
    QLabel *m_noteText = nullptr;
    QLabel *m_nextStepIcon = nullptr;
    QLabel *m_nextStepText = nullptr;
    QPushButton *m_continueButton = nullptr;
    QPushButton *m_cancelOrCloseButton = nullptr;
    QPushButton *m_helpButton = nullptr;
};

} // namespace P7742::GUI::Dialogs
