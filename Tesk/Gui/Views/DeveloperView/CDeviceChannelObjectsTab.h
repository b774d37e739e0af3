#pragma once
// The tab "DEVICECHANNEL Objects": every device-channel record of the project.

#include <QWidget>

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CDeviceChannelObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CDeviceChannelObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }

private slots:
    void onDeviceChannelObjRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
