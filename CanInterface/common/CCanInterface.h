#pragma once

#include "CCanMessage.h"
#include "CCommonInfo.h"

#include <QObject>
#include <QString>

class QWidget;

namespace quorvel::Carnit {

// The contract of one piece of CAN hardware. Implemented by the interface plug-ins (the
// Ethernet and USB box plug-ins, the loopback plug-in of the tests); the wrapper
// CCanInterfaceEx works only on copy()s of an interface.
//
// Every implementation is a Q_OBJECT that lists Q_INTERFACES(quorvel::Carnit::CCanInterface)
// and declares the signal interfaceError(int error), emitted (queued) when the device or its
// connection reports an error on its own; the wrapper connects to it by name while open. An
// implementation may also declare framesReceived(), emitted (directly, on the thread that
// stores them) whenever it has stored received frames that read() hands out: the wrapper
// connects to it by name while open, and the reader then sleeps until it comes instead of
// looking for frames every few milliseconds.
//
// Results: 0, a common code 1..10 (texts below), or the implementation's own codes from 100.
// This unit is compiled into libcarnit and into each plug-in: each library keeps and
// translates its own copy of the common texts.
class CARNIT_EXPORT CCanInterface : public QObject
{
public:
    enum ESendIfcErrorNoComConnection : quint32 { NoComConnectionSilent = 0,
                                                  NoComConnectionReport = 1 };
    // Common result codes.
    enum ECommonErrorCode : int {
        OK = 0,
        AlreadyOpened = 1,
        NotOpened = 2,
        NotConnected = 3,
        ReceiveQueueEmpty = 4,
        BaudrateNotSupported = 5,
        ConfigChangeWhileOpen = 6,
        PluginNameChange = 7,
        StringToEnumFailed = 8,
        StringToHostAddressFailed = 9,
        EnumToStringFailed = 10
    };
    // Called with (interface, true, frame) for every frame given to write (before it is
    // sent, whatever the outcome) and (interface, false, frame) for every frame read.
    using SpyHandler = int (*)(const CCanInterface &, bool transmitted, const CCanMessage &);

    CCanInterface();
    ~CCanInterface() override;

    // An independent object of the same kind: same description, spy handler and settings,
    // not opened. The caller owns it.
    virtual CCanInterface *copy() = 0;
    // Restarts the protocol state of an open interface; 0 or a code.
    virtual int reset(ESendIfcErrorNoComConnection sendIfcError) = 0;
    // 0 when open and ready; 1 when already open; other codes from 100.
    virtual int open() = 0;
    virtual int close() = 0;
    // 0 one frame stored; 4 none waiting; 2 not open; other values read errors.
    virtual int read(CCanMessage &message) = 0;
    // 0 handed to the hardware; 2 not open; other values write errors.
    virtual int write(const CCanMessage &message) = 0;
    // 0 and the bus load in per cent; non-zero when no value is available.
    virtual int busload(int &percent) = 0;
    // Codes 0..10 the common texts, the implementation's own codes its texts, else empty.
    virtual QString errorCodeToString(int code) = 0;
    // Text of a code carried by interfaceError; empty for unknown codes.
    virtual QString interfaceErrorToString(int code) = 0;
    virtual bool isOpened() = 0;
    // Configured CAN bit rate in kbit/s.
    virtual unsigned int baudrateSetting() const = 0;
    // False when the rate is not supported or the interface is open.
    virtual bool setBaudrateSetting(unsigned int kbitPerSecond) = 0;
    // Read or write the interface's stored settings and description in the child group of
    // its unique name; a null group means "CanInterfaces". 0 on success.
    virtual int loadSettings(const QString &group) = 0;
    virtual int saveSettings(const QString &group) = 0;
    // The implementation's modal configuration dialog; 6 while open.
    virtual int configDialog(QWidget *parent, Qt::WindowFlags flags) = 0;
    // Equal to the interfaceType() of its plug-in.
    virtual QString type() const = 0;

    // Stores the handler (null removes it); 0.
    virtual int setSpyHandler(SpyHandler handler);
    virtual CCommonInfo &commonInfo();
    // 6 while open (nothing changes); else stores the description: 0. Overrides call this
    // first and apply the new description only when it returned 0.
    virtual int setCommonInfo(const CCommonInfo &info);
    // Translated text of codes 0..10; empty for any other code.
    virtual QString commonErrorCodeToString(int code);

    // Translates the common texts (context "QObject"); until then they are empty.
    static void retranslateCommonErrorStrings();

    static const char *const m_errorCommonRcStrings[11];
    static QString m_errorCommonRcStringsTr[11];

protected:
    SpyHandler spyHandler() const { return m_spyHandler; }
    // Calls the spy handler when one is set.
    void spy(bool transmitted, const CCanMessage &message) const;

    CCommonInfo m_commonInfo;
    SpyHandler m_spyHandler = nullptr;
};

} // namespace quorvel::Carnit

#define CCanInterface_iid "com.quorvel.CCanInterface/1.0"
Q_DECLARE_INTERFACE(quorvel::Carnit::CCanInterface, CCanInterface_iid)
// By its own name: the class has no meta-object of its own, so Qt would file it as QObject*.
Q_DECLARE_METATYPE(quorvel::Carnit::CCanInterface *)
