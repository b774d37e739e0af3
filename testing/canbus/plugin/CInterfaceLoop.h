#pragma once

#include "CCanInterface.h"

namespace quorvel::Carnit {

// Interface of the loopback test plug-in: reaches the virtual CAN bus named by its port
// string "COM=<bus>", under its unique name (the name the bus's fault hooks use).
class CInterfaceLoop : public CCanInterface
{
    Q_OBJECT
    Q_INTERFACES(quorvel::Carnit::CCanInterface)
public:
    enum EErrorCode : int { NoBusInPort = 100, NoStoredSettings = 101 };

    explicit CInterfaceLoop(const QString &type);
    ~CInterfaceLoop() override;

    CCanInterface *copy() override;
    int reset(ESendIfcErrorNoComConnection sendIfcError) override;
    int open() override;
    int close() override;
    int read(CCanMessage &message) override;
    int write(const CCanMessage &message) override;
    int busload(int &percent) override;
    QString errorCodeToString(int code) override;
    QString interfaceErrorToString(int code) override;
    bool isOpened() override { return m_open; }
    unsigned int baudrateSetting() const override { return m_baudrate; }
    bool setBaudrateSetting(unsigned int kbitPerSecond) override;
    int loadSettings(const QString &group) override;
    int saveSettings(const QString &group) override;
    int configDialog(QWidget *parent, Qt::WindowFlags flags) override;
    QString type() const override { return m_type; }

signals:
    void interfaceError(int error);

private:
    QString m_type;
    QString m_busName;
    unsigned int m_baudrate = 100;
    bool m_open = false;
};

} // namespace quorvel::Carnit
