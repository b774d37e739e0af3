#pragma once

// Internal: reads the current entry of an open minizip archive. Encrypted entries are
// read raw and decrypted here (traditional PKWARE encryption), since the system's minizip
// is built without decryption; the CRC is checked at the end.

#include <QByteArray>

#include <unzip.h>
#include <zlib.h>

namespace quorvel {
namespace CoreLib {
namespace Zip {

class CZipEntryReader
{
public:
    CZipEntryReader(unzFile handle, const unz_file_info64 &info);
    ~CZipEntryReader();
    CZipEntryReader(const CZipEntryReader &) = delete;
    CZipEntryReader &operator=(const CZipEntryReader &) = delete;

    // Opens the entry; password in the local 8-bit encoding (empty: none). minizip's result.
    int open(const QByteArray &password);
    // Bytes placed in buffer, 0 at the end, a negative minizip error.
    int read(char *buffer, unsigned size);
    // Closes the entry; minizip's result.
    int close();

private:
    quint8 decryptByte() const;
    void updateKeys(quint8 plain);
    int readRaw();

    unzFile m_handle;
    unz_file_info64 m_info;
    bool m_open = false;
    bool m_decrypting = false;
    bool m_inflating = false;
    bool m_rawEnd = false;
    bool m_streamEnd = false;
    quint32 m_keys[3] = {};
    z_stream m_stream = {};
    QByteArray m_raw;
    int m_rawPos = 0;
    uLong m_crc = 0;
};

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
