// Reading one zip entry, decrypting traditional PKWARE encryption where needed.
#include "zip/CZipEntryReader.h"

#include <cstring>

namespace quorvel {
namespace CoreLib {
namespace Zip {

namespace {
constexpr int encryptionHeaderSize = 12;
constexpr int rawBlockSize = 8192;
} // namespace

CZipEntryReader::CZipEntryReader(unzFile handle, const unz_file_info64 &info)
    : m_handle(handle)
    , m_info(info)
{
}

CZipEntryReader::~CZipEntryReader()
{
    close();
}

quint8 CZipEntryReader::decryptByte() const
{
    const quint32 t = (m_keys[2] | 2) & 0xffff;
    return quint8((t * (t ^ 1)) >> 8);
}

void CZipEntryReader::updateKeys(quint8 plain)
{
    const z_crc_t *table = get_crc_table();
    m_keys[0] = table[(m_keys[0] ^ plain) & 0xff] ^ (m_keys[0] >> 8);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813u + 1;
    m_keys[2] = table[(m_keys[2] ^ (m_keys[1] >> 24)) & 0xff] ^ (m_keys[2] >> 8);
}

int CZipEntryReader::currentEntry(unzFile handle, unz_file_info64 *info, QByteArray *name)
{
    int err = unzGetCurrentFileInfo64(handle, info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (err != UNZ_OK)
        return err;
    // minizip fills the buffer without a terminating zero: the length is the name's.
    QByteArray buffer(int(info->size_filename), '\0');
    if (!buffer.isEmpty()) {
        err = unzGetCurrentFileInfo64(handle, info, buffer.data(), uLong(buffer.size()), nullptr,
                                      0, nullptr, 0);
        if (err != UNZ_OK)
            return err;
    }
    *name = buffer;
    return UNZ_OK;
}

bool CZipEntryReader::isSymbolicLink(const unz_file_info64 &info)
{
    constexpr uLong madeOnUnix = 3;
    constexpr uLong fileTypeMask = 0170000;
    constexpr uLong symbolicLinkType = 0120000;
    return (info.version >> 8) == madeOnUnix
           && ((info.external_fa >> 16) & fileTypeMask) == symbolicLinkType;
}

int CZipEntryReader::open(const QByteArray &password)
{
    const bool encrypted = m_info.flag & 1;
    m_decrypting = encrypted && !password.isEmpty();
    const bool known = m_info.compression_method == 0 || m_info.compression_method == Z_DEFLATED;
    if (!known) {
        if (m_decrypting)
            return UNZ_BADZIPFILE;
        const int err = unzOpenCurrentFile(m_handle);
        m_open = err == UNZ_OK;
        return err;
    }
    int method = 0;
    int level = 0;
    int err = unzOpenCurrentFile2(m_handle, &method, &level, 1);
    if (err != UNZ_OK) {
        return err;
    }
    m_open = true;
    m_rawRead = true;
    if (m_decrypting) {
        m_keys[0] = 0x12345678u;
        m_keys[1] = 0x23456789u;
        m_keys[2] = 0x34567890u;
        for (char c : password) {
            updateKeys(quint8(c));
        }
        while (m_raw.size() < encryptionHeaderSize && !m_rawEnd) {
            err = readRaw();
            if (err < 0) {
                return err;
            }
        }
        if (m_raw.size() < encryptionHeaderSize) {
            return UNZ_BADZIPFILE;
        }
        // The header's last byte repeats the CRC's (or, with a data descriptor, the time's)
        // high byte.
        const quint8 check = (m_info.flag & 8) ? quint8((m_info.dosDate >> 8) & 0xff)
                                               : quint8((m_info.crc >> 24) & 0xff);
        if (quint8(m_raw.at(encryptionHeaderSize - 1)) != check) {
            return UNZ_BADZIPFILE;
        }
        m_rawPos = encryptionHeaderSize;
    }
    // An encrypted entry without a password is read as it is: its CRC check fails.
    if (m_info.compression_method == Z_DEFLATED) {
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK) {
            return UNZ_INTERNALERROR;
        }
        m_inflating = true;
    }
    m_crc = crc32(0, nullptr, 0);
    return UNZ_OK;
}

// Appends one block of raw bytes, decrypted when needed; the count, 0 at the end, or an error.
int CZipEntryReader::readRaw()
{
    if (m_rawPos > 0) {
        m_raw.remove(0, m_rawPos);
        m_rawPos = 0;
    }
    const int old = m_raw.size();
    m_raw.resize(old + rawBlockSize);
    const int got = unzReadCurrentFile(m_handle, m_raw.data() + old, rawBlockSize);
    m_raw.resize(old + qMax(got, 0));
    if (got < 0) {
        return got;
    }
    if (got == 0) {
        m_rawEnd = true;
    }
    for (int i = old; m_decrypting && i < m_raw.size(); ++i) {
        const quint8 plain = quint8(m_raw.at(i)) ^ decryptByte();
        m_raw[i] = char(plain);
        updateKeys(plain);
    }
    return got;
}

int CZipEntryReader::read(char *buffer, unsigned size)
{
    if (!m_rawRead) {
        return unzReadCurrentFile(m_handle, buffer, size);
    }
    int produced = 0;
    while (produced == 0 && !m_streamEnd) {
        if (m_rawPos >= m_raw.size() && !m_rawEnd) {
            const int err = readRaw();
            if (err < 0) {
                return err;
            }
        }
        const unsigned available = unsigned(m_raw.size() - m_rawPos);
        if (!m_inflating) {
            produced = int(qMin(size, available));
            std::memcpy(buffer, m_raw.constData() + m_rawPos, size_t(produced));
            m_rawPos += produced;
            m_streamEnd = m_rawEnd && m_rawPos >= m_raw.size();
        } else {
            m_stream.next_in = reinterpret_cast<Bytef *>(m_raw.data() + m_rawPos);
            m_stream.avail_in = available;
            m_stream.next_out = reinterpret_cast<Bytef *>(buffer);
            m_stream.avail_out = size;
            const int z = inflate(&m_stream, Z_SYNC_FLUSH);
            m_rawPos += int(available - m_stream.avail_in);
            produced = int(size - m_stream.avail_out);
            if (z == Z_STREAM_END) {
                m_streamEnd = true;
            } else if (z != Z_OK && !(z == Z_BUF_ERROR && produced == 0 && !m_rawEnd)) {
                return Z_DATA_ERROR;
            } else if (produced == 0 && m_rawEnd && m_rawPos >= m_raw.size()) {
                return Z_DATA_ERROR; // the stream ends early
            }
        }
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(buffer), uInt(produced));
        m_produced += quint64(produced);
        if (m_produced > m_info.uncompressed_size) {
            return UNZ_BADZIPFILE; // more bytes than the entry declares
        }
    }
    if (produced == 0 && m_produced != m_info.uncompressed_size) {
        return UNZ_BADZIPFILE;
    }
    if (produced == 0 && m_crc != m_info.crc) {
        return UNZ_CRCERROR;
    }
    return produced;
}

int CZipEntryReader::close()
{
    if (!m_open) {
        return UNZ_OK;
    }
    m_open = false;
    if (m_inflating) {
        inflateEnd(&m_stream);
        m_inflating = false;
    }
    return unzCloseCurrentFile(m_handle);
}

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
