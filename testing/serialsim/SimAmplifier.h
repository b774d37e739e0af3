#pragma once

#include "SimDevice.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <array>

namespace serialsim {

// The serial side of a Mirra, Kelo or Holma amplifier, for tests of the serial service.
//
// Control lines (host RTS = monitor-mode input, host DTR = reset input), by model:
// the Mirra's lines are active at space (line asserted), the Kelo's and the Holma's at
// mark (line not asserted). While the reset line is active the controller is held in
// reset and says nothing. When reset is released with the monitor-mode line active the
// controller enters its ROM, otherwise the firmware boots and, bootDelayMs later,
// answers a carriage return (38400 baud) with its terminal string.
//
// ROM and loader protocols (bytes hexadecimal):
// - Mirra/Kelo boot ROM, 4800 baud: 18 -> 11; 00 addrH addrL cntH cntL data.. sum -> 01
//   (00 on a checksum error; the data land in ram()); 40 00 00 00 00 starts the loader.
// - Fujitsu loader, 38400 (Mirra) / 115200 (Kelo): 02 -> 21, then a ">" frame
//   (3E c a23 a15 a7 nH nL sum data..) -> status 06, or a "<" frame
//   (3C c a23 a15 a7 nH nL 00) -> n data, sum, 06; "?" -> version text and 00.
//   Mirra takes f F m E K S P, Kelo f F m E K S U; others give EA, a bad sum E8, an
//   "F" frame outside F00000-F3FFFF or an "f" frame inside it E6. Erases (K S P) answer
//   after eraseMs; "U" frames are kept in clockWrites().
// - Holma monitor ROM, 2215 baud: every byte comes back twice. The first eight bytes
//   after entry are the security code; FE20 reads 45 when it matched (05 when not),
//   FE09 reads 08 on an AZ60A (00 otherwise). READ 4A, WRITE 49, IREAD 1A, IWRITE 19,
//   READSP 0C (stackPointer), RUN 28 (starts the loader when the saved PC at SP+4 is
//   loaderStart and the chip is unlocked). Writing 00 to 001C, V to 001E, 80 to 001D,
//   20 and 30 to 001C moves the line to (V >> 4) * 2215 baud (28795 for V = D6).
// - Holma loader, at the raised speed: every byte comes back once; it first sends its
//   version byte; 02 -> 21, ">" frame (3E c aH aL nH nL sum, data) -> 06, "<" frame
//   (3C c aH aL nH nL 00) -> n data, sum, 06. Chars F M e E K; others give 16, a bad sum 18.
//   A "K" erase leaves the erased chip's code: eight FF on an AZ60A, eight 00 on an AZ60.
//
// Faults per answer tag: see SimFault. Everything lands in the transcript.
class SimAmplifier : public SimDevice
{
public:
    enum class Model { Mirra, Kelo, Holma };
    enum class Mode { Reset, Run, BootRom, FujitsuLoader, MonitorRom, Hc08Loader };

    struct Config
    {
        Model model = Model::Mirra;
        QByteArray terminalString; // empty: a default per model
        int bootDelayMs = 1000;
        int runSpeed = 38400;
        QByteArray loaderVersion = "LDR 1.05";
        unsigned char hc08LoaderVersion = 0x13;
        std::array<unsigned char, 8> securityCode {{0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87}};
        bool az60a = false;
        int eraseMs = 5000; // Fujitsu erases
        int hc08EraseMs = 3000;
        quint16 stackPointer = 0x00F8;
        quint16 loaderStart = 0x0050;
        bool runWhileLocked = false; // RUN starts the loader on a locked chip too
        // Mode at power-up: Run, or a ROM or loader already running (for transports
        // without modem lines, such as a pty).
        Mode initialMode = Mode::Run;
    };

    struct Erase
    {
        char command;
        quint32 address;
    };

    explicit SimAmplifier(const Config &config);
    static QByteArray defaultTerminalString(Model model);

    Mode mode() const;
    QMap<quint32, unsigned char> flash() const; // Fujitsu f/F/m and HC08 F/M/e memory
    QMap<quint32, unsigned char> eeprom() const; // Fujitsu E, HC08 E
    QMap<quint32, unsigned char> ram() const; // boot-ROM uploads, monitor writes
    QList<Erase> erases() const;
    QList<QByteArray> clockWrites() const;
    bool isUnlocked() const;

protected:
    void onByte(unsigned char byte) override;
    void onLines(bool rtsAsserted, bool dtrAsserted) override;
    int currentSpeed() const override;

private:
    void enterMode(Mode mode);
    void runModeByte(unsigned char byte);
    void bootRomByte(unsigned char byte);
    void fujitsuLoaderByte(unsigned char byte);
    void fujitsuWrite();
    void fujitsuRead();
    void monitorByte(unsigned char byte);
    void monitorCommand();
    unsigned char monitorRead(quint16 address) const;
    void monitorWrite(quint16 address, unsigned char value);
    void hc08LoaderByte(unsigned char byte);
    void hc08Write();
    void hc08Read();
    void loaderWrite(char command, quint32 address, const QByteArray &data, unsigned char sum);
    void loaderRead(char command, quint32 address, int count);
    static unsigned char sum8(const QByteArray &bytes, int from, int count);

    Config m_config;
    Mode m_mode = Mode::Run;
    qint64 m_readyAtUs = 0;
    QByteArray m_frame;
    bool m_handshake = false;
    int m_securityCount = 0;
    QByteArray m_securityBytes;
    bool m_unlocked = false;
    quint16 m_index = 0;
    int m_pllStage = 0;
    unsigned char m_pllV = 0;
    int m_monitorSpeed = 2215;
    QMap<quint32, unsigned char> m_flash;
    QMap<quint32, unsigned char> m_eeprom;
    QMap<quint32, unsigned char> m_ram;
    QList<Erase> m_erases;
    QList<QByteArray> m_clockWrites;
};

} // namespace serialsim
