#pragma once

// CConnectButtonEditor: the "Active" cell's check button, checked while its interface is
// marked for open. Its tooltip is fixed when the button is made (1 ms after the editor);
// afterwards change notices update checked state and icon only.

#include "Gui/ASingleButtonEditor.h"

#include <QPushButton> // ASingleButtonEditor::button() converts its pointer

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CConnectButtonEditor : public ASingleButtonEditor
{
    Q_OBJECT

public:
    explicit CConnectButtonEditor(QWidget *parent = nullptr);
    ~CConnectButtonEditor() override;

    QPushButton *createButton() override;
    // Gives the new button its icon.
    void setButton(QPushButton *button) override;
    // The check icon (in the style's colour mode) when on, else none.
    void setIcon(bool on);
    bool isMarkedForOpen() const { return m_markedForOpen; }
    bool isFile() const { return m_isFile; }

public slots:
    // Reads the interface's marked-for-open flag and whether its model is "FILE"; the button,
    // once made, follows the flag.
    void onInterfaceDataChanged(const QString &id, qulonglong changes);

private:
    bool m_markedForOpen = false;
    bool m_isFile = false;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
