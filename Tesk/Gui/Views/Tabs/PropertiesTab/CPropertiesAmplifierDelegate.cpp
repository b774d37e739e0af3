// The comparison cells: editors, text and colours.
#include "CPropertiesAmplifierDelegate.h"

#include "AmplifierPropertyControls.h"
#include "CAmplifierPropertiesEditor.h"
#include "CQuorvelStyle.h"
#include "CPropertiesAmplifierModel.h"
#include "CServiceAmplifierPropertyData.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/deviceProperty.h"

#include <QApplication>
#include <QPainter>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using DataModel::CDevicePropertyRecord;

namespace AmplifierDelegateParts {


// The cell's record through the comparison model; false for the fixed columns.
bool readCell(const QModelIndex &index, CDevicePropertyRecord &record, quint64 members)
{
    const auto *model = qobject_cast<const CPropertiesAmplifierModel *>(index.model());
    record.setValidMembers(members);
    return model && model->getRecord(&record, index);
}

QBrush attention(quorvel::Gui::CQuorvelStyle::ColorLevel level)
{
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        return style->attentionBrush(level);
    return QBrush(Qt::red);
}

} // namespace AmplifierDelegateParts

const QString CPropertiesAmplifierDelegate::PasswordMask = QStringLiteral("********");

CPropertiesAmplifierDelegate::CPropertiesAmplifierDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

QWidget *CPropertiesAmplifierDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CAmplifierPropertiesEditor(parent);
    editor->setModelIndex(index);
    const_cast<CPropertiesAmplifierDelegate *>(this)->onCreateEditor(editor);
    return editor;
}

void CPropertiesAmplifierDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CTabItemDelegate::setEditorData(editor, index);
    auto *cellEditor = qobject_cast<CAmplifierPropertiesEditor *>(editor);
    CDevicePropertyRecord record;
    if (cellEditor && AmplifierDelegateParts::readCell(index, record, CAmplifierPropertiesEditor::RecordMembers))
        cellEditor->setupControl(record);
}

bool CPropertiesAmplifierDelegate::isDifferentRow(const QModelIndex &index)
{
    const QVariant data = index.data(Qt::UserRole);
    return data.canConvert<CServiceAmplifierPropertyData>() && data.value<CServiceAmplifierPropertyData>().hasDifferentValues();
}

QString CPropertiesAmplifierDelegate::cellText(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (!value.isValid() || value.isNull())
        return QString();
    CDevicePropertyRecord record;
    const bool read = AmplifierDelegateParts::readCell(
        index, record, CDevicePropertyRecord::M_Unit | CDevicePropertyRecord::M_Decimals | CDevicePropertyRecord::M_ControlType);
    if (read && quint32(record.controlType()) == kPasswordControlType)
        return PasswordMask;
    QString text = value.type() == QVariant::Double ? QString::number(value.toDouble(), 'f', read ? record.decimals() : 0)
                                                    : value.toString();
    if (read && !record.unit().isEmpty())
        text += QLatin1Char(' ') + record.unit();
    return text;
}

void CPropertiesAmplifierDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using Level = quorvel::Gui::CQuorvelStyle::ColorLevel;
    QStyleOptionViewItem adjusted(option);
    if (isDifferentRow(index)) {
        if (option.state.testFlag(QStyle::State_Selected)) {
            adjusted.palette.setBrush(QPalette::All, QPalette::Highlight, AmplifierDelegateParts::attention(Level::CL_Level1));
            adjusted.palette.setBrush(QPalette::All, QPalette::Mid, AmplifierDelegateParts::attention(Level::CL_Level1));
        } else {
            adjusted.palette.setBrush(QPalette::All, QPalette::Mid, AmplifierDelegateParts::attention(Level::CL_Level0));
        }
    }
    drawCellBackground(painter, adjusted, index);
    // A cell editor's control shows the value itself: its text is not drawn again beneath it.
    const auto *editor = qobject_cast<const CAmplifierPropertiesEditor *>(editorAt(index));
    if (editor == nullptr || editor->control() == nullptr)
        drawDisplay(painter, adjusted, adjusted.rect, cellText(index));
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, adjusted, index);
}

void CPropertiesAmplifierDelegate::drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    if (!isDifferentRow(index) || option.state.testFlag(QStyle::State_Selected))
        QItemDelegate::drawBackground(painter, option, index);
    else
        painter->fillRect(option.rect, option.palette.brush(QPalette::Mid));
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
