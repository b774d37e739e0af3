#pragma once

#include "CCanInterface.h"

#include <QList>

#include <deque>
#include <memory>

namespace quorvel::Carnit::Test {

// What a fake interface and all its copies share: the results to give and what happened.
struct FakeState
{
    int openResult = 0;
    int writeResult = 0;
    int readResult = 0;
    int resetResult = 0;
    int busloadResult = 0;
    int busloadPercent = 0;
    bool throwOnCopy = false;
    int opens = 0;
    int closes = 0;
    int resets = 0;
    std::deque<CCanMessage> rx;
    QList<CCanMessage> written;
};

// An interface in the test program itself, for the wrapper and list tests.
class FakeCanInterface : public CCanInterface
{
    Q_OBJECT
    Q_INTERFACES(quorvel::Carnit::CCanInterface)
public:
    explicit FakeCanInterface(const QString &uniqueName,
                              std::shared_ptr<FakeState> state = std::make_shared<FakeState>());

    std::shared_ptr<FakeState> state() const { return m_state; }
    void raise(int code) { emit interfaceError(code); }
    void announceFrames() { emit framesReceived(); }

    CCanInterface *copy() override;
    int reset(ESendIfcErrorNoComConnection) override;
    int open() override;
    int close() override;
    int read(CCanMessage &message) override;
    int write(const CCanMessage &message) override;
    int busload(int &percent) override;
    QString errorCodeToString(int code) override;
    QString interfaceErrorToString(int code) override;
    bool isOpened() override { return m_open; }
    unsigned int baudrateSetting() const override { return 100; }
    bool setBaudrateSetting(unsigned int rate) override { return rate == 100 && !m_open; }
    int loadSettings(const QString &) override { return 0; }
    int saveSettings(const QString &) override { return 0; }
    int configDialog(QWidget *, Qt::WindowFlags) override { return m_open ? 6 : 0; }
    QString type() const override { return QStringLiteral("Fake"); }

signals:
    void interfaceError(int error);
    void framesReceived();

private:
    std::shared_ptr<FakeState> m_state;
    bool m_open = false;
};

} // namespace quorvel::Carnit::Test
