#pragma once
// The tab "Remote Items": every remote-control item record of the project.

#include <QWidget>

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CRemoteItemTab : public QWidget
{
    Q_OBJECT

public:
    explicit CRemoteItemTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    // The name of a remote-control type; "unknown code: %1" outside the table.
    static QString typeName(int type);

private slots:
    void onRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
