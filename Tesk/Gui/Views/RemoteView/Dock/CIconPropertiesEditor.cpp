// The properties cell editor: its controls and the line edit's write-back.
#include "CIconPropertiesEditor.h"

#include "CRemotePropertiesDelegate.h"
#include "CRemotePropertiesTableModel.h"
#include "Gui/Views/propertyEditor/CPropertiesComboBox.h"
#include "Gui/Views/propertyEditor/CPropertiesLineEdit.h"

#include <QAbstractItemModel>

namespace P7742::GUI::Views::RemoteView::Dock {

CIconPropertiesEditor::CIconPropertiesEditor(QWidget *parent, const CRemotePropertiesDelegate *delegate)
    : CPropertiesEditor(parent)
    , m_delegate(delegate)
{
}

QWidget *CIconPropertiesEditor::createControl(int type, QWidget *parent)
{
    m_createdType = type == 1 ? 0 : type;
    switch (type) {
    case 2: case 3: case 11: case 12: case 13: case 14: {
        auto *box = new CPropertiesComboBox(parent);
        box->setEditable(type == 3);
        if (sorts(type))
            box->model()->sort(0, sortsDescending(type) ? Qt::DescendingOrder : Qt::AscendingOrder);
        return box;
    }
    case 0: case 1:
        return CPropertiesEditor::createControl(0, parent);
    case 6:
        return new CPropertiesLineEdit(parent);
    default:
        return CPropertiesEditor::createControl(type, parent);
    }
}

void CIconPropertiesEditor::onEditingFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(control());
    const QPersistentModelIndex index = modelIndex();
    auto *model = qobject_cast<const CRemotePropertiesTableModel *>(index.model());
    if (!edit || !model)
        return;
    const QString text = edit->text();
    if (model->data(index, Qt::EditRole).toString() == text)
        return;
    if (m_delegate && m_delegate->editorAt(index))
        const_cast<CRemotePropertiesTableModel *>(model)->setData(index, text, Qt::EditRole);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
