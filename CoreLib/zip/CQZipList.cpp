// Listing of a zip archive's entries as plain text or an HTML table.
#include "CQZip.h"

#include "zip/CZipEntryReader.h"

#include <unzip.h>

namespace quorvel {
namespace CoreLib {
namespace Zip {

namespace {

const char htmlHeader[] =
    "<table width=100%><tr bgcolor=yellow><td width=10%>Length </td><td width=10%>Method </td>"
    "<td width=10%>Size </td><td width=10%>Ratio </td><td width=10%>Date </td>"
    "<td width=10%>Time </td><td width=10%>CRC-32 </td><td width=30%>Name </td></tr>";
const char textHeader[] = "Length   Method  Size Ratio   Date   Time  CRC-32   Name   \n"
                          "-----------------------------------------------------------\n";
const char htmlRow[] =
    "<tr><td width=10%>%1 </td><td width=10%>%2%3 </td><td width=10%>%4 </td>"
    "<td width=10%>%5% </td><td width=10%>%6.%7.%8 </td><td width=10%>%9:%10 </td>"
    "<td width=10%>%11 </td><td width=30%>%12 </td></tr>";
const char textRow[] = "%1   %2%3   %4   %5%  %6.%7.%8  %9:%10   %11    %12 \n";

// Replaces %1..%99 in one pass, so values holding '%' stay as they are.
QString fillTemplate(const QString &pattern, const QStringList &values)
{
    QString out;
    out.reserve(pattern.size() + 64);
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            int number = pattern.at(i + 1).digitValue();
            int length = 1;
            if (i + 2 < pattern.size() && pattern.at(i + 2).isDigit()) {
                const int two = number * 10 + pattern.at(i + 2).digitValue();
                if (two >= 1 && two <= values.size()) {
                    number = two;
                    length = 2;
                }
            }
            if (number >= 1 && number <= values.size()) {
                out += values.at(number - 1);
                i += length;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString methodText(const unz_file_info64 &info)
{
    switch (info.compression_method) {
    case 0:
        return QStringLiteral("Stored");
    case Z_DEFLATED:
        switch ((info.flag & 0x6) >> 1) {
        case 0:
            return QStringLiteral("Defl:N");
        case 1:
            return QStringLiteral("Defl:X");
        default:
            return QStringLiteral("Defl:F");
        }
    case 12:
        return QStringLiteral("BZip2 ");
    default:
        return QStringLiteral("Unkn. ");
    }
}

QString twoDigits(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CQZip::get_fileList(ListFormat format)
{
    const bool html = format == ListHtml;
    unz_global_info64 global = {};
    int err = m_emptyArchive ? UNZ_OK : unzGetGlobalInfo64(m_zipHandle, &global);
    if (err != UNZ_OK) {
        return QStringLiteral("error %1 with zipfile in unzGetGlobalInfo \n").arg(err);
    }

    QString listing = QLatin1String(html ? htmlHeader : textHeader);
    QString errorText;
    const QString row = QLatin1String(html ? htmlRow : textRow);
    if (global.number_entry > 0) {
        err = unzGoToFirstFile(m_zipHandle);
        if (err != UNZ_OK) {
            errorText = QStringLiteral("error %1 with zipfile in unzGoToFirstFile").arg(err);
        }
    }
    for (uLong i = 0; errorText.isEmpty() && i < global.number_entry; ++i) {
        QByteArray name;
        unz_file_info64 info;
        err = CZipEntryReader::currentEntry(m_zipHandle, &info, &name);
        if (err != UNZ_OK) {
            errorText = QStringLiteral("error %1 with zipfile in unzGetCurrentFileInfo").arg(err);
            break;
        }
        const quint64 ratio = info.uncompressed_size > 0
                                  ? info.compressed_size * 100 / info.uncompressed_size
                                  : 0;
        listing += fillTemplate(
            row, {QString::number(info.uncompressed_size), methodText(info),
                  (info.flag & 1) ? QStringLiteral("*") : QStringLiteral(" "),
                  QString::number(info.compressed_size), QString::number(ratio),
                  twoDigits(info.tmu_date.tm_mon + 1), twoDigits(info.tmu_date.tm_mday),
                  twoDigits(info.tmu_date.tm_year % 100), twoDigits(info.tmu_date.tm_hour),
                  twoDigits(info.tmu_date.tm_min), QString::number(info.crc),
                  QString::fromLatin1(name)});
        if (i + 1 < global.number_entry) {
            err = unzGoToNextFile(m_zipHandle);
            if (err != UNZ_OK) {
                errorText = QStringLiteral("error %1 with zipfile in unzGoToNextFile").arg(err);
                break;
            }
        }
    }
    if (errorText.isEmpty()) {
        err = unzGoToFirstFile(m_zipHandle);
        if (err != UNZ_OK && global.number_entry > 0) {
            errorText = QStringLiteral("error %1 with zipfile in unzGoToFirstFile").arg(err);
        }
    }
    listing += (html ? QStringLiteral("</table><br> %1") : QStringLiteral("\n %1")).arg(errorText);
    return listing;
}

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
