#pragma once

// Internal: reads the current entry of an open minizip archive. Stored and deflated
// entries are read raw and inflated here, so that an entry producing more or fewer bytes
// than its declared size is an error; encrypted ones are decrypted here as well
// (traditional PKWARE encryption), since the system's minizip is built without
// decryption. The CRC is checked at the end.

#include <QByteArray>

#include <unzip.h>
#include <zlib.h>

namespace quorvel {
namespace CoreLib {
namespace Zip {

class CZipEntryReader
{
public:
    // The current entry's information and its whole name (any length). minizip's result.
    static int currentEntry(unzFile handle, unz_file_info64 *info, QByteArray *name);
    // The entry is a symbolic link (made on Unix with the link file type).
    static bool isSymbolicLink(const unz_file_info64 &info);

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
    bool m_rawRead = false; // read raw and inflated here
    bool m_decrypting = false;
    bool m_inflating = false;
    bool m_rawEnd = false;
    bool m_streamEnd = false;
    quint32 m_keys[3] = {};
    z_stream m_stream = {};
    QByteArray m_raw;
    int m_rawPos = 0;
    uLong m_crc = 0;
    quint64 m_produced = 0;
};

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
