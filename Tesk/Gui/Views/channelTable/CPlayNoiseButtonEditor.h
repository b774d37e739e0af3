#pragma once

// CPlayNoiseButtonEditor: the play button of a channel's pink-noise generator in the "Noise"
// cell. The button is made 1 ms after the editor; a checked state asked for before that is
// kept and given to the button when it is made.

#include "Gui/ASingleButtonEditor.h"

#include <QPushButton> // ASingleButtonEditor::button() converts its pointer

namespace P7742::GUI::Views::ChannelTable {

class CPlayNoiseButtonEditor : public ASingleButtonEditor
{
    Q_OBJECT

public:
    explicit CPlayNoiseButtonEditor(QWidget *parent = nullptr);
    ~CPlayNoiseButtonEditor() override;

    // Checkable, 40 pixels wide, with the last asked checked state.
    QPushButton *createButton() override;
    void setButton(QPushButton *button) override;
    void setChecked(bool checked);

public slots:
    // The play image in the style's colour mode.
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    bool m_checked = false;
};

} // namespace P7742::GUI::Views::ChannelTable
