#pragma once
// The tab "Global States": sleep block, online and operation modes, start options and the
// desktop-settings flag, with five buttons that request an operation mode.

#include <QWidget>

class QButtonGroup;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CGlobalStatesTab : public QWidget
{
    Q_OBJECT

public:
    explicit CGlobalStatesTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    QButtonGroup *modeGroup() const { return m_modes; }

private slots:
    void onGlobalStatesRefreshBtnClicked();
    void onGlobalStatesAOM_GroupClicked(int id);

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
    QButtonGroup *m_modes = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
