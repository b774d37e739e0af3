#pragma once
// The tab "Driver": the newest GUID of every device type the driver knows, its channel count and access level.

#include <QWidget>

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CDriverTab : public QWidget
{
    Q_OBJECT

public:
    explicit CDriverTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }

private slots:
    void onDriverRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
