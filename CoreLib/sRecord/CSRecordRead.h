#pragma once

#include "strund_global.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

namespace quorvel::CoreLib::SRecord {

enum ESRecType : qint32 { SRecS1 = 0, SRecS2 = 1, SRecS3 = 2, SRecS0 = 3 };

// Reads Motorola S-record images line by line: data type, range, checksum over a region,
// and block after block of contiguous data. Failures give false and a translated text in
// the optional error string; nothing is thrown and the file is never held whole.
class STRUND_EXPORT CSRecordRead : public QObject
{
    Q_OBJECT
public:
    enum EmptyBlocksBehaviour : qint32 { ReturnEmptyBlocks = 0, SkipEmptyBlocks = 1 };

    // Largest number of data bytes one record can carry.
    static constexpr int kMaxRecordData = 256;

    explicit CSRecordRead(const QString &filePath, QObject *parent = nullptr);
    ~CSRecordRead() override;

    bool sRecType(ESRecType &type, QString *error = nullptr);
    bool getRange(unsigned int &lowest, unsigned int &highest, unsigned int &count,
                  QString *error = nullptr);
    // 16-bit sum of the data of type `type` outside [firstExcluded, lastExcluded]; unless
    // noFill, each byte of regionSize not in the file counts as 0xFF.
    bool fileChecksum(ESRecType type, unsigned short &sum, unsigned int firstExcluded,
                      unsigned int lastExcluded, bool noFill, unsigned int regionSize,
                      QString *error = nullptr);
    // The next run of contiguous data of one type, at most maxSize bytes (0: no limit).
    bool getBlock(bool &endOfFile, ESRecType &type, unsigned int &blockAddress,
                  QByteArray &data, EmptyBlocksBehaviour emptyBlocks, unsigned int maxSize,
                  QString *error = nullptr, QString *header = nullptr);
    void resetFilePosAndLineNo();

    void setCwDsc56F80xxMode(bool on) { m_cwDsc56F80xxMode = on; }
    bool cwDsc56F80xxMode() const { return m_cwDsc56F80xxMode; }

    // Reads the next record. data must hold kMaxRecordData bytes.
    bool readSxLine(QFile &file, bool dataOnly, qint64 &lineCounter, bool &endOfFile,
                    ESRecType &type, unsigned int &address, unsigned char *data,
                    int &dataCount, QString *error) const;
    // Converts count data bytes from hex and checks the checksum byte behind them.
    static bool convertSxData(qint64 lineNumber, const char *hex, int count,
                              unsigned char *data, unsigned int &sum, QString *error);
    static bool isLineEmpty(const char *text, int length);
    static unsigned char hex2Nib(const char *text);
    static unsigned char hex2Byte(const char *text);
    static unsigned int hex2Word16Bit(const char *text);
    static unsigned int hex2Word24Bit(const char *text);
    static unsigned int hex2Word32Bit(const char *text);

private:
    struct DataPass;
    bool startPass(DataPass &pass, QString *error) const;
    bool nextRecord(DataPass &pass, QString *error) const;

    qint64 m_lineNumber = 0;
    QFile m_file;
    QString m_openError;
    QString m_header;
    bool m_cwDsc56F80xxMode = false;
};

} // namespace quorvel::CoreLib::SRecord
