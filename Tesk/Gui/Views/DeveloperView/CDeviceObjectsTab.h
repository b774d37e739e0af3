#pragma once
// The tab "DEVICE Objects": every device record of the project and an editor that sets one
// device's in-project, editable or enabled state.

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CDeviceObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CDeviceObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    QButtonGroup *modeGroup() const { return m_modes; }
    QLineEdit *idEdit() const { return m_id; }
    QPushButton *newStateButton() const { return m_newState; }
    QPushButton *applyButton() const { return m_apply; }

private slots:
    void onDeviceObjRefreshBtnClicked();
    void onDeviceObjApplyBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
    QButtonGroup *m_modes = nullptr;
    QLineEdit *m_id = nullptr;
    QPushButton *m_newState = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
