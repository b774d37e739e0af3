#pragma once

#include "ARemoteControl.h"

#include <QDoubleSpinBox>

namespace quorvel::Gui {

// The numeric widget remote control: a finished edit and every arrow step become an action
// request; values from the remote side change the field without sending anything.
class PENVIK_EXPORT CRemoteSpinBox : public ARemoteControl
{
    Q_OBJECT
public:
    class CDoubleSpinBox;

    CRemoteSpinBox(bool newId, QWidget *parent, const QString &functionKey, ActionType);

    static CRemoteSpinBox *createObject(const CRemoteSpinBox *source = nullptr);

    QDoubleSpinBox *spinBox() const;
    bool createWidget() override;
    void initWidget() override;
    void valueChanged(const QString &functionKey, const QVariant &value) override;
    void setValue(const QVariant &value);

public Q_SLOTS:
    void setStateFlags(quorvel::Gui::StateFlags flags) override;
    void onEditingFinished();
};

class PENVIK_EXPORT CRemoteSpinBox::CDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    CDoubleSpinBox(CRemoteSpinBox *owner, QWidget *parent);
    void stepBy(int steps) override;

private:
    QPointer<CRemoteSpinBox> m_owner; // the control may go before its widget
};

} // namespace quorvel::Gui
