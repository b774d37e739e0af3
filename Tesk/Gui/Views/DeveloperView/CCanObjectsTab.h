#pragma once
// The tab "CAN Objects": every object of the CAN device layer's list with its key taken apart,
// its values, counters, status bits and last transmit time.

#include <QTime>
#include <QWidget>

#include <QList>
#include <QVariant>

#include <functional>

namespace quorvel::RemLib::CanLib {
class CCanLib;
namespace Object {
struct CObjectInfo;
}
}

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CCanObjectsTab : public QWidget
{
    Q_OBJECT

public:
    // The time of day the transmit ages count back from.
    using Clock = std::function<QTime()>;

    explicit CCanObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    // Replaces the clock (QTime::currentTime by default).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // A copy of the library's object list, taken under its mutex and held only while copying.
    static QList<quorvel::RemLib::CanLib::Object::CObjectInfo> copyObjects(quorvel::RemLib::CanLib::CCanLib *lib);
    // The cells of one object, the transmit time counted back from now.
    static QList<QVariant> objectRow(const quorvel::RemLib::CanLib::Object::CObjectInfo &info, const QTime &now);

private slots:
    void onCanObjRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
    Clock m_clock;
};

} // namespace P7742::GUI::Views::DeveloperView
