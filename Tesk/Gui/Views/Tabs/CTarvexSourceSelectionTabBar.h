#pragma once
// CTarvexSourceSelectionTabBar: the bar of the Tarvex sources: Import, Remove, "Clear all
// amplifier data" and "Send all slot data".

#include "Gui/Views/CTabBar.h"

class QPushButton;

namespace P7742::GUI::Views::Tabs::TarvexTabs {

class CTarvexSourceSelectionTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CTarvexSourceSelectionTabBar(QWidget *parent = nullptr);
    ~CTarvexSourceSelectionTabBar() override;

    void enableImport(bool enable);
    void enableRemove(bool enable);
    void enableClear(bool enable);
    void enableSend(bool enable);

    QPushButton *importButton() const { return m_importButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPushButton *sendButton() const { return m_sendButton; }

signals:
    void importClicked();
    void removeClicked();
    void clearClicked();
    void sendClicked();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    void setupUi();
    void retranslateUi();
    void connectUi();
    void disconnectUi();
    // No button narrower than its text and icon need.
    void keepTextsWhole();

    QPushButton *m_importButton = nullptr; // child
    QPushButton *m_removeButton = nullptr; // child
    QPushButton *m_clearButton = nullptr;  // child
    QPushButton *m_sendButton = nullptr;   // child
};

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
