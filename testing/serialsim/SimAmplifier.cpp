// Lines, modes and the run-mode firmware of the simulated amplifier.
#include "SimAmplifier.h"

#include <mutex>

namespace serialsim {

namespace {
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr qint64 kAnswerUs = 2000; // firmware reaction to a carriage return
} // namespace

SimAmplifier::SimAmplifier(const Config &config)
    : m_config(config)
{
    if (m_config.terminalString.isEmpty())
        m_config.terminalString = defaultTerminalString(config.model);
    m_mode = m_config.initialMode;
    if (m_mode == Mode::Hc08Loader) {
        m_monitorSpeed = 28795;
        m_unlocked = true;
    }
}

QByteArray SimAmplifier::defaultTerminalString(Model model)
{
    switch (model) {
    case Model::Mirra:
        return "Amplifier Firmware 'Mirra 2.10' DSP-Prog-Version Z '1.4' AB '1.2' "
               "Hardware-Type '3' Hardware-Variant '1' Board 'B2' SerNr '12345'\r\n";
    case Model::Kelo:
        return "Amplifier Firmware 'Kelo 3.01' DSP-Prog-Version Z '2.0' AB '2.2' "
               "Hardware-Type '5' Hardware-Variant '2' Board 'C1' SerNr '54321'\r\n";
    case Model::Holma:
        return "Unit Firmware 'Holma 1.30' DSP-Prog-Version '2.1' SMPS-Version '1.0' "
               "SerNr '10027'\r\n";
    }
    return QByteArray();
}

void SimAmplifier::onLines(bool rtsAsserted, bool dtrAsserted)
{
    // Mirra: active at space (asserted); Kelo and Holma: active at mark.
    const bool activeAtSpace = m_config.model == Model::Mirra;
    const bool monitorActive = activeAtSpace ? rtsAsserted : !rtsAsserted;
    const bool resetActive = activeAtSpace ? dtrAsserted : !dtrAsserted;
    if (resetActive) {
        if (m_mode != Mode::Reset)
            enterMode(Mode::Reset);
        return;
    }
    if (m_mode != Mode::Reset)
        return;
    if (!monitorActive) {
        enterMode(Mode::Run);
        m_readyAtUs = now() + qint64(m_config.bootDelayMs) * 1000;
    } else {
        enterMode(m_config.model == Model::Holma ? Mode::MonitorRom : Mode::BootRom);
    }
}

void SimAmplifier::enterMode(Mode mode)
{
    static const char *const names[] = {"reset", "run", "boot ROM", "loader", "monitor ROM",
                                        "HC08 loader"};
    note(QStringLiteral("mode %1").arg(QLatin1String(names[int(mode)])));
    m_mode = mode;
    m_frame.clear();
    m_handshake = false;
    if (mode == Mode::Reset) {
        dropQueued();
    } else if (mode == Mode::MonitorRom) {
        m_securityCount = 0;
        m_securityBytes.clear();
        m_unlocked = false;
        m_pllStage = 0;
        m_monitorSpeed = 2215;
    }
}

int SimAmplifier::currentSpeed() const
{
    switch (m_mode) {
    case Mode::Reset:
    case Mode::Run:
        return m_config.runSpeed;
    case Mode::BootRom:
        return 4800;
    case Mode::FujitsuLoader:
        return m_config.model == Model::Kelo ? 115200 : 38400;
    case Mode::MonitorRom:
    case Mode::Hc08Loader:
        return m_monitorSpeed;
    }
    return 0;
}

void SimAmplifier::onByte(unsigned char byte)
{
    switch (m_mode) {
    case Mode::Reset:
        break;
    case Mode::Run:
        runModeByte(byte);
        break;
    case Mode::BootRom:
        bootRomByte(byte);
        break;
    case Mode::FujitsuLoader:
        fujitsuLoaderByte(byte);
        break;
    case Mode::MonitorRom:
        monitorByte(byte);
        break;
    case Mode::Hc08Loader:
        hc08LoaderByte(byte);
        break;
    }
}

void SimAmplifier::runModeByte(unsigned char byte)
{
    if (byte != kCarriageReturn)
        return;
    if (now() < m_readyAtUs) {
        note(QStringLiteral("carriage return while booting"));
        return;
    }
    send(m_config.terminalString, QStringLiteral("terminal"), kAnswerUs);
}

unsigned char SimAmplifier::sum8(const QByteArray &bytes, int from, int count)
{
    unsigned int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += static_cast<unsigned char>(bytes.at(from + i));
    return static_cast<unsigned char>(sum);
}

SimAmplifier::Mode SimAmplifier::mode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mode;
}

QMap<quint32, unsigned char> SimAmplifier::flash() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flash;
}

QMap<quint32, unsigned char> SimAmplifier::eeprom() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_eeprom;
}

QMap<quint32, unsigned char> SimAmplifier::ram() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ram;
}

QList<SimAmplifier::Erase> SimAmplifier::erases() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_erases;
}

QList<QByteArray> SimAmplifier::clockWrites() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clockWrites;
}

bool SimAmplifier::isUnlocked() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unlocked;
}

} // namespace serialsim
