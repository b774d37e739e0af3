#pragma once

// CServiceFunctionsDialog: the fixed data of one amplifier: hardware variant, erase options
// and commands, serial number, owner name, boot and clock. It talks to the service-functions
// control only through the GUI interface's signals: one capability request, one action
// request per button, the answers, and the end notice. A request the control leaves
// unanswered does not keep the dialog busy.

#include "Gui/Dialogs/CDialog.h"
#include "CServiceFunctionsActions.h"
#include "CServiceFunctionsCapabilities.h"

#include <functional>
#include <memory>
#include <vector>

class QCloseEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quorvel::Gui {
class CWaitCursor;
}

namespace P7742::GUI::Dialogs::ServiceFunctionsDialog {

class CServiceFunctionsDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CServiceFunctionsDialog(QWidget *parent = nullptr);
    ~CServiceFunctionsDialog() override;

    bool requestPending() const { return m_requestPending; }

protected:
    // Always accepted; the end notice goes out.
    void closeEvent(QCloseEvent *event) override;

protected slots:
    // Close sends the end notice first, then the base closes.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private slots:
    void on_serviceFunctionsResponseActions(const P7742::GUI::CServiceFunctionsActions &actions,
                                            const QString &errorMsg);

private:
    using Fill = std::function<void(CServiceFunctionsActions &)>;

    void setupUi();
    void adaptUiToCapabilities();
    QPushButton *requestButton(const QString &text, const QString &toolTip, Fill fill, int width = 200);
    QGroupBox *optionGroup(const QString &title, const char *const *names, const QStringList &texts,
                           std::vector<QPushButton *> &buttons, QPushButton *read, QPushButton *write);
    void sendRequest(const CServiceFunctionsActions &request);
    void blockControls(bool block);
    void endRequest();
    void emitTerminated();

    CServiceFunctionsCapabilities m_capabilities;
    bool m_requestPending = false;
    bool m_terminated = false;
    std::unique_ptr<quorvel::Gui::CWaitCursor> m_waitCursor;

    // Children of the dialog.
    QGroupBox *m_hwGroup = nullptr;
    QGroupBox *m_eraseOptsGroup = nullptr;
    QGroupBox *m_eraseCmdsGroup = nullptr;
    QGroupBox *m_serialGroup = nullptr;
    QGroupBox *m_ownerGroup = nullptr;
    std::vector<QPushButton *> m_hwButtons;        // 100V, LCD N, LCD P2, additional features
    std::vector<QPushButton *> m_eraseOptButtons;  // in the order of the answer's fields
    std::vector<QPushButton *> m_eraseCmdButtons;  // commands 1 to 7
    std::vector<QPushButton *> m_requestButtons;   // every button that sends a request
    QLineEdit *m_serialNumberEdit = nullptr;
    QLineEdit *m_ownerNameEdit = nullptr;
    QPushButton *m_bootButton = nullptr;
    QPushButton *m_setClockButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_helpButton = nullptr;
};

} // namespace P7742::GUI::Dialogs::ServiceFunctionsDialog
