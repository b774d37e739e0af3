#pragma once
// The tab "Polling Refs": the reference counts of each device property, as the controller reads
// them for the project's records and as the remote library lists its monitored properties.

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CPollRefTab : public QWidget
{
    Q_OBJECT

public:
    explicit CPollRefTab(QWidget *parent);

    CDiagnosticTable *dataModelTable() const { return m_dataModel; }
    CDiagnosticTable *remLibTable() const { return m_remLib; }
    QLabel *dataModelCount() const { return m_dataModelCount; }
    QLabel *remLibCount() const { return m_remLibCount; }
    QPushButton *autoRefreshButton() const { return m_autoRefresh; }

private slots:
    void onPollRefRefreshBtnClicked();
    void onPollRefRemLibRefreshBtnClicked();
    void onChangedAutoUpdateButton(bool checked);
    void onAutoUpdateTimer();

private:
    void createContent();

    QLabel *m_dataModelCount = nullptr;
    QLabel *m_remLibCount = nullptr;
    QPushButton *m_autoRefresh = nullptr;
    QTimer *m_timer = nullptr; // child while auto refresh is on
    CDiagnosticTable *m_dataModel = nullptr;
    CDiagnosticTable *m_remLib = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
