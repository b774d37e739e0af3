#pragma once
// The tab "RemLib Devices": every device the remote library knows, its identity, source, module and state flags.

#include <QWidget>

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CRemLibDeviceTab : public QWidget
{
    Q_OBJECT

public:
    explicit CRemLibDeviceTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    // The text of a device source; "unknown code: %1" outside 0 to 3.
    static QString sourceText(int source);

private slots:
    void onRemLibDeviceRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
