#pragma once

// ASingleButtonEditor: a cell editor holding one push button (connect, info, play-noise and
// firmware-action buttons), which reports clicks with its cell. The button is made 1 ms after
// construction.

#include "CDelegateEditor.h"

#include <QPointer>

class QPushButton;

namespace P7742::GUI {

class ASingleButtonEditor : public CDelegateEditor
{
    Q_OBJECT

public:
    static constexpr int MaximumButtonHeight = 24;

    explicit ASingleButtonEditor(QWidget *parent = nullptr);
    ~ASingleButtonEditor() override;

    // False without a button.
    bool isChecked() const;
    QPushButton *button() const { return m_button; }
    QWidget *control() const override;
    int delegateControl() const override { return DC_SingleButton; }

    // Replaces (deletes) the previous button; the editor takes the new one as its child,
    // watches its keys, sizes and shows it. Null leaves no button.
    virtual void setButton(QPushButton *button);
    // The button to hold.
    virtual QPushButton *createButton() = 0;
    // Centred, at most the button's maximum width and 4 pixels less than the editor, 2 pixels
    // from the top, at most 24 pixels high.
    virtual void resizeButton(const QSize &size);

signals:
    void clickedButton(QPersistentModelIndex index, bool checked);
    void clickedButton(QPersistentModelIndex index);

public slots:
    void onInit();
    void onClickedButton(bool checked);
    void onClickedButton() { onClickedButton(false); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QPointer<QPushButton> m_button; // child
};

} // namespace P7742::GUI
