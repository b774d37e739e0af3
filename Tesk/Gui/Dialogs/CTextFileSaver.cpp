#include "Gui/Dialogs/CTextFileSaver.h"

#include "CAppSettings.h"
#include "Controller/CApplication.h"
#include "Gui/Dialogs/DialogSupport.h"
#include "Gui/mainWindow/AFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace P7742::GUI::Dialogs {

CTextFileSaver::CTextFileSaver(const QString &group, const QString &key, const QString &fileName, const Texts &texts)
    : m_group(group)
    , m_key(key)
    , m_fileName(fileName)
    , m_texts(texts)
{
}

AFileDialogs *CTextFileSaver::fileDialogs() const
{
    if (m_fileDialogs != nullptr)
        return m_fileDialogs;
    static CFileDialogs platform;
    return &platform;
}

QString CTextFileSaver::proposedPath() const
{
    Controller::CAppSettings settings;
    settings.beginGroup(m_group);
    const QString folder = settings.value(m_key, QDir::homePath()).toString();
    return folder + QLatin1Char('/') + m_fileName;
}

bool CTextFileSaver::save(QWidget *parent, const QString &text, const QString &proposed) const
{
    QString name = fileDialogs()->getSaveFileName(parent, QObject::tr("Save as"),
                                                  proposed.isEmpty() ? proposedPath() : proposed,
                                                  QObject::tr("Text files (*.txt)"));
    if (name.isEmpty())
        return false;
    CApplication::forceFileNameExtension(name, QStringLiteral(".txt"), Qt::CaseSensitive);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        DialogSupport::showError(m_texts.cannotOpen.arg(name));
        return false;
    }
    const QByteArray bytes = text.toLatin1();
    if (file.write(bytes) != bytes.size() || !file.flush())
        DialogSupport::showError(m_texts.cannotWrite.arg(name));
    file.close();
    const QString folder = QFileInfo(file).absolutePath();
    if (!folder.isEmpty()) {
        Controller::CAppSettings settings;
        settings.beginGroup(m_group);
        settings.setValue(m_key, folder);
    }
    return true;
}

} // namespace P7742::GUI::Dialogs
