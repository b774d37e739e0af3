// The application object: identity, command line, the objects it holds and file folders.
#include "Controller/CApplication.h"

#include "AppIdentity.h"
#include "ApplicationMode.h"
#include "CApplicationContext.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CProjectManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "macHelpers/MacHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>

#include <clocale>
#include <iterator>

namespace P7742 {

namespace {

struct OptionName
{
    const char *text;
    CApplication::Option option;
};
constexpr OptionName kOptions[] = {
    { "-NoLock", CApplication::O_NoLock },
    { "-NoJoin", CApplication::O_NoJoin },
    { "-MultiInstance", CApplication::O_MultiInstance },
    { "-LogArrayVerification", CApplication::O_LogArrayVerification },
    { "-NoDesktopSettingsAware", CApplication::O_NoDesktopSettingsAware },
    { "-NoNagScreens", CApplication::O_NoNagScreens },
};

// Remembered dialog folders by kind, for this run.
QHash<QString, QString> &defaultDirectories()
{
    static QHash<QString, QString> folders;
    return folders;
}

// A file name made of text: characters that no file name may hold become "_".
QString validFileName(const QString &text)
{
    QString name = text.trimmed();
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

CApplication::CommandLine CApplication::parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-'))) {
            const auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                         [&](const OptionName &o) { return argument == QLatin1String(o.text); });
            if (it == std::end(kOptions))
                line.warnings.append(QStringLiteral("Unknown option \"%1\" ignored").arg(argument));
            else
                line.flags |= it->option;
        } else if (line.file.isEmpty()) {
            line.file = argument;
        } else {
            line.warnings.append(QStringLiteral("Further file \"%1\" ignored").arg(argument));
        }
    }
    return line;
}

bool CApplication::desktopSettingsAwareDisabledBySettings()
{
    using namespace quorvel::CoreLib;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QLatin1String(AppIdentity::organizationName), QLatin1String(AppIdentity::applicationName));
    return settings.value(QStringLiteral("DisableDesktopSettingsAware"), 0).toInt() != 0;
}

CApplication::CApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    using namespace quorvel::CoreLib;
    setApplicationName(QLatin1String(AppIdentity::applicationName));
    setApplicationVersion(QLatin1String(AppIdentity::applicationVersion));
    setOrganizationName(QLatin1String(AppIdentity::organizationName));
    setOrganizationDomain(QLatin1String(AppIdentity::organizationDomain));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    std::setlocale(LC_NUMERIC, "C");

    QStringList args = arguments();
    if (!args.isEmpty())
        args.removeFirst();
    m_commandLine = parseCommandLine(args);
    for (const QString &warning : qAsConst(m_commandLine.warnings))
        qWarning("%s", qPrintable(warning));
}

CApplication::~CApplication() = default;

CApplication *CApplication::instance()
{
    return qobject_cast<CApplication *>(QCoreApplication::instance());
}

void CApplication::OpenCommandLineProject()
{
    const QString &file = m_commandLine.file;
    const bool settingsFile = QFileInfo(file).suffix().compare(QLatin1String("varo"), Qt::CaseInsensitive) == 0;
    const bool opens = !file.isEmpty() && m_mainWindow;
    // Without a project file to open, the program starts with the empty project File > New
    // makes; a device-settings file then opens into it.
    if (!opens || settingsFile)
        startEmptyProject();
    if (opens) {
        const char *method = settingsFile ? "FileAmpPropertiesOpenCommandLine" : "FileOpenCommandLine";
        if (!QMetaObject::invokeMethod(static_cast<QObject *>(m_mainWindow.data()), method, Qt::DirectConnection,
                                       Q_ARG(QString, file)))
            qWarning("CApplication::OpenCommandLineProject: the main window cannot open %s", qPrintable(file));
        processEvents();
        processEvents();
        // A file the reader could not take at all (an unknown format, a refused call) left
        // the project without views: the empty project then too.
        startEmptyProject();
    }
}

void CApplication::startEmptyProject()
{
    if (Controller::AController *c = controller()) {
        if (Controller::CProjectManager *projects = c->projectManager())
            projects->newStartProject();
    }
}

QString CApplication::dataLocationPath()
{
    return Controller::CApplicationContext::dataLocationPath();
}

namespace {
Controller::AController *s_controller = nullptr;
}

Controller::AController *CApplication::controller()
{
    return s_controller;
}

void CApplication::setController(Controller::AController *controller)
{
    s_controller = controller;
    Controller::CApplicationContext::setController(controller);
}

bool CApplication::useCaseSensitiveFileNames()
{
    return checkVolumeCaseSensitiveForAppExecutableURL();
}

QString CApplication::GetDefaultDirectory(const QString &kind)
{
    // The first of these that is a folder on disk: the kind's remembered folder, the current
    // project's, the most recent project's, the documents folder, the home folder. A folder
    // that is gone is passed over, so that a dialog never falls back to the working folder.
    QStringList candidates { defaultDirectories().value(kind) };
    QString projectName;
    if (Controller::AController *c = controller()) {
        if (Controller::CProjectManager *projects = c->projectManager()) {
            for (const QString &file : QStringList { projects->currentFileName() } + projects->mruProjects().mid(0, 1))
                if (!file.isEmpty())
                    candidates << QFileInfo(file).absolutePath();
        }
        DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_ProjectName);
        if (c->getRecord(&info))
            projectName = validFileName(info.projectName());
    }
    candidates << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString folder = QDir::homePath();
    for (const QString &candidate : qAsConst(candidates)) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
            folder = candidate;
            break;
        }
    }
    if (kind.isEmpty())
        return folder;
    if (projectName.isEmpty())
        projectName = QStringLiteral("Untitled");
    return folder + QStringLiteral("/%1.%2").arg(projectName, kind);
}

void CApplication::SetDefaultDirectory(const QString &kind, const QString &path)
{
    if (path.isEmpty())
        defaultDirectories().remove(kind);
    else
        defaultDirectories().insert(kind, QFileInfo(path).absolutePath());
}

void CApplication::ClearDefaultDirectories()
{
    defaultDirectories().clear();
}

// An ending equal to the extension under cs stays; with case-sensitive comparison, an ending
// that equals it only when letter case is ignored is replaced by the extension as passed;
// any other name gets the extension appended.
void CApplication::forceFileNameExtension(QString &name, const QString &extension, Qt::CaseSensitivity cs)
{
    if (name.endsWith(extension, cs))
        return;
    if (cs == Qt::CaseSensitive && name.endsWith(extension, Qt::CaseInsensitive)) {
        name.replace(name.size() - extension.size(), extension.size(), extension);
        return;
    }
    name.append(extension);
}

QString CApplication::openRefusal(const QString &file, bool settingsFile) const
{
    if (QWidget *dialog = activeModalWidget()) {
        const QString title = dialog->windowTitle();
        return title.isEmpty()
                   ? tr("%1 cannot be opened while a dialog is open.\nClose the dialog, then open the file again.").arg(file)
                   : tr("%1 cannot be opened while the dialog \"%2\" is open.\nClose the dialog, then open the file again.")
                         .arg(file, title);
    }
    if (settingsFile)
        return QString();
    // File > Open is off in these modes as well.
    if (appOnlineMode == AOOM_Online)
        return tr("The project %1 cannot be opened while %2 is online.\nGo offline, then open the project again.")
            .arg(file, applicationName());
    if (appOpMode == AOM_Rehearse || appOpMode == AOM_Show || appOpMode == AOM_ShowNLock)
        return tr("The project %1 cannot be opened in the mode %2.\nChange to the mode %3, then open the project again.")
            .arg(file, P7742Text::operationModeName(appOpMode), P7742Text::configuration());
    return QString();
}

void CApplication::openFileFromSystem(const QString &file)
{
    if (!m_mainWindow) {
        qWarning("CApplication: no main window to open %s", qPrintable(file));
        return;
    }
    const bool settingsFile = QFileInfo(file).suffix().compare(QLatin1String("varo"), Qt::CaseInsensitive) == 0;
    const QString refusal = openRefusal(file, settingsFile);
    if (!refusal.isEmpty()) {
        qInfo("CApplication: %s not opened: %s", qPrintable(file), qPrintable(refusal.section(QLatin1Char('\n'), 0, 0)));
        GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
        if (m_gui)
            // A file name is never read as markup.
            emit m_gui->displayMessage(Qt::convertFromPlainText(refusal, Qt::WhiteSpaceNormal), tr("Load Tesk file"),
                                       buttons, Controller::AGuiInterface::MT_Information);
        return;
    }
    if (!settingsFile) {
        // A project with a file of its own is only replaced when the user agrees.
        Controller::AController *c = controller();
        const QString current = c && c->projectManager() ? c->projectManager()->currentFileName() : QString();
        if (!current.isEmpty()) {
            GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok | GUI::CMessageBoxButtons::Cancel;
            if (m_gui)
                // A file name is never read as markup.
                emit m_gui->displayMessage(
                    Qt::convertFromPlainText(tr("Do you want to load the project %1?").arg(file), Qt::WhiteSpaceNormal),
                                           tr("Load Tesk file"),
                                           buttons, Controller::AGuiInterface::MT_Question);
            if (!m_gui || buttons != GUI::CMessageBoxButtons::Ok)
                return;
        }
    }
    const char *method = settingsFile ? "fileAmpPropertiesOpen" : "fileOpen";
    if (!QMetaObject::invokeMethod(static_cast<QObject *>(m_mainWindow.data()), method, Qt::DirectConnection,
                                   Q_ARG(QString, file)))
        qWarning("CApplication: the main window cannot open %s", qPrintable(file));
}

bool CApplication::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        // Quitting closes the main window first (it asks to save unsaved work); it may
        // refuse, and the application goes on.
        if (m_mainWindow && !m_mainWindow->close()) {
            event->ignore();
            return true;
        }
        event->accept();
        quit();
        return true;
    case QEvent::FileOpen:
        openFileFromSystem(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    default:
        return QApplication::event(event);
    }
}

} // namespace P7742
