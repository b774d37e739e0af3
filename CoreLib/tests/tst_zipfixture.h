#pragma once

// Writes zip archives for tests with minizip's zip.h.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVector>

#include <zip.h>

struct ZipFixtureEntry
{
    ZipFixtureEntry(QByteArray n, QByteArray d, int m = Z_DEFLATED, QByteArray pw = {})
        : name(std::move(n)), data(std::move(d)), method(m), password(std::move(pw))
    {
    }
    QByteArray name;         // as stored, folders end in '/'
    QByteArray data;
    int method = Z_DEFLATED; // 0 stored
    QByteArray password;     // empty: not encrypted
    qint64 declaredSize = -1; // uncompressed size written to the archive; -1: the real one
    uLong madeBy = 0;         // "version made by" (high byte 3: Unix)
    uLong externalAttributes = 0; // on Unix the mode in the high 16 bits
    QDateTime time = QDateTime(QDate(2021, 6, 15), QTime(13, 45, 30));
};

// Traditional PKWARE encryption of an entry's stored or raw-deflated bytes, with the
// 12-byte header whose last byte is the CRC's high byte.
inline QByteArray zipFixtureEncrypt(const QByteArray &plain, const QByteArray &password, uLong crc)
{
    const z_crc_t *table = get_crc_table();
    quint32 keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
    auto crcByte = [table](quint32 c, quint8 b) { return table[(c ^ b) & 0xff] ^ (c >> 8); };
    auto update = [&](quint8 b) {
        keys[0] = crcByte(keys[0], b);
        keys[1] = (keys[1] + (keys[0] & 0xff)) * 134775813u + 1;
        keys[2] = crcByte(keys[2], quint8(keys[1] >> 24));
    };
    for (char c : password) {
        update(quint8(c));
    }
    QByteArray input(10, '\x5a');
    input.append(char((crc >> 16) & 0xff)).append(char((crc >> 24) & 0xff)).append(plain);
    QByteArray out;
    out.reserve(input.size());
    for (char c : input) {
        const quint32 t = (keys[2] | 2) & 0xffff;
        out.append(char(quint8(c) ^ quint8((t * (t ^ 1)) >> 8)));
        update(quint8(c));
    }
    return out;
}

inline QByteArray zipFixtureDeflateRaw(const QByteArray &data)
{
    z_stream zs = {};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                 Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

inline bool writeZipFixture(const QString &path, const QVector<ZipFixtureEntry> &entries)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf) {
        return false;
    }
    bool ok = true;
    for (const ZipFixtureEntry &e : entries) {
        zip_fileinfo zi = {};
        const QDate d = e.time.date();
        const QTime t = e.time.time();
        zi.tmz_date.tm_sec = uInt(t.second());
        zi.tmz_date.tm_min = uInt(t.minute());
        zi.tmz_date.tm_hour = uInt(t.hour());
        zi.tmz_date.tm_mday = uInt(d.day());
        zi.tmz_date.tm_mon = uInt(d.month() - 1);
        zi.tmz_date.tm_year = uInt(d.year());
        zi.external_fa = e.externalAttributes;
        // A declared size below the real one gets the CRC of the declared part, as a
        // reader that stops at the declared size would compute it.
        const QByteArray checked = e.declaredSize >= 0 ? e.data.left(int(e.declaredSize)) : e.data;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(checked.constData()),
                                uInt(checked.size()));
        const bool encrypted = !e.password.isEmpty();
        const bool raw = encrypted || e.declaredSize >= 0;
        ok = ok
             && zipOpenNewFileInZip4_64(zf, e.name.constData(), &zi, nullptr, 0, nullptr, 0,
                                        nullptr, e.method, e.method ? Z_DEFAULT_COMPRESSION : 0,
                                        raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                        Z_DEFAULT_STRATEGY, nullptr, 0, e.madeBy,
                                        encrypted ? 1 : 0, 0)
                    == ZIP_OK;
        if (raw) {
            QByteArray bytes = e.method ? zipFixtureDeflateRaw(e.data) : e.data;
            if (encrypted)
                bytes = zipFixtureEncrypt(bytes, e.password, crc);
            const qint64 declared = e.declaredSize >= 0 ? e.declaredSize : e.data.size();
            ok = ok && zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
            ok = ok && zipCloseFileInZipRaw64(zf, ZPOS64_T(declared), crc) == ZIP_OK;
        } else {
            ok = ok
                 && zipWriteInFileInZip(zf, e.data.constData(), unsigned(e.data.size())) == ZIP_OK;
            ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
        }
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}
