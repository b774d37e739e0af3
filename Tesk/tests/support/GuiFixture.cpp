#include "GuiFixture.h"

#include "Controller/CApplication.h"
#include "Controller/CViewManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/projectInfo.h"

using namespace P7742;
using P7742::DataModel::CViewPropertiesRecord;

HelpRecorder::HelpRecorder(Controller::CController *controller, QStringList *log)
    : AControllerManager(controller)
    , m_log(log)
{
}

void HelpRecorder::showHelp(const QString &page)
{
    m_log->append(page);
}

GuiFixture::GuiFixture(Options options)
{
    ControllerFixture::Options base;
    base.recordingManagers = options.recordingManagers;
    base.driver = options.driver;
    base.adjustSetup = [this, adjust = options.adjustSetup](Controller::AController::Setup &setup) {
        setup.managers.factories[Controller::MS_Help] = [this](Controller::CController *c) {
            return std::make_unique<HelpRecorder>(c, &help);
        };
        if (adjust)
            adjust(setup);
    };
    base.makeController = [](Controller::AController::Setup setup, QStringList *log) -> std::unique_ptr<RecordingController> {
        return std::make_unique<ControllerDouble>(std::move(setup), log);
    };
    base.makeGui = [] { return std::make_unique<GUI::CGuiInterface>(); };
    m_base = std::make_unique<ControllerFixture>(base);
    if (CApplication *app = CApplication::instance())
        app->installGuiInterface(m_base->facade.get());
}

GuiFixture::~GuiFixture()
{
    if (CApplication *app = CApplication::instance())
        app->installGuiInterface(nullptr);
    m_base.reset();
}

GUI::CGuiInterface &GuiFixture::gui() const
{
    return static_cast<GUI::CGuiInterface &>(*m_base->facade);
}

ControllerDouble &GuiFixture::controller() const
{
    return static_cast<ControllerDouble &>(*m_base->controller);
}

quint64 GuiFixture::addView(DataModel::ViewType type, const QString &name, int states)
{
    std::unique_ptr<CViewPropertiesRecord> record;
    if (CViewPropertiesRecord::isUserView(type))
        record = std::make_unique<DataModel::CRemoteViewPropertiesRecord>();
    else
        record = std::make_unique<CViewPropertiesRecord>();
    if (CViewPropertiesRecord::isSystemView(type))
        record->setUniqueId(quint64(type)); // system views have their type as id
    record->setViewType(type);
    record->setDisplayName(name);
    record->setStates(states);
    Controller::CViewManager *views = controller().viewManager();
    return views ? views->addView(record.get()) : 0;
}

void GuiFixture::setViewStates(quint64 viewId, int states)
{
    CViewPropertiesRecord record;
    record.setUniqueId(viewId);
    record.setStates(states);
    controller().setRecord(viewId, &record);
}

void GuiFixture::setNaviBarIndex(quint64 viewId, int index)
{
    CViewPropertiesRecord record;
    record.setUniqueId(viewId);
    record.setNaviBarIndex(index);
    controller().setRecord(viewId, &record);
}

void GuiFixture::setHomeViewIndex(quint64 viewId, int index)
{
    CViewPropertiesRecord record;
    record.setUniqueId(viewId);
    record.setHomeViewIndex(index);
    controller().setRecord(viewId, &record);
}

bool GuiFixture::readView(quint64 viewId, quint64 members, CViewPropertiesRecord &record) const
{
    record.setValidMembers(members);
    record.setUniqueId(viewId);
    return controller().getRecord(&record);
}

QList<quint64> GuiFixture::viewsByNaviBarIndex() const
{
    QList<quint64> ids;
    if (Controller::CViewManager *views = controller().viewManager())
        views->listViewIds(ids, CViewPropertiesRecord::VM_NaviBarIndex);
    return ids;
}

void GuiFixture::setOpMode(ApplicationOperationMode mode)
{
    const ApplicationOperationMode old = appOpMode;
    appOpMode = mode;
    controller().onAppOpModeChanged(old, mode);
}

void GuiFixture::setOnlineMode(ApplicationOnlineOperationMode mode)
{
    const ApplicationOnlineOperationMode old = appOnlineMode;
    appOnlineMode = mode;
    controller().onAppOnlineModeChanged(old, mode);
}

void GuiFixture::setProjectPassword(const QString &password)
{
    DataModel::CProjectInfoRecord info;
    info.setPasswordClearText(password); // a clear text makes the password active
    controller().setRecord(info.uniqueId(), &info);
    controller().unlockPassword(QStringLiteral("\x01 not the password"));
}
