#pragma once
// The tab "OCA Objects": every property object of the OCA device layer, copied under its lock.

#include <QList>
#include <QVariant>
#include <QWidget>

namespace quorvel::RemLib::OcaLib {
struct COcaObjectInfo;
}

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class COcaObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit COcaObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }

    // A copy of the objects of every device of the OCA library's instance, taken under its
    // lock and held only while copying; empty without an instance.
    static QList<quorvel::RemLib::OcaLib::COcaObjectInfo> copyObjects();
    // The cells of one object; globalId is the system-wide id of its device (0 unmapped).
    static QList<QVariant> objectRow(const quorvel::RemLib::OcaLib::COcaObjectInfo &info, quint32 globalId);

private slots:
    void onOcaObjRefreshBtnClicked();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
