// The property cell editor: one control per control type, fitted to the cell, writing back.
#include "CPropertiesEditor.h"

#include "APropertiesTableModel.h"
#include "CColorComboBox.h"
#include "CColorComboBoxDelegate.h"
#include "CDoubleSpinBox.h"
#include "CPushButton.h"
#include "CWheelGuard.h"

#include <QFontComboBox>
#include <QLineEdit>

namespace P7742::GUI {

CPropertiesEditor::CPropertiesEditor(QWidget *parent)
    : CDelegateEditor(parent)
{
}

int CPropertiesEditor::controlKind(int type)
{
    switch (type) {
    case 1: case 2: case 3: case 11: case 12: case 13: case 14: case 15: case 16:
        return 1;
    case 4:
        return 2;
    case 5:
        return DC_SingleButton;
    case 6:
        return 4;
    default:
        return DC_None;
    }
}

QWidget *CPropertiesEditor::createControl(int type, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (type) {
    case 2: case 3: case 11: case 12: case 13: case 14: {
        auto *box = new QComboBox(parent);
        box->setEditable(type == 3);
        control = box;
        break;
    }
    case 4: {
        auto *spin = new CDoubleSpinBox(parent);
        spin->setKeyboardTracking(false);
        control = spin;
        break;
    }
    case 5:
    case 8: {
        // A switch: the cell's value is its checked state.
        auto *button = new quorvel::Gui::CPushButton(parent);
        button->setCheckable(true);
        button->setEnabled(type == 5);
        control = button;
        break;
    }
    case 6:
        control = new QLineEdit(parent);
        break;
    case 15: {
        auto *box = new CColorComboBox(parent);
        box->setItemDelegate(new CColorComboBoxDelegate(box));
        control = box;
        break;
    }
    case 16:
        control = new QFontComboBox(parent);
        break;
    default:
        break;
    }
    m_controlType = control ? type : 0;
    return control;
}

bool CPropertiesEditor::setupControl(int type)
{
    if (m_control)
        return true;
    QWidget *control = createControl(type, this);
    if (!control)
        return false;
    control->setParent(this);
    m_control = control;
    // The wheel over a field not clicked or tabbed into scrolls the table.
    quorvel::Gui::CWheelGuard::guard(control);
    if (auto *font = qobject_cast<QFontComboBox *>(control))
        connect(font, &QFontComboBox::currentFontChanged, this, &CPropertiesEditor::onFontChanged);
    else if (auto *box = qobject_cast<QComboBox *>(control))
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &CPropertiesEditor::onActivated);
    else if (auto *spin = qobject_cast<CDoubleSpinBox *>(control))
        connect(spin, &CDoubleSpinBox::verifiedValueChanged, this, QOverload<double>::of(&CPropertiesEditor::onValueChanged));
    else if (auto *button = qobject_cast<quorvel::Gui::CPushButton *>(control))
        connect(button, &QAbstractButton::clicked, this, QOverload<bool>::of(&CPropertiesEditor::onValueChanged));
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::editingFinished, this, &CPropertiesEditor::onEditingFinished);
    positionControl();
    control->show();
    return true;
}

void CPropertiesEditor::positionControl()
{
    if (m_control)
        m_control->setGeometry(QRect(QPoint(1, 2), QPoint(width() - 3, height() - 3)));
}

void CPropertiesEditor::resizeEvent(QResizeEvent *e)
{
    CDelegateEditor::resizeEvent(e);
    positionControl();
}

void CPropertiesEditor::writeBack(const QVariant &value)
{
    const QPersistentModelIndex index = modelIndex();
    if (index.isValid())
        const_cast<QAbstractItemModel *>(index.model())->setData(index, value, Qt::EditRole);
}

void CPropertiesEditor::onActivated(int index)
{
    if (auto *box = qobject_cast<QComboBox *>(m_control))
        writeBack(box->itemData(index, Qt::UserRole));
}

void CPropertiesEditor::onFontChanged(const QFont &font)
{
    writeBack(font.family());
}

void CPropertiesEditor::onValueChanged(double value)
{
    writeBack(value);
}

void CPropertiesEditor::onValueChanged(bool value)
{
    writeBack(value);
}

void CPropertiesEditor::onEditingFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(m_control);
    const QPersistentModelIndex index = modelIndex();
    if (!edit || !qobject_cast<const APropertiesTableModel *>(index.model()))
        return;
    if (edit->text() != index.data(Qt::EditRole).toString())
        writeBack(edit->text());
}

} // namespace P7742::GUI
