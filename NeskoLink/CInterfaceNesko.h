#pragma once

#include "CBoxProtocol.h"
#include "CCanInterface.h"
#include "CConfigParamNesko.h"
#include "IBoxProtocolHost.h"

#include <memory>

namespace quorvel::Carnit {

class CNeskoComPortDevice;

// CAN interface of the USB box, over its serial line (a port thread that survives
// unplugging), speaking the box protocol. Lives in the thread that created it; read() may
// be called from another thread, write() by one caller at a time.
class CInterfaceNesko : public CCanInterface, private IBoxProtocolHost
{
    Q_OBJECT
    Q_INTERFACES(quorvel::Carnit::CCanInterface)
public:
    enum EErrorCode : int {
        UnknownInterfaceType = 100,
        QueueAllocationFailed = 101,
        ComPortCreationFailed = 102,
        ComPortOpenFailed = 103,
        FramerFailed = 104,
        ComPortWriteFailed = 105
    };

    CInterfaceNesko();
    ~CInterfaceNesko() override;

    CCanInterface *copy() override;
    int reset(ESendIfcErrorNoComConnection sendIfcError) override;
    int open() override;
    int close() override;
    int read(CCanMessage &message) override;
    int write(const CCanMessage &message) override;
    int busload(int &percent) override;
    QString errorCodeToString(int code) override;
    QString interfaceErrorToString(int code) override;
    bool isOpened() override { return bool(m_comPortDevice); }
    unsigned int baudrateSetting() const override { return m_configParam.canBaudrate(); }
    bool setBaudrateSetting(unsigned int kbitPerSecond) override;
    int loadSettings(const QString &group) override;
    int saveSettings(const QString &group) override;
    int configDialog(QWidget *parent, Qt::WindowFlags flags) override;
    QString type() const override { return QString::fromLatin1(m_type); }
    int setCommonInfo(const CCommonInfo &info) override;

    virtual CConfigParamNesko configParam() const { return m_configParam; }
    virtual void setConfigParam(const CConfigParamNesko &param);

    // The protocol layer and the port thread (tests look at them).
    CBoxProtocol &protocol() { return m_protocol; }
    CNeskoComPortDevice *comPortDevice() const { return m_comPortDevice.get(); }
    // Diagnostic log under <AppLocalDataLocation>/logs/; off unless switched on.
    void setLogEnabled(bool on) { m_logEnabled = on; }
    QString logFilePath() const;

    // Translates the common and own texts; until then they are empty.
    static void retranslateErrorStrings();

    static const char *const m_type;
    static const char *const m_errorRcStrings[6];
    static const char *const m_errorIfcSigStrings[17];
    static QString m_errorRcStringsTr[6];
    static QString m_errorIfcSigStringsTr[17];

signals:
    void interfaceError(int error);
    void queuedInterfaceError(int error);
    // Received frames wait for read() (after each read of the connection that stored some).
    void framesReceived();

public slots:
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    void onBusloadCalcTimeout();

private slots:
    void onQueuedInterfaceError(int error);

private:
    // Deletes the port thread through the event loop, and only once it has ended.
    struct ComPortDeleter
    {
        void operator()(CNeskoComPortDevice *device) const;
    };

    int openCommunication();
    void closeCommunication();
    int createAndOpenComPortDevice();
    void closeAndDeleteComPortDevice();
    void refreshProtocolParams();
    bool isConnected() const;
    int logit(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

    // IBoxProtocolHost
    int linkCheck() override;
    int writeFrame(const quint8 *bytes, int length) override;
    void boxMacAddress(const quint8 *mac) override;
    void boxInterfaceId(const QString &id) override;
    void boxFirmwareVersion(const QString &version) override;
    void boxInterfaceError(int error) override;
    void boxSpy(bool transmitted, const CCanMessage &message) override;

    CConfigParamNesko m_configParam;
    std::unique_ptr<CNeskoComPortDevice, ComPortDeleter> m_comPortDevice;
    CBoxProtocol m_protocol;
    bool m_logEnabled = false;
};

} // namespace quorvel::Carnit
