#include "CRemoteSpinBox.h"

#include "CSignalWindow.h"

#include <QSignalBlocker>

namespace quorvel::Gui {

CRemoteSpinBox::CDoubleSpinBox::CDoubleSpinBox(CRemoteSpinBox *owner, QWidget *parent)
    : QDoubleSpinBox(parent)
    , m_owner(owner)
{
}

void CRemoteSpinBox::CDoubleSpinBox::stepBy(int steps)
{
    QAbstractSpinBox::stepBy(steps);
    if (m_owner)
        m_owner->onEditingFinished();
}

CRemoteSpinBox::CRemoteSpinBox(bool newId, QWidget *parent, const QString &functionKey,
                               ActionType)
    : ARemoteControl(newId, parent, functionKey, AT_Value)
{
    setType(RCT_Digital);
}

CRemoteSpinBox *CRemoteSpinBox::createObject(const CRemoteSpinBox *source)
{
    auto *spinBox = new CRemoteSpinBox(false, nullptr, QString(), AT_None);
    if (source)
        *spinBox = *source;
    return spinBox;
}

QDoubleSpinBox *CRemoteSpinBox::spinBox() const
{
    return qobject_cast<QDoubleSpinBox *>(widget());
}

bool CRemoteSpinBox::createWidget()
{
    if (widget())
        return false;
    setWidget(new CDoubleSpinBox(this, parentWidget()));
    return true;
}

void CRemoteSpinBox::initWidget()
{
    ARemoteControl::initWidget();
    QDoubleSpinBox *box = spinBox();
    if (!box)
        return;
    box->setFocusPolicy(Qt::StrongFocus);
    connect(box, &QAbstractSpinBox::editingFinished, this, &CRemoteSpinBox::onEditingFinished,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void CRemoteSpinBox::valueChanged(const QString &functionKey, const QVariant &value)
{
    if (functionKey == this->functionKey() && value != this->value())
        setValue(value);
}

void CRemoteSpinBox::setValue(const QVariant &value)
{
    if (value != this->value()) {
        if (QDoubleSpinBox *box = spinBox()) {
            const QSignalBlocker blocker(box);
            box->setValue(value.toDouble());
        }
    }
    setCurrentValue(value);
}

void CRemoteSpinBox::onEditingFinished()
{
    if (flags().testFlag(CF_Conflicted))
        return;
    QDoubleSpinBox *box = spinBox();
    CRemoteActionData data;
    data.actionType = actionType();
    data.functionKey = functionKey();
    data.value = QVariant(box ? box->value() : value().toDouble());
    emit tryAction(data);
    if (data.result != 0 && spinBox())
        spinBox()->setValue(data.value.toDouble());
}

void CRemoteSpinBox::setStateFlags(StateFlags flags)
{
    setLeafStateFlags(flags);
}

} // namespace quorvel::Gui
