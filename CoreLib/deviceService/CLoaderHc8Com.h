#pragma once

#include "deviceService/CLoaderCom.h"

namespace quorvel::CoreLib::DeviceService {

// The HC08 loader (Holma): Fujitsu-like frames with 16-bit addresses over a single-wire
// line on which every byte is echoed once; 32-byte frames at the raised speed.
class STRUND_EXPORT CLoaderHc8Com : public CLoaderCom
{
    Q_OBJECT
public:
    explicit CLoaderHc8Com(SleepFunction sleep, QObject *parent = nullptr);

    bool getLoaderVersion(ComPort::CSerialPort &port, QString &version) override;
    bool getLoaderVersionAtStartup(ComPort::CSerialPort &port) override;
    bool writeToLoader(ComPort::CSerialPort &port, EMemType type, unsigned int address,
                       unsigned char *data, unsigned int count) override;
    bool readFromLoader(ComPort::CSerialPort &port, EMemType type, unsigned int address,
                        unsigned char *data, unsigned int count) override;
    unsigned int maxWriteBlockSize() const override { return 32; }
    unsigned int maxReadBlockSize() const override { return 32; }
    void serialPortConfig(ComPort::CSerialPort::SConfig &config) const override;
    QString fileName(EMcuCpuType type) const override;
    virtual char enumMemTypeToChar(EMemType type) const;
    virtual bool cmdWriteToLoader(ComPort::CSerialPort &port, char command, unsigned int address,
                                  unsigned char *data, unsigned short count);
    virtual bool cmdReadFromLoader(ComPort::CSerialPort &port, char command,
                                   unsigned int address, unsigned char *data,
                                   unsigned short count);
    virtual int waitResponse(unsigned long polls, int expected, ComPort::CSerialPort &port,
                             unsigned char *buffer, unsigned int size);
    virtual QString loaderErrorCodeToString(char code);

    // Each byte alone, its echo awaited and compared.
    bool sendToLoader(ComPort::CSerialPort &port, const unsigned char *bytes, unsigned int count);

private:
    bool frameStart(ComPort::CSerialPort &port);

    QString m_loaderVersion;
};

} // namespace quorvel::CoreLib::DeviceService
