// Loading property cells into their editors' controls.
#include "APropertiesDelegate.h"

#include "CDoubleSpinBox.h"
#include "CPropertiesEditor.h"
#include "CPushButton.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace P7742::GUI {

APropertiesDelegate::APropertiesDelegate(QObject *parent)
    : CTabItemDelegate(true, parent)
{
}

void APropertiesDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CTabItemDelegate::setEditorData(editor, index);
    auto *properties = qobject_cast<CPropertiesEditor *>(editor);
    QWidget *control = properties ? properties->control() : nullptr;
    if (!control)
        return;
    const int type = properties->controlType();
    const QVariant value = index.data(Qt::EditRole);
    if (auto *font = qobject_cast<QFontComboBox *>(control)) {
        const QSignalBlocker blocker(font);
        font->setCurrentFont(QFont(value.toString(), -1, -1, false));
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(box->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (auto *spin = qobject_cast<CDoubleSpinBox *>(control)) {
        const QSignalBlocker blocker(spin);
        spin->setValue(value.toDouble());
    } else if (auto *button = qobject_cast<quorvel::Gui::CPushButton *>(control)) {
        button->setChecked(type == 8 ? index.data(Qt::DisplayRole).toBool() : value.toBool());
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        const QSignalBlocker blocker(edit);
        edit->setText(value.toString());
    }
    control->setEnabled(type != 8 && index.flags().testFlag(Qt::ItemIsEditable));
}

} // namespace P7742::GUI
