// The tab "Driver": filled once when built, then on "Refresh".
#include "Gui/Views/DeveloperView/CDriverTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"
#include "driverCache/CDriverCacheGuidItemList.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

CDriverTab::CDriverTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CDriverTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("Device Model, latest GUID and channel count"),
                                   { { "Model", 0 }, { "latest GUID", 0 }, { "channel count", 0 }, { "Access level", 0 } },
                                   this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CDriverTab::onDriverRefreshBtnClicked);
    onDriverRefreshBtnClicked();
}

void CDriverTab::onDriverRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    const Controller::CRemLib *remLib = controller ? controller->remLib() : nullptr;
    const auto *driver = remLib ? remLib->remoteDriver() : nullptr;
    const auto *cache = driver ? driver->driverCache() : nullptr;
    if (cache && cache->guidItems()) {
        const QStringList models = cache->guidItems()->deviceTypes();
        for (const QString &model : models) {
            const quorvel::CoreLib::DataTypes::CDeviceGuid guid = driver->latestGuidOnDeviceType(model);
            m_table->appendRow({ model, hexText(guid.value(), 8).toUpper(), remLib->deviceChannelCount(guid),
                                 int(driver->deviceGuidAccessLevel(guid)) });
        }
    }
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
