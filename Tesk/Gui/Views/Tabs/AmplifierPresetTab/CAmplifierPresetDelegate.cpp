// The preset slot cells' painting.
#include "CAmplifierPresetDelegate.h"

#include "CAmplifierPresetModel.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"

#include <QApplication>
#include <QPainter>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

using DataModel::CDevicePropertyRecord;

namespace PresetDelegateParts {

bool readValue(const QString &keyText, QVariant &value)
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
    record.setUniqueId(QVariant(keyText));
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record, nullptr))
        return false;
    value = record.value();
    return true;
}

QBrush attention(quorvel::Gui::CQuorvelStyle::ColorLevel level)
{
    const auto *style = qobject_cast<const quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    return style ? style->attentionBrush(level) : QBrush(Qt::red);
}

} // namespace PresetDelegateParts

CAmplifierPresetDelegate::CAmplifierPresetDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

CAmplifierPresetDelegate::~CAmplifierPresetDelegate() = default;

CAmplifierPresetDelegate::MarkerFlag CAmplifierPresetDelegate::markerOf(const QModelIndex &index)
{
    const auto *presets = qobject_cast<const CAmplifierPresetModel *>(index.model());
    if (!presets || index.column() < 1 || index.column() > presets->amplifierCount())
        return MF_None;
    const QString amplifier = presets->amplifiers().at(index.column() - 1);
    QVariant selected;
    QVariant modified;
    if (!PresetDelegateParts::readValue(QStringLiteral("%1/0/Settings_SelectedPreset/0").arg(amplifier), selected) ||
        selected.toInt() != int(presets->rowRecordNumber(index)) ||
        !PresetDelegateParts::readValue(QStringLiteral("%1/0/Status_PresetModified/0").arg(amplifier), modified))
        return MF_None;
    return modified.toInt() == 1 ? MF_Modified : MF_Activated;
}

void CAmplifierPresetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto data = index.data(Qt::UserRole).value<CAmplifierPresetData>();
    QStyleOptionViewItem cell = setOptions(index, option);
    if (data.hasDifferentValues()) {
        QPalette palette = cell.palette;
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        const QBrush brush = PresetDelegateParts::attention(selected ? quorvel::Gui::CQuorvelStyle::CL_Level1
                                                                     : quorvel::Gui::CQuorvelStyle::CL_Level0);
        if (selected)
            palette.setBrush(QPalette::Highlight, brush);
        palette.setBrush(QPalette::Mid, brush);
        cell.palette = palette;
    }
    drawCellBackground(painter, cell, index);
    QRect textRect = cell.rect;
    if (const MarkerFlag marker = markerOf(index); marker != MF_None) {
        const QPixmap pixmap = createPixmap(marker, cell, index);
        const int margin = QApplication::style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        const int width = qRound(pixmap.width() / pixmap.devicePixelRatio()); // on screen
        const int left = qMax(cell.rect.left(), cell.rect.right() - width - margin);
        QStyleOptionViewItem plain(cell);
        plain.state &= ~QStyle::State_Selected;
        drawDecoration(painter, plain, QRect(left, cell.rect.top(), width, cell.rect.height()), pixmap);
        textRect.setRight(left);
    }
    const QVariant text = index.data(Qt::DisplayRole);
    if (text.isValid() && !text.isNull())
        drawDisplay(painter, cell, textRect, text.toString());
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, cell, index);
}

void CAmplifierPresetDelegate::drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    const auto data = index.data(Qt::UserRole).value<CAmplifierPresetData>();
    if (!data.hasDifferentValues() || option.state.testFlag(QStyle::State_Selected))
        drawBackground(painter, option, index);
    else
        painter->fillRect(option.rect, option.palette.brush(colorGroup(option), QPalette::Mid));
}

QPixmap CAmplifierPresetDelegate::createPixmap(int markerFlags, const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    Q_UNUSED(index)
    const QIcon *icon = markerFlags & MF_Activated   ? cachedIcon(CI_AmpPresetActivated)
                        : markerFlags & MF_Modified ? cachedIcon(CI_AmpPresetModified)
                                                    : nullptr;
    if (!icon)
        return QPixmap();
    const QPixmap symbol = decoration(option, QVariant(*icon));
    if (symbol.isNull())
        return QPixmap();
    QPixmap result(symbol.size());
    result.setDevicePixelRatio(symbol.devicePixelRatio());
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    result.fill(option.palette.color(colorGroup(option), selected ? QPalette::Highlight : QPalette::Mid));
    QPainter painter(&result);
    painter.drawPixmap(0, 0, symbol);
    return result;
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
