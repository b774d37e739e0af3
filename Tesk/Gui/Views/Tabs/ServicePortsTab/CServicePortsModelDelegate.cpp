// The Model column's delegate: text or combo box, and the written choice.
#include "CServicePortsModelDelegate.h"

#include "CServicePortsModelEditor.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/serviceData.h"
#include "Gui/recordModel/ARecordModel.h"

#include <QPainter>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

using DataModel::CServicePortsRecord;

namespace ServicePortsModelParts {

QString portOf(const QModelIndex &index)
{
    const auto *records = qobject_cast<const ARecordModel *>(index.model());
    return records && index.isValid() ? records->uniqueId(index.row()) : QString();
}

bool readPortModels(CServicePortsRecord &record, const QString &port)
{
    if (port.isEmpty())
        return false;
    record.setValidMembers(CServicePortsRecord::M_Model | CServicePortsRecord::M_ModelChoice);
    record.setUniqueId(QVariant(port));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

} // namespace ServicePortsModelParts

CServicePortsModelDelegate::CServicePortsModelDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

CServicePortsModelDelegate::~CServicePortsModelDelegate() = default;

QString CServicePortsModelDelegate::cellText(const QString &port)
{
    CServicePortsRecord record;
    if (!ServicePortsModelParts::readPortModels(record, port) || record.modelChoice().count() >= 2)
        return QString();
    return quorvel::CoreLib::deviceEnumToString(record.model());
}

void CServicePortsModelDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QString text = cellText(ServicePortsModelParts::portOf(index));
    QStyleOptionViewItem textOption = setOptions(index, option);
    drawCellBackground(painter, textOption, index);
    if (!text.isEmpty())
        drawDisplay(painter, textOption, option.rect, text);
}

QWidget *CServicePortsModelDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CServicePortsModelEditor(parent);
    editor->setModelIndex(index);
    const_cast<CServicePortsModelDelegate *>(this)->onCreateEditor(editor);
    connect(editor, &CServicePortsModelEditor::currentIndexChanged, this,
            &CServicePortsModelDelegate::onModelChanged);
    return editor;
}

void CServicePortsModelDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CTabItemDelegate::setEditorData(editor, index);
    auto *models = qobject_cast<CServicePortsModelEditor *>(editor);
    CServicePortsRecord record;
    if (models && ServicePortsModelParts::readPortModels(record, ServicePortsModelParts::portOf(index)) &&
        !record.modelChoice().isEmpty())
        models->setModels(record.modelChoice(), record.model());
}

void CServicePortsModelDelegate::onModelChanged(const QString &modelName, const QPersistentModelIndex &index)
{
    const QString port = ServicePortsModelParts::portOf(index);
    Controller::AController *controller = CApplication::controller();
    if (port.isEmpty() || !controller)
        return;
    CServicePortsRecord record;
    record.setUniqueId(QVariant(port));
    record.setModel(quorvel::CoreLib::deviceStringToEnum(modelName));
    if (controller->setRecord(record.uniqueId(), &record, nullptr, nullptr, true) != 0)
        emit modelChanged(record.model(), index);
}

void CServicePortsModelDelegate::drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    CTabItemDelegate::drawBackground(painter, option, index);
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
