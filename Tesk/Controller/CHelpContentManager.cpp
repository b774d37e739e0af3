// The application's help-content manager: settings, viewer program, colour mode and errors.
#include "Controller/CHelpContentManager.h"

#include "CQuorvelStyle.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"

#include <QApplication>
#include <QDir>

namespace P7742::Controller {

CHelpContentManager *CHelpContentManager::m_singleton = nullptr;

CHelpContentManager::CHelpContentManager(CController *controller)
    : AControllerManager(controller)
{
    m_singleton = this;
    applyDefaultSettings();
}

CHelpContentManager::~CHelpContentManager()
{
    if (m_singleton == this)
        m_singleton = nullptr;
}

void CHelpContentManager::applyDefaultSettings()
{
    QDir above(QCoreApplication::applicationDirPath());
    above.cdUp();
    setFilePath(QStringLiteral("%1/docs/tesk_manual_en-EN.qhc").arg(above.absolutePath()));
    const QString base = QStringLiteral("qthelp://%1/quorveldocs").arg(QLatin1String(kHelpNamespace));
    setHelpContentBaseURL(base);
    setDefaultPage(base + QStringLiteral("/qvHelpViewer.htm"));
}

QString CHelpContentManager::applicationColorMode() const
{
    const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app == nullptr || qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()) == nullptr)
        return QString();
    return QStringLiteral("-colorMode:%1")
        .arg(quorvel::Gui::CQuorvelStyle::colorMode() == quorvel::Gui::CQuorvelStyle::CM_Day ? QStringLiteral("day")
                                                                                              : QStringLiteral("night"));
}

QString CHelpContentManager::locateHelpViewer() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helpViewer");
}

void CHelpContentManager::showError(const QString &error)
{
    AGuiInterface *gui = controller()->gui();
    if (gui == nullptr)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
    emit gui->displayMessage(tr("Error starting Help viewer.\n") + error, tr("Help viewer"), buttons,
                             AGuiInterface::MT_Warning);
}

} // namespace P7742::Controller
