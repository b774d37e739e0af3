#pragma once
// The tab "PROPERTY Objects": every amplifier-property record of the project and how many of
// the listed properties are loaded.

#include <QWidget>

class QLabel;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CPropertyObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CPropertyObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    QLabel *countLabel() const { return m_count; }

private slots:
    void onViewObjRefreshBtnClicked();

private:
    void createContent();

    QLabel *m_count = nullptr;
    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
