// The system-check source selection's cells: names, the status summary and its sort key.
#include "CSourceGroupTableModelSysCheck.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/sourceGroup.h"

#include <QPixmap>

namespace P7742::GUI::Views::SourceGroupTable {

CSourceGroupTableModelSysCheck::CSourceGroupTableModelSysCheck(const QStringList &ids, QObject *parent)
    : ASourceGroupTableModel(ids, parent)
{
}

CSourceGroupTableModelSysCheck::~CSourceGroupTableModelSysCheck() = default;

QString CSourceGroupTableModelSysCheck::summaryText(quint64 flags)
{
    if (!(flags & StatusKnown))
        return QStringLiteral("--");
    struct Row
    {
        quint64 bit;
        const char *text;
    };
    static const Row rows[] = {
        { StatusWorking, QT_TR_NOOP("Working...") },
        { StatusCalibrateError, QT_TR_NOOP("Calibrate error") },
        { StatusSystemCheckError, QT_TR_NOOP("System check error") },
        { StatusArrayVerificationError, QT_TR_NOOP("Array verification error") },
        { StatusWaitingForData, QT_TR_NOOP("Waiting for device data...") },
        { StatusNotRecentlyCalibrated, QT_TR_NOOP("Not recently calibrated") },
        { StatusArrayNotRecentlyVerified, QT_TR_NOOP("Array not recently verified") },
    };
    for (const Row &row : rows) {
        if (flags & row.bit)
            return tr(row.text);
    }
    return tr("Ok");
}

CSourceGroupTableModelSysCheck::SummaryIcon CSourceGroupTableModelSysCheck::summaryIcon(quint64 flags)
{
    if (!(flags & StatusKnown) || (flags & StatusWorking))
        return SummaryIcon::None;
    if (flags & (StatusCalibrateError | StatusSystemCheckError | StatusArrayVerificationError))
        return SummaryIcon::Critical;
    if (flags & StatusWaitingForData)
        return SummaryIcon::Waiting;
    if (flags & StatusNotRecentlyCalibrated)
        return SummaryIcon::Warning;
    if (flags & StatusArrayNotRecentlyVerified)
        return SummaryIcon::Information;
    return SummaryIcon::Activated;
}

QString CSourceGroupTableModelSysCheck::summaryIconPath(SummaryIcon icon)
{
    const char *path = nullptr;
    switch (icon) {
    case SummaryIcon::None:
        return QString();
    case SummaryIcon::Critical:
        path = ":/quorvel/icons/images/ic_status_critical_20x20.png";
        break;
    case SummaryIcon::Waiting:
        path = ":/quorvel/signalIcons/images/ic_status_waiting_20x20.png";
        break;
    case SummaryIcon::Warning:
        path = ":/quorvel/icons/images/ic_status_warning_20x20.png";
        break;
    case SummaryIcon::Information:
        path = ":/quorvel/icons/images/ic_status_information_20x20.png";
        break;
    case SummaryIcon::Activated:
        path = ":/quorvel/icons/images/ic_status_activated_20x20.png";
        break;
    }
    return quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path));
}

QVariant CSourceGroupTableModelSysCheck::nameCell(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return ARecordModel::data(index, role);
    const quint64 id = groupId(index.row());
    if (id == 0)
        return tr("Unassigned");
    Controller::AController *controller = CApplication::controller();
    DataModel::CSourceGroupRecord record(DataModel::VM_Name | DataModel::VM_NextId | DataModel::VM_PreviousId);
    record.setUniqueId(QVariant(id));
    if (!controller || !controller->getRecord(&record, nullptr))
        return QVariant();
    if (record.isFirstOfMultiSourceGroup())
        return record.name() + QStringLiteral(" L");
    if (record.isMultiSourceGroup())
        return record.name() + QStringLiteral(" R");
    return record.name();
}

QVariant CSourceGroupTableModelSysCheck::data(const QModelIndex &index, int role) const
{
    if (!validCell(index))
        return QVariant();
    switch (findSGCOLByColumn(index.column())) {
    case SGCOL_StatusSummary:
        return dataStatusSummary(index, role);
    case SGCOL_Name:
        return nameCell(index, role);
    default:
        return ARecordModel::data(index, role);
    }
}

QVariant CSourceGroupTableModelSysCheck::dataStatusSummary(const QModelIndex &index, int role) const
{
    if (appOnlineMode != AOOM_Online || !validCell(index))
        return QVariant();
    const quint64 flags = statusFlags(groupId(index.row()));
    switch (role) {
    case StatusFlagsRole:
        return flags;
    case Qt::DisplayRole:
    case Qt::EditRole:
        return summaryText(flags);
    case Qt::DecorationRole: {
        const SummaryIcon icon = summaryIcon(flags);
        return icon == SummaryIcon::None ? QPixmap() : QPixmap(summaryIconPath(icon));
    }
    case Qt::ToolTipRole:
        return QString();
    default:
        return QVariant();
    }
}

QString CSourceGroupTableModelSysCheck::sortingString(int row, int kind) const
{
    if (kind != SGCOL_StatusSummary)
        return ASourceGroupTableModel::sortingString(row, kind);
    const int flags = appOnlineMode == AOOM_Online ? int(statusFlags(groupId(row))) : 0;
    return QString::number(flags);
}

} // namespace P7742::GUI::Views::SourceGroupTable
