#pragma once

// CPropertiesEditor: the cell editor of the property tables. It creates one control for the
// property's control type (SimpleControlType), keeps it fitted to the cell and writes every
// user change back to the cell's model.

#include "Gui/CDelegateEditor.h"

class QFont;

namespace P7742::GUI {

class CPropertiesEditor : public CDelegateEditor
{
    Q_OBJECT

public:
    explicit CPropertiesEditor(QWidget *parent = nullptr);

    // The control of the type with parent; null (type 0 recorded) for types without one.
    // Subclasses substitute other widgets.
    virtual QWidget *createControl(int type, QWidget *parent);
    // True with a control (an existing one is kept); false for a type without a control.
    virtual bool setupControl(int type);
    // The control over (1, 2) to (width - 3, height - 3).
    void positionControl();

    QWidget *control() const override { return m_control; }
    int controlType() const { return m_controlType; }
    // The kind of the current control type.
    int delegateControl() const override { return controlKind(m_controlType); }
    // The kind of a control type: 1 selections, fonts and type 1, 2 numbers, 3 switches,
    // 4 texts, 0 otherwise.
    static int controlKind(int type);

public slots:
    void onActivated(int index);
    void onFontChanged(const QFont &font);
    void onValueChanged(double value);
    void onValueChanged(bool value);
    virtual void onEditingFinished();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void writeBack(const QVariant &value);

    QWidget *m_control = nullptr;
    int m_controlType = 0;
};

} // namespace P7742::GUI
