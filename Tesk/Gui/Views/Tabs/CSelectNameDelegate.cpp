// The "Name" column's delegate.
#include "CSelectNameDelegate.h"

#include "InterfaceRecords.h"
#include "CSelectNameEditor.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"
#include "Gui/recordModel/ARecordModel.h"

#include <QPainter>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

namespace SelectNameDelegateParts {

bool readNames(CInterfaceRecord &record, const QModelIndex &index, quint64 members)
{
    const auto *model = qobject_cast<const ARecordModel *>(index.model());
    return model && readInterfaceRecord(record, model->uniqueId(index.row()), members);
}

} // namespace SelectNameDelegateParts

CSelectNameDelegate::CSelectNameDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

void CSelectNameDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    CInterfaceRecord record;
    const bool read = SelectNameDelegateParts::readNames(record, index, DataModel::VM_Name | DataModel::VM_Data);
    CTabItemDelegate::drawBackground(painter, option, index);
    if (read && record.namesCount() < 2) {
        QStyleOptionViewItem text(option);
        text.textElideMode = Qt::ElideLeft;
        drawDisplay(painter, text, option.rect, record.displayName());
    }
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

void CSelectNameDelegate::drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    CTabItemDelegate::drawBackground(painter, option, index);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

QWidget *CSelectNameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CSelectNameEditor(parent);
    editor->setModelIndex(index);
    const_cast<CSelectNameDelegate *>(this)->onCreateEditor(editor);
    return editor;
}

void CSelectNameDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *names = qobject_cast<CSelectNameEditor *>(editor);
    if (!names)
        return;
    CInterfaceRecord record;
    if (SelectNameDelegateParts::readNames(record, index, DataModel::VM_Name | DataModel::VM_Data) &&
        record.namesCount() > 1)
        names->setNames(record.displayNames(), record.displayName());
}

void CSelectNameDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    Q_UNUSED(editor)
    Q_UNUSED(model)
    Q_UNUSED(index)
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
