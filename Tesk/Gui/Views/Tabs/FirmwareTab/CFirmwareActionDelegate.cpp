// The Action column's delegate.
#include "CFirmwareActionDelegate.h"

#include "CFirmwareActionEditor.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/firmwareRecord.h"
#include "Gui/CGuiInterface.h"
#include "Gui/recordModel/ARecordModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace P7742::GUI::Views::Tabs::FirmwareTab {

using DataModel::CFirmwareRecord;

CFirmwareActionDelegate::CFirmwareActionDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

CFirmwareActionDelegate::~CFirmwareActionDelegate() = default;

QWidget *CFirmwareActionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *editor = new CFirmwareActionEditor(parent);
    editor->setModelIndex(index);
    const_cast<CFirmwareActionDelegate *>(this)->onCreateEditor(editor);
    return editor;
}

void CFirmwareActionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CTabItemDelegate::setEditorData(editor, index);
    auto *action = qobject_cast<CFirmwareActionEditor *>(editor);
    const auto *records = qobject_cast<const ARecordModel *>(index.model());
    CApplication *app = CApplication::instance();
    auto *gui = app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
    if (!action || !records || !gui)
        return;
    const CFirmwareRecord *record = gui->firmwareRecord(
        records->uniqueId(index.row()), records->type() == TID_FirmwareFiles ? FT_Amplifier : FirmwareType(0));
    if (!record)
        return;
    if (record->availability() == CFirmwareRecord::AV_Download)
        action->setActionState(record->progress() == -1 ? CFirmwareRecord::AS_DownloadOffered
                                                         : CFirmwareRecord::AS_Downloading);
    else
        action->setActionState(CFirmwareRecord::AS_None);
}

void CFirmwareActionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const auto *records = qobject_cast<const ARecordModel *>(index.model());
    CFirmwareRecord record(CFirmwareRecord::M_Action | CFirmwareRecord::M_Progress);
    bool read = false;
    if (records) {
        record.setUniqueId(QVariant(records->uniqueId(index.row())));
        Controller::AController *controller = CApplication::controller();
        read = controller && controller->getRecord(&record, nullptr);
    }
    drawBackground(painter, option, index);
    if (read && record.action() == CFirmwareRecord::AS_Downloading) {
        // The bar ends where the cancel button's square begins.
        const int side = qMin(qMin(option.rect.height() - 4, CFirmwareActionEditor::MaximumButtonHeight),
                              option.rect.width() - 3);
        QRect bar(option.rect.left() + 1, option.rect.top() + 2, option.rect.width() - side - 7, side);
        const auto *style = qobject_cast<const quorvel::Gui::CQuorvelStyle *>(QApplication::style());
        const QColor frame = style ? style->progressChunkBrush().color() : QColor(Qt::darkGray);
        painter->save();
        painter->setPen(frame);
        painter->drawRect(bar.adjusted(0, 0, -1, -1));
        const int progress = record.progress();
        if (progress >= 0 && progress <= 100) {
            QRect done = bar.adjusted(1, 1, -1, -1);
            done.setWidth(done.width() * progress / 100);
            painter->fillRect(done, frame);
        }
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(bar, Qt::AlignCenter, QStringLiteral("%1%").arg(progress));
        painter->restore();
    }
    if (horizontalGridLine())
        drawHorizontalGridLine(painter, option, index);
}

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
