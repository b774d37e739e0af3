// The properties delegate: one editor per row and the refill of its control.
#include "CRemotePropertiesDelegate.h"

#include "CIconPropertiesEditor.h"
#include "CRemotePropertiesTableModel.h"
#include "CPushButton.h"
#include "Gui/Views/propertyEditor/CColorComboBox.h"
#include "Gui/Views/propertyEditor/CDoubleSpinBox.h"
#include "Gui/Views/propertyEditor/CStateIcon.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cmath>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

void refillSpinBox(QDoubleSpinBox *spin, const CRemotePropertiesTableModel &model, int row)
{
    const QSignalBlocker blocker(spin);
    const QPair<double, double> range = model.limits(row);
    if (spin->minimum() != range.first || spin->maximum() != range.second)
        spin->setRange(range.first, range.second);
    const double step = model.stepWidth(row);
    if (spin->singleStep() != step)
        spin->setSingleStep(step);
    const int decimals = step != std::floor(step) ? 1 : 0;
    if (spin->decimals() != decimals)
        spin->setDecimals(decimals);
}

void refillComboBox(QComboBox *box, const PropertiesChoiceList &choices, int type, bool colours)
{
    box->clear();
    for (const PropertiesChoice &choice : choices) {
        box->insertItem(box->count(), QIcon(), choice.second.toString(), choice.first);
        if (colours)
            box->setItemData(box->count() - 1, choice.second, Qt::BackgroundRole);
    }
    if (CIconPropertiesEditor::sorts(type))
        box->model()->sort(0, CIconPropertiesEditor::sortsDescending(type) ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace

CRemotePropertiesDelegate::CRemotePropertiesDelegate(QObject *parent)
    : APropertiesDelegate(parent)
{
}

QWidget *CRemotePropertiesDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &index) const
{
    auto *editor = new CIconPropertiesEditor(parent, this);
    editor->setModelIndex(index);
    const_cast<CRemotePropertiesDelegate *>(this)->onCreateEditor(editor);
    if (index.row() >= m_controlTypes.count()) {
        editor->setupControl(8);
    } else if (editor->setupControl(m_controlTypes.at(index.row()))) {
        editor->control()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return editor;
}

void CRemotePropertiesDelegate::updateControl(QWidget *editorWidget, const QModelIndex &index) const
{
    auto *editor = qobject_cast<CIconPropertiesEditor *>(editorWidget);
    auto *model = qobject_cast<const CRemotePropertiesTableModel *>(index.model());
    if (!editor || !model)
        return;
    QWidget *control = editor->control();
    const int type = editor->createdType();
    switch (type) {
    case 4:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(control))
            refillSpinBox(spin, *model, index.row());
        break;
    case 5:
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(model->caption(index.row()));
        break;
    case 15:
        if (auto *box = qobject_cast<QComboBox *>(control))
            refillComboBox(box, model->dropDownContent(index.row()), type, true);
        break;
    case 2: case 3: case 11: case 12: case 13: case 14:
        if (auto *box = qobject_cast<QComboBox *>(control))
            refillComboBox(box, model->dropDownContent(index.row()), type, false);
        break;
    default:
        break;
    }
    if (auto *state = dynamic_cast<CStateIcon *>(control)) {
        if (model->data(index, Qt::UserRole).toBool())
            state->setState(quorvel::Gui::SF_DifferentValues, true);
        else
            state->removeState(quorvel::Gui::SF_DifferentValues, true);
    }
}

} // namespace P7742::GUI::Views::RemoteView::Dock
