// The channel table's captions, flags and sort keys.
#include "CChannelTableModel.h"

#include "Controller/CApplication.h"
#include "DataModel/deviceChannel.h"
#include "Gui/Views/channelTable/ProjectChannelRules.h"
#include "dataTypes/CDeviceChannelKey.h"

namespace P7742::GUI::Views::ChannelTable {

using DataModel::CDeviceChannelRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

static_assert(sizeof(CDeviceChannelRecord) <= ARecordModel::RecordBufferSize &&
                  alignof(CDeviceChannelRecord) <= alignof(ARecordModel::RecordBuffer),
              "a channel record fits the cell read's buffer");

namespace {

constexpr const char *kChannelCaptions[] = {
    QT_TRANSLATE_NOOP("CChannelTableModel", "Model"),  QT_TRANSLATE_NOOP("CChannelTableModel", "Amp. name"),
    QT_TRANSLATE_NOOP("CChannelTableModel", "Status"), QT_TRANSLATE_NOOP("CChannelTableModel", "Ch."),
    QT_TRANSLATE_NOOP("CChannelTableModel", "Name"),   QT_TRANSLATE_NOOP("CChannelTableModel", "ID"),
    QT_TRANSLATE_NOOP("CChannelTableModel", "Speaker"),
};

// Appends value in at least width digits, zeros in front: the text of
// QString::arg(value, width, 10, QLatin1Char('0')) without its passes over the text.
void appendPadded(QString &text, uint value, int width)
{
    QChar digits[10];
    int count = 0;
    do {
        digits[count++] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < width; ++pad)
        text += QLatin1Char('0');
    while (count > 0)
        text += digits[--count];
}

} // namespace

CChannelTableModel::CChannelTableModel(const QStringList &ids, QObject *parent)
    : AKindRecordModel(ids, TID_Channels, parent)
{
}

CChannelTableModel::~CChannelTableModel() = default;

bool CChannelTableModel::recordKind(int kind) const
{
    return kind >= CCOL_Model && kind <= CCOL_Speaker;
}

QString CChannelTableModel::kindCaption(int kind) const
{
    return recordKind(kind) ? tr(kChannelCaptions[kind - 1]) : QString();
}

QVariant CChannelTableModel::data(const QModelIndex &index, int role) const
{
    if (role != CTR_ChannelFault)
        return AKindRecordModel::data(index, role);
    CDeviceChannelKey key;
    if (!validCell(index) || findCCOLByColumn(index.column()) != CCOL_Status || !key.fromString(uniqueId(index.row())))
        return QVariant();
    return channelReportsFault(CApplication::controller(), key);
}

Qt::ItemFlags CChannelTableModel::flags(const QModelIndex &index) const
{
    CDeviceChannelKey key;
    const bool parsed = validCell(index) && key.fromString(uniqueId(index.row())) && key.isValid();
    return rowFlags(index, parsed && deviceEnabled(key.deviceId()));
}

QString CChannelTableModel::sortingString(int row, int kind) const
{
    if (kind != CCOL_Id)
        return AKindRecordModel::sortingString(row, kind);
    CDeviceChannelRecord record;
    if (!readRecord(record, uniqueId(row), kind) || !record.remId().isValidId())
        return QString();
    // Made for every row at every sort of a table by ID.
    const int channel = record.deviceChannelId().channelNumber();
    if (channel < 0) {
        return QStringLiteral("%1.%2/%3")
            .arg(record.remId().subnet(), 3, 10, QLatin1Char('0'))
            .arg(record.remId().device(), 2, 10, QLatin1Char('0'))
            .arg(channel, 3, 10, QLatin1Char('0'));
    }
    QString text;
    text.reserve(12);
    appendPadded(text, record.remId().subnet(), 3);
    text += QLatin1Char('.');
    appendPadded(text, record.remId().device(), 2);
    text += QLatin1Char('/');
    appendPadded(text, uint(channel), 3);
    return text;
}

DataModel::ARecord *CChannelTableModel::constructRecord(void *memory, std::size_t size) const
{
    return constructTableRecord<CDeviceChannelRecord>(memory, size, __FILE__, __LINE__);
}

} // namespace P7742::GUI::Views::ChannelTable
