// The tab "CAN Objects": the list is copied under the CAN library's mutex, held only while
// copying (its worker thread changes the same objects); the rows are built from the copy.
#include "Gui/Views/DeveloperView/CCanObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "CCanLib.h"
#include "CanLib/CCanRemote.h"
#include "Object/CObjectList.h"
#include "dataTypes/CCanId.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

namespace {

using quorvel::RemLib::CanLib::Object::CObjectInfo;

QList<CObjectInfo> copyCanObjects()
{
    Controller::AController *controller = developerController();
    Controller::CRemLib *remLib = controller ? controller->remLib() : nullptr;
    auto *module = remLib ? qobject_cast<quorvel::RemLib::CanLib::CCanRemote *>(
                                remLib->lookupModuleType(QStringLiteral("CCanRemote")))
                          : nullptr;
    return CCanObjectsTab::copyObjects(module ? module->canLib() : nullptr);
}

} // namespace

CCanObjectsTab::CCanObjectsTab(QWidget *parent)
    : QWidget(parent)
    , m_clock(&QTime::currentTime)
{
    createContent();
}

void CCanObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(
        QStringLiteral("All CAN Objects"),
        { { "complete key (64bit)", 160 }, { "device key", 90 }, { "ifc", 40 }, { "CanId", 50 }, { "channel", 55 },
          { "objectNo", 70 }, { "recordNo", 65 }, { "rxValue", 140 }, { "txValue", 140 }, { "lastError", 65 },
          { "rxCount", 65 }, { "rxNewVal", 65 }, { "rxErr", 60 }, { "timeout", 65 }, { "rxCompl", 65 },
          { "rxSegNo", 65 }, { "timeTx", 95 } },
        this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CCanObjectsTab::onCanObjRefreshBtnClicked);
}

QList<CObjectInfo> CCanObjectsTab::copyObjects(quorvel::RemLib::CanLib::CCanLib *lib)
{
    if (lib == nullptr)
        return {};
    const quorvel::RemLib::CanLib::CCanLib::CLocker lock(lib);
    return lib->objectList().allObjects();
}

QList<QVariant> CCanObjectsTab::objectRow(const CObjectInfo &info, const QTime &now)
{
        const quint64 key = info.m_address;
        const quint32 deviceKey = quint32(key >> 32);
        const quorvel::CoreLib::DataTypes::CCanId canId(quint16(deviceKey & 0x7FF));
        const QString sent = info.m_lastWriteSentMs < 0
            ? QString()
            : now.addMSecs(int(-info.m_lastWriteSentMs)).toString(QStringLiteral("HH:mm:ss:zzz"));
        return { hexText(key, 16), hexText(deviceKey, 8), QString::number((deviceKey >> 16) & 0xFF),
                             canId.toString(), QString::number((key >> 13) & 0x7), hexText(key & 0x1FFF, 4),
                             QString::number((key >> 16) & 0xFFFF), info.m_value, info.m_setValue,
                             info.m_lastError, uint(info.m_rxCount), int(info.m_newValuePending),
                             int(info.m_errorPending), int(info.m_timeout), int(info.m_valid),
                             int(info.m_lastFrameIndex), sent };
}

void CCanObjectsTab::onCanObjRefreshBtnClicked()
{
    m_table->clearRows();
    const QList<CObjectInfo> objects = copyCanObjects();
    const QTime now = m_clock();
    for (const CObjectInfo &info : objects)
        m_table->appendRow(objectRow(info, now));
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
