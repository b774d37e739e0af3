// Record parsing and the four questions about an S-record image.
#include "sRecord/CSRecordRead.h"

#include <cstring>

namespace quorvel::CoreLib::SRecord {

namespace {
constexpr int kLineBuffer = 1024; // lines are read 1023 characters at a time

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool allHex(const char *text, int count)
{
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

QString latin1UpToZero(const unsigned char *data, int count)
{
    const void *zero = std::memchr(data, 0, size_t(count));
    const int n = zero ? int(static_cast<const unsigned char *>(zero) - data) : count;
    return QString::fromLatin1(reinterpret_cast<const char *>(data), n);
}
} // namespace

CSRecordRead::CSRecordRead(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath)
{
    if (!m_file.open(QIODevice::ReadOnly))
        m_openError = tr("Could not open file.");
}

CSRecordRead::~CSRecordRead()
{
    if (m_file.isOpen())
        m_file.close();
}

// --- hex digits: checked per record by readSxLine; each gives its low four bits ---

unsigned char CSRecordRead::hex2Nib(const char *text)
{
    unsigned int c = static_cast<unsigned char>(text[0]);
    if (c > '9')
        c += 9;
    return static_cast<unsigned char>(c & 0x0F);
}

unsigned char CSRecordRead::hex2Byte(const char *text)
{
    return static_cast<unsigned char>((hex2Nib(text) << 4) | hex2Nib(text + 1));
}

unsigned int CSRecordRead::hex2Word16Bit(const char *text)
{
    return (unsigned(hex2Byte(text)) << 8) | hex2Byte(text + 2);
}

unsigned int CSRecordRead::hex2Word24Bit(const char *text)
{
    return (unsigned(hex2Byte(text)) << 16) | hex2Word16Bit(text + 2);
}

unsigned int CSRecordRead::hex2Word32Bit(const char *text)
{
    return (unsigned(hex2Byte(text)) << 24) | hex2Word24Bit(text + 2);
}

bool CSRecordRead::isLineEmpty(const char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        switch (text[i]) {
        case '\t': case '\n': case '\r': case 0x1A: case ' ':
            break;
        default:
            return false;
        }
    }
    return true;
}

// --- one record ---

bool CSRecordRead::convertSxData(qint64 lineNumber, const char *hex, int count,
                                 unsigned char *data, unsigned int &sum, QString *error)
{
    for (int i = 0; i < count; ++i) {
        data[i] = hex2Byte(hex + 2 * i);
        sum += data[i];
    }
    const unsigned int read = hex2Byte(hex + 2 * count);
    const unsigned int calculated = ~sum & 0xFFu;
    if (read != calculated) {
        return fail(error, tr("Line %1: Checksum error. Read checksum 0x%2, calculated checksum 0x%3")
                               .arg(lineNumber)
                               .arg(read, 0, 16)
                               .arg(calculated, 0, 16));
    }
    return true;
}

bool CSRecordRead::readSxLine(QFile &file, bool dataOnly, qint64 &lineCounter, bool &endOfFile,
                              ESRecType &type, unsigned int &address, unsigned char *data,
                              int &dataCount, QString *error) const
{
    char line[kLineBuffer];
    for (;;) {
        endOfFile = false;
        dataCount = 0;
        const qint64 length = file.readLine(line, kLineBuffer);
        if (length == 0) {
            endOfFile = true;
            return true;
        }
        if (length < 0) {
            if (file.atEnd()) {
                endOfFile = true;
                return true;
            }
            return fail(error, tr("Error while reading S-Record file after line %1").arg(lineCounter));
        }
        ++lineCounter;
        const int len = int(length);
        if (len <= 9) {
            if (isLineEmpty(line, len))
                continue;
            return fail(error, tr("Line #%1 too short!").arg(lineCounter));
        }
        if (line[0] != 'S')
            return fail(error, tr("Line #%1 not a S-Record").arg(lineCounter));

        int addressBytes = 0;
        ESRecType recordType = SRecS1;
        switch (line[1]) {
        case '0':
            if (dataOnly)
                continue;
            recordType = SRecS0;
            addressBytes = m_cwDsc56F80xxMode ? 4 : 2;
            break;
        case '5': case '7': case '8': case '9':
            continue;
        case '1': recordType = SRecS1; addressBytes = 2; break;
        case '2': recordType = SRecS2; addressBytes = 3; break;
        case '3': recordType = SRecS3; addressBytes = 4; break;
        default:
            return fail(error, tr("Line %1: Invalid S-Record type '%2'")
                                   .arg(lineCounter)
                                   .arg(QLatin1Char(line[1])));
        }

        if (!allHex(line + 2, 2))
            return fail(error, tr("Line %1: Invalid hex digit in the S-Record.").arg(lineCounter));
        const int byteCount = hex2Byte(line + 2);
        // Every conversion stays inside the line.
        if (byteCount < addressBytes + 1)
            return fail(error, tr("Line %1: Invalid byte count in the S-Record.").arg(lineCounter));
        if (len < 2 * byteCount + 4)
            return fail(error, tr("Line %1: Too short when compared to length given in the S-Record.")
                                   .arg(lineCounter));

        if (!allHex(line + 4, 2 * byteCount))
            return fail(error, tr("Line %1: Invalid hex digit in the S-Record.").arg(lineCounter));
        const char *addressText = line + 4;
        unsigned int sum = unsigned(byteCount);
        address = 0;
        for (int i = 0; i < addressBytes; ++i) {
            const unsigned char b = hex2Byte(addressText + 2 * i);
            address = (address << 8) | b;
            sum += b;
        }
        const int count = byteCount - addressBytes - 1;
        if (!convertSxData(lineCounter, addressText + 2 * addressBytes, count, data, sum, error))
            return false;
        // A data record ends at 0xFFFFFFFF at the latest; addresses do not wrap.
        const quint64 span = quint64(m_cwDsc56F80xxMode ? count >> 1 : count);
        if (recordType != SRecS0 && span > 0 && quint64(address) + span - 1 > 0xFFFFFFFFull)
            return fail(error, tr("Line %1: The S-Record reaches beyond address 0xFFFFFFFF.")
                                   .arg(lineCounter));
        type = recordType;
        dataCount = count;
        return true;
    }
}

// --- whole-file questions, each one pass over a file of its own ---

// The data records of a second file on the same path, one after the other.
struct CSRecordRead::DataPass
{
    QFile file;
    qint64 line = 0;
    bool end = false;
    ESRecType type = SRecS1;
    unsigned int address = 0;
    int count = 0;
    unsigned char data[kMaxRecordData];
};

// Opens the pass and reads its first record, which must exist.
bool CSRecordRead::startPass(DataPass &pass, QString *error) const
{
    pass.file.setFileName(m_file.fileName());
    if (!pass.file.open(QIODevice::ReadOnly))
        return fail(error, tr("Could not open file."));
    if (!nextRecord(pass, error))
        return false;
    if (pass.end)
        return fail(error, tr("No data S-Records found in this file."));
    return true;
}

bool CSRecordRead::nextRecord(DataPass &pass, QString *error) const
{
    return readSxLine(pass.file, true, pass.line, pass.end, pass.type, pass.address, pass.data,
                      pass.count, error);
}

bool CSRecordRead::sRecType(ESRecType &type, QString *error)
{
    DataPass pass;
    if (!startPass(pass, error))
        return false;
    type = pass.type;
    for (;;) {
        if (!nextRecord(pass, error))
            return false;
        if (pass.end)
            return true;
        if (pass.type != type)
            return fail(error, tr("Mixture of S1/S2/S3 records."));
    }
}

bool CSRecordRead::getRange(unsigned int &lowest, unsigned int &highest, unsigned int &count,
                            QString *error)
{
    lowest = highest = count = 0;
    DataPass pass;
    if (!startPass(pass, error))
        return false;
    bool any = false;
    do {
        // A record without data (or, word-addressed, without a whole word) covers no address.
        const unsigned int span = m_cwDsc56F80xxMode ? unsigned(pass.count) >> 1 : unsigned(pass.count);
        if (span > 0) {
            lowest = any ? qMin(lowest, pass.address) : pass.address;
            highest = any ? qMax(highest, pass.address + span - 1u) : pass.address + span - 1u;
            any = true;
        }
        count += unsigned(pass.count);
        if (!nextRecord(pass, error))
            return false;
    } while (!pass.end);
    return true;
}

bool CSRecordRead::fileChecksum(ESRecType type, unsigned short &sum, unsigned int firstExcluded,
                                unsigned int lastExcluded, bool noFill, unsigned int regionSize,
                                QString *error)
{
    sum = 0;
    DataPass pass;
    if (!startPass(pass, error))
        return false;
    unsigned int counted = 0;
    do {
        if (pass.type != type)
            return fail(error, tr("Line %1: Not expected data S-Record type.").arg(pass.line));
        for (int i = 0; i < pass.count; ++i) {
            const unsigned int at = pass.address + unsigned(i);
            if (at < firstExcluded || at > lastExcluded) {
                sum = static_cast<unsigned short>(sum + pass.data[i]);
                ++counted;
            }
        }
        if (!nextRecord(pass, error))
            return false;
    } while (!pass.end);
    if (noFill)
        return true;
    if (regionSize < counted) {
        return fail(error, tr("regionSize=0x%1 is smaller than the number of data byte in the file: 0x%2")
                               .arg(regionSize, 0, 16)
                               .arg(counted, 0, 16));
    }
    sum = static_cast<unsigned short>(sum + (regionSize - counted) * 255u);
    return true;
}

// --- block reading through m_file ---

void CSRecordRead::resetFilePosAndLineNo()
{
    m_lineNumber = 0;
    m_file.seek(0);
}

bool CSRecordRead::getBlock(bool &endOfFile, ESRecType &type, unsigned int &blockAddress,
                            QByteArray &data, EmptyBlocksBehaviour emptyBlocks,
                            unsigned int maxSize, QString *error, QString *header)
{
    endOfFile = false;
    blockAddress = 0;
    if (!m_openError.isEmpty())
        return fail(error, m_openError);
    data.clear();
    if (header)
        *header = m_header;

    const bool skipEmpty = emptyBlocks == SkipEmptyBlocks;
    unsigned char record[kMaxRecordData];
    bool taken = false;
    for (;;) {
        const qint64 position = m_file.pos();
        const qint64 lineBefore = m_lineNumber;
        bool end = false;
        ESRecType recordType = SRecS1;
        unsigned int address = 0;
        int n = 0;
        if (!readSxLine(m_file, false, m_lineNumber, end, recordType, address, record, n, error))
            return false;

        if (recordType == SRecS0 && !end) {
            m_header = latin1UpToZero(record, n);
            if (header)
                *header = m_header;
            if (!taken)
                continue;
            if (skipEmpty && data.isEmpty()) {
                taken = false;
                continue;
            }
            return true;
        }
        if (!taken) {
            if (end) {
                endOfFile = true;
                return true;
            }
            if (maxSize != 0 && unsigned(n) > maxSize)
                return fail(error, tr("Buffer to small to get line #%1.").arg(m_lineNumber));
            type = recordType;
            blockAddress = address;
            taken = true;
        } else {
            if (end) {
                if (skipEmpty && data.isEmpty())
                    endOfFile = true;
                return true;
            }
            const unsigned int collected = m_cwDsc56F80xxMode ? unsigned(data.size()) >> 1
                                                              : unsigned(data.size());
            if (recordType != type || address != blockAddress + collected
                || (maxSize != 0 && unsigned(data.size()) + unsigned(n) > maxSize)) {
                m_file.seek(position);
                m_lineNumber = lineBefore;
                return true;
            }
        }
        data.append(reinterpret_cast<const char *>(record), n);
        if (maxSize != 0 && unsigned(data.size()) == maxSize)
            return true;
    }
}

} // namespace quorvel::CoreLib::SRecord
