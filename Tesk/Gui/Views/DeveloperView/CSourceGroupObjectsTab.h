#pragma once
// The tab "SOURCE GROUP Objects": every source-group record of the project.

#include <QWidget>

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CSourceGroupObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CSourceGroupObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }

private slots:
    void onSourceGroupObjRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
