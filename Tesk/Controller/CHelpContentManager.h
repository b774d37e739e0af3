#pragma once

// CHelpContentManager: the application's help-content manager in the controller's help slot:
// the viewer program "helpViewer" beside the application, the colour mode of the GUI
// library's style, errors shown through the GUI facade. The GUI facade's help requests call
// showHelp.

#include "Controller/AControllerManager.h"
#include "Controller/AHelpContentManager.h"
#include "AppIdentity.h"

namespace P7742::Controller {

class CHelpContentManager : public AControllerManager, public AHelpContentManager
{
    Q_OBJECT

public:
    // The manual's help namespace.
    static constexpr const char *kHelpNamespace = quorvel::CoreLib::AppIdentity::helpNamespace;

    // The newest instance becomes the one getInstance() answers.
    explicit CHelpContentManager(CController *controller);
    ~CHelpContentManager() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }
    static CHelpContentManager *getInstance() { return m_singleton; }

    // The controller's settings: the collection "<folder above the program's>/docs/
    // tesk_manual_en-EN.qhc", the base URL "qthelp://<namespace>/quorveldocs" and the default
    // page "<base>/qvHelpViewer.htm".
    void applyDefaultSettings();

public slots:
    void showHelp(const QString &page) { AHelpContentManager::showHelp(page); }

protected:
    QString applicationColorMode() const override;
    QString locateHelpViewer() const override;
    void showError(const QString &error) override;

private:
    static CHelpContentManager *m_singleton;
};

} // namespace P7742::Controller
