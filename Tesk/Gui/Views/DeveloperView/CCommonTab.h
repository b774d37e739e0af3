#pragma once
// The tab "Common": sending the device initialisation again and the optimized-polling switch.

#include <QWidget>

class QPushButton;

namespace P7742::GUI::Views::DeveloperView {

class CCommonTab : public QWidget
{
    Q_OBJECT

public:
    explicit CCommonTab(QWidget *parent);

    QPushButton *sendInitButton() const { return m_sendInit; }
    QPushButton *optimizePollingButton() const { return m_optimizePolling; }

private slots:
    // Clears the initialised flag of every project device, then sends the initialisation to
    // every connected one that is not initialised.
    void onClickedTest(bool checked = false);
    void onClickedOptimizePolling(bool checked = false);

private:
    void createContent();

    QPushButton *m_sendInit = nullptr;
    QPushButton *m_optimizePolling = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
