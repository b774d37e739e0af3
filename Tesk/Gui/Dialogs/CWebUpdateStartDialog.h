#pragma once

// CWebUpdateStartDialog: the privacy notice and the update-check schedule: never, at every
// program start, or every N days (1 to 365).

#include "Gui/Dialogs/CDialog.h"
#include "WebUpdateMode.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace P7742::GUI::Dialogs::WebUpdateStartDialog {

class CWebUpdateStartDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CWebUpdateStartDialog(QWidget *parent = nullptr);

    // 0 never, 1 every start (spin box disabled); any other value every N days.
    void setWebUpdateMode(Controller::WebUpdate::WebUpdateMode mode);
    Controller::WebUpdate::WebUpdateMode webUpdateMode() const;
    // Kept within 1 to 365 by the spin box.
    void setDays(int days);
    int days() const;

private slots:
    void onCheckedRadioChanged();
    void onDaysChanged(int days);

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_notice = nullptr;        // child
    QLabel *m_caption = nullptr;       // child
    QRadioButton *m_days = nullptr;    // child
    QSpinBox *m_spinBox = nullptr;     // child
    QRadioButton *m_everyStart = nullptr; // child
    QRadioButton *m_never = nullptr;   // child
    QPushButton *m_ok = nullptr;       // child
};

} // namespace P7742::GUI::Dialogs::WebUpdateStartDialog
