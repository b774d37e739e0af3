// The Tarvex slot table's cells, stored statuses and sort keys.
#include "CTarvexSlotTableModel.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Text.h"
#include "DataModel/tarvex.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>

namespace P7742::GUI::Views::TarvexSlotTable {

using DataModel::CTarvexSlotRecord;

static_assert(sizeof(CTarvexSlotRecord) <= ARecordModel::RecordBufferSize &&
                  alignof(CTarvexSlotRecord) <= alignof(ARecordModel::RecordBuffer),
              "a slot record fits the cell read's buffer");

namespace tarvexSlotInternal {

constexpr unsigned long long kSlotNumber = 0x2000000ull;
// A slot whose status was never stored is not verified: its text, tool tip and icon all say
// that the data do not match.
constexpr ReturnValue kNoStoredStatus = -1;

struct StatusRow
{
    ReturnValue status;
    const char *shortText;
    const char *longText;
    const char *icon;
};

const StatusRow kStatusRows[] = {
    { 0, QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Device data match project data."),
      QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "The data stored in the devices match the project data."),
      ":/quorvel/icons/images/ic_status_activated_20x20.png" },
    { -1, QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Device data do not match project data."),
      QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "The data stored in the devices do not match the project data."),
      ":/quorvel/icons/images/ic_status_warning_20x20.png" },
    { -8, QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Use of device is restricted."),
      QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "The use of at least one device is restricted."),
      ":/quorvel/signalIcons/images/ic_status_critical_20x20.png" },
    { -15, QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Loudspeaker assignment lost."),
      QT_TRANSLATE_NOOP("CTarvexSlotTableModel",
                        "A loudspeaker assignment has been removed. Your project data cannot be verified."),
      ":/quorvel/icons/images/ic_status_unassigned_20x20.png" },
    { -16, QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Waiting for device data..."),
      QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Currently reading device data."),
      ":/quorvel/signalIcons/images/ic_status_waiting_20x20.png" },
    { -17, QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "Device timeout."),
      QT_TRANSLATE_NOOP("CTarvexSlotTableModel", "At least one device is not connected."),
      ":/quorvel/signalIcons/images/ic_status_timeOut_20x20.png" },
};

const StatusRow *statusRow(ReturnValue status)
{
    for (const StatusRow &row : kStatusRows) {
        if (row.status == status)
            return &row;
    }
    return nullptr;
}

// The slot record of the row with the members asked for; false when it cannot be read.
bool readSlot(const QString &id, unsigned long long members, CTarvexSlotRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setUniqueId(QVariant(id));
    return controller && controller->getRecord(&record, nullptr);
}

} // namespace tarvexSlotInternal

namespace tvs = tarvexSlotInternal;

CTarvexSlotTableModel::CTarvexSlotTableModel(const QStringList &ids, QObject *parent)
    : AKindRecordModel(ids, TID_TarvexSlots, parent)
{
}

CTarvexSlotTableModel::~CTarvexSlotTableModel() = default;

bool CTarvexSlotTableModel::recordKind(int kind) const
{
    return kind >= TVSCOL_Comment && kind <= TVSCOL_Name;
}

QString CTarvexSlotTableModel::kindCaption(int kind) const
{
    switch (kind) {
    case TVSCOL_Comment:
        return tr("Comment");
    case TVSCOL_Created:
        return tr("Created");
    case TVSCOL_Slot:
        return tr("Slot");
    case TVSCOL_Name:
        return tr("Name");
    case TVSCOL_Status:
        return tr("Status");
    default:
        return QString();
    }
}

QString CTarvexSlotTableModel::tarvexStatusToText(ReturnValue status, bool longText)
{
    if (const tvs::StatusRow *row = tvs::statusRow(status))
        return tr(longText ? row->longText : row->shortText);
    return tr("Internal error: %1").arg(status);
}

QString CTarvexSlotTableModel::statusIconPath(ReturnValue status)
{
    const tvs::StatusRow *row = tvs::statusRow(status);
    const char *path = row ? row->icon : ":/quorvel/icons/images/ic_status_warning_20x20.png";
    return quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path));
}

QPixmap CTarvexSlotTableModel::mismatchPixmap(int slotNumber)
{
    QPixmap pixmap(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":/images/Circles/ic_circle_yellow_20x20.png")));
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    painter.setFont(style ? QFont(style->font(10)) : QFont());
    painter.drawText(QRect(1, 1, pixmap.width() - 1, pixmap.height() - 1), Qt::AlignCenter,
                     QString::number(slotNumber));
    return pixmap;
}

ReturnValue CTarvexSlotTableModel::storedStatus(const QString &id) const
{
    return m_status.value(id, tvs::kNoStoredStatus);
}

QVariant CTarvexSlotTableModel::toolTip(int row, int kind) const
{
    const QString id = uniqueId(row);
    CTarvexSlotRecord record;
    switch (kind) {
    case TVSCOL_Comment:
        // Comments come from other programs' project files: shown as plain text, lines kept.
        if (tvs::readSlot(id, DataModel::VM_Comment, record))
            return Qt::convertFromPlainText(record.comment(), Qt::WhiteSpacePre);
        return QVariant();
    case TVSCOL_Status:
        return tarvexStatusToText(storedStatus(id), true);
    case TVSCOL_Slot:
        if (tvs::readSlot(id, DataModel::VM_Flags, record) && record.flags().testFlag(DataModel::TSF_ProfileMismatch))
            return P7742Text::tvTargetProfileMismatchTooltip();
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant CTarvexSlotTableModel::decoration(int row, int kind) const
{
    const QString id = uniqueId(row);
    if (kind == TVSCOL_Status)
        return QPixmap(statusIconPath(storedStatus(id)));
    CTarvexSlotRecord record;
    if (kind == TVSCOL_Slot && tvs::readSlot(id, DataModel::VM_Flags | tvs::kSlotNumber, record) &&
        record.flags().testFlag(DataModel::TSF_ProfileMismatch))
        return mismatchPixmap(record.slotNumber());
    return QVariant();
}

QVariant CTarvexSlotTableModel::display(int row, int kind) const
{
    const QString id = uniqueId(row);
    CTarvexSlotRecord record;
    switch (kind) {
    case TVSCOL_Comment:
        return tvs::readSlot(id, DataModel::VM_Comment, record) ? QVariant(record.comment().simplified()) : QVariant();
    case TVSCOL_Created:
        return tvs::readSlot(id, DataModel::VM_DateTime, record) ? QVariant(record.createdOnUTC().toLocalTime())
                                                                 : QVariant();
    case TVSCOL_Slot:
        if (!tvs::readSlot(id, DataModel::VM_Flags | tvs::kSlotNumber, record) ||
            record.flags().testFlag(DataModel::TSF_ProfileMismatch))
            return QVariant();
        return record.slotNumber();
    case TVSCOL_Name:
        return tvs::readSlot(id, DataModel::VM_Name, record) ? QVariant(record.name()) : QVariant();
    case TVSCOL_Status:
        return tarvexStatusToText(storedStatus(id), false);
    default:
        return QVariant();
    }
}

QVariant CTarvexSlotTableModel::data(const QModelIndex &index, int role) const
{
    if (!validCell(index))
        return QVariant();
    const int kind = findTVSCOLByColumn(index.column());
    switch (role) {
    case Qt::ToolTipRole:
        return toolTip(index.row(), kind);
    case Qt::DecorationRole:
        return decoration(index.row(), kind);
    case Qt::DisplayRole:
    case Qt::EditRole:
        return display(index.row(), kind);
    default:
        return QVariant();
    }
}

bool CTarvexSlotTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::UserRole)
        return AKindRecordModel::setData(index, value, role);
    if (!validCell(index))
        return false;
    m_status.insert(uniqueId(index.row()), value.toInt());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CTarvexSlotTableModel::flags(const QModelIndex &index) const
{
    return rowFlags(index, true);
}

QString CTarvexSlotTableModel::sortingString(int row, int kind) const
{
    // The stored code's text (none as the cell shows it); no record is read.
    if (kind == TVSCOL_Status)
        return QString::number(storedStatus(uniqueId(row)));
    if (kind == TVSCOL_Created) {
        CTarvexSlotRecord record;
        return tvs::readSlot(uniqueId(row), DataModel::VM_DateTime, record)
            ? record.createdOnUTC().toUTC().toString(Qt::ISODate)
            : QString();
    }
    return AKindRecordModel::sortingString(row, kind);
}

DataModel::ARecord *CTarvexSlotTableModel::constructRecord(void *memory, std::size_t size) const
{
    return constructTableRecord<CTarvexSlotRecord>(memory, size, __FILE__, __LINE__);
}

} // namespace P7742::GUI::Views::TarvexSlotTable
