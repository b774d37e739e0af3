#pragma once

// AHelpContentManager: shows the manual in a separate help-viewer program. The first request
// starts the viewer with the help collection (and a colour mode when there is one); every
// request then writes one "setSource <url>" line to the viewer's standard input. Main thread
// only; starting the viewer blocks for up to 4000 ms.

#include <QString>

#include <memory>

class QProcess;

namespace P7742::Controller {

class AHelpContentManager
{
public:
    AHelpContentManager();
    // Terminates a running viewer (without waiting).
    virtual ~AHelpContentManager();
    AHelpContentManager(const AHelpContentManager &) = delete;
    AHelpContentManager &operator=(const AHelpContentManager &) = delete;

    void setFilePath(const QString &path) { m_filePath = path; }
    QString filePath() const { return m_filePath; }
    void setHelpContentBaseURL(const QString &url) { m_baseUrl = url; }
    QString helpContentBaseURL() const { return m_baseUrl; }
    void setDefaultPage(const QString &url) { m_defaultPage = url; }
    QString defaultPage() const { return m_defaultPage; }

    // Shows a page: empty for the default page, "/<page>" under the base URL, anything else
    // as a full URL. Starts the viewer when none runs; nothing is shown when it cannot start.
    void showHelp(const QString &page);
    // Starts a new viewer (an earlier process object goes); false when the program or the
    // collection path is empty or the program does not start.
    bool openHelpViewer();
    // The viewer process; null before the first start.
    const QProcess *process() const { return m_process.get(); }

protected:
    // "-colorMode:day" or "-colorMode:night"; empty for none.
    virtual QString applicationColorMode() const;
    virtual QString locateHelpViewer() const = 0;
    virtual void showError(const QString &error);

private:
    QString m_filePath;
    QString m_defaultPage;
    QString m_baseUrl;
    std::unique_ptr<QProcess> m_process;
};

} // namespace P7742::Controller
