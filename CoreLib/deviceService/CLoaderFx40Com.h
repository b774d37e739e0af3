#pragma once

#include "deviceService/CLoaderCom.h"

namespace quorvel::CoreLib::DeviceService {

// The framed protocol of the two Fujitsu loaders (24-bit addresses, 1024-byte writes).
class STRUND_EXPORT CLoaderFx40Com : public CLoaderCom
{
    Q_OBJECT
public:
    explicit CLoaderFx40Com(SleepFunction sleep, QObject *parent = nullptr);

    bool getLoaderVersion(ComPort::CSerialPort &port, QString &version) override;
    bool getLoaderVersionAtStartup(ComPort::CSerialPort &port) override;
    bool writeToLoader(ComPort::CSerialPort &port, EMemType type, unsigned int address,
                       unsigned char *data, unsigned int count) override;
    bool readFromLoader(ComPort::CSerialPort &port, EMemType type, unsigned int address,
                        unsigned char *data, unsigned int count) override;
    unsigned int maxWriteBlockSize() const override { return 1024; }
    unsigned int maxReadBlockSize() const override { return 256; }
    // 0 for a type this loader does not take.
    virtual char enumMemTypeToChar(EMemType type) const = 0;
    virtual bool cmdWriteToLoader(ComPort::CSerialPort &port, char command, unsigned int address,
                                  unsigned char *data, unsigned short count);
    virtual bool cmdReadFromLoader(ComPort::CSerialPort &port, char command,
                                   unsigned int address, unsigned char *data,
                                   unsigned short count);
    virtual int waitResponse(unsigned long polls, int expected, ComPort::CSerialPort &port,
                             unsigned char *buffer, unsigned int size);
    virtual QString loaderErrorCodeToString(char code);

private:
    bool handshake(ComPort::CSerialPort &port);
    bool awaitStatus(ComPort::CSerialPort &port, unsigned long polls);
};

} // namespace quorvel::CoreLib::DeviceService
