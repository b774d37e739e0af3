#pragma once

// CProjectSettingsDialog: the open project's settings: name, author, date and comment, the
// units, the start mode with the details pages it offers, and the password protection. It
// edits working copies of the project information and settings; each copy's valid-member
// mask is its change set and OK writes only the marked members, once the protection input is
// consistent. "Set as default" copies units or start settings into the user preferences.

#include "Gui/Dialogs/CDialog.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"

#include <array>

class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace P7742::GUI::Dialogs::ProjectSettingsDialog {

class CProjectSettingsDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CProjectSettingsDialog(QWidget *parent = nullptr);
    ~CProjectSettingsDialog() override;

    // The working copies (their masks are the change sets).
    const DataModel::CProjectInfoRecord &projectInfo() const { return m_projectInfoRecord; }
    const DataModel::CProjectSettingsRecord &projectSettings() const { return m_projectSettingsRecord; }
    QTabWidget *tabWidget() const { return m_tabWidget; }

protected slots:
    // OK saves first when anything is marked and stays open when the save refuses.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;
    // The current page's help page.
    void onHelpRequested() override;

private slots:
    void onUserChangedData();
    void onSetAsDefaultUnitsClicked();
    void onSetAsDefaultStartModeClicked();
    void onBtnTodayClicked();

private:
    void setupUi();
    QWidget *setupGeneralPage();
    QWidget *setupUnitsPage();
    QWidget *setupStartPage();
    QWidget *setupProtectionPage();
    void loadRecords();
    void connectControls();
    void markProtection() { m_projectInfoRecord.addValidMembers(DataModel::CProjectInfoRecord::M_PasswordActive); }
    bool saveProjectSettings();
    // false with the message and the Protection page shown.
    bool checkPassword();
    // Whether the password fields hold what the user typed (not empty, not the placeholders).
    bool passwordTyped() const;
    // Switching protection off with a typed password: whether the user agrees to drop it.
    bool confirmDiscardTypedPassword();
    // OK with a typed password and the protection off: Yes switches the protection on, No
    // drops the password; false (Cancel: the dialog stays on the Protection page) otherwise.
    bool confirmProtectionOff();
    // An active password is removed or replaced only with the current one: asked here; false
    // (the protection left as it is, the dialog open) when cancelled or wrong.
    bool confirmCurrentPassword();
    void setMetric(bool metric);

    DataModel::CProjectSettingsRecord m_projectSettingsRecord;
    DataModel::CProjectInfoRecord m_projectInfoRecord;

    // Children of the dialog.
    QTabWidget *m_tabWidget = nullptr;
    QLineEdit *m_projectEdit = nullptr;
    QLineEdit *m_authorEdit = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    QPushButton *m_todayButton = nullptr;
    QTextEdit *m_commentEdit = nullptr;
    QRadioButton *m_metric = nullptr;
    QRadioButton *m_imperial = nullptr;
    QRadioButton *m_time = nullptr;
    QRadioButton *m_distance = nullptr;
    QRadioButton *m_celsius = nullptr;
    QRadioButton *m_fahrenheit = nullptr;
    QRadioButton *m_kelvin = nullptr;
    QPushButton *m_unitsDefault = nullptr;
    std::array<QRadioButton *, 4> m_startModes {};
    std::array<QPushButton *, 6> m_detailViews {};
    QPushButton *m_startDefault = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    QPushButton *m_protectionButton = nullptr;
    // The project had an active password when the dialog opened.
    bool m_passwordWasActive = false;
};

} // namespace P7742::GUI::Dialogs::ProjectSettingsDialog
