#pragma once

// GuiBenchApplication: how every GUI benchmark starts: offscreen, with a private home and
// settings that vanish with it, the application object, the GUI resources and the night
// style. countOption reads a "--name N" count from the command line.

#include "ControllerFixture.h"
#include "SettingsSandbox.h"

#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"
#include "Gui/GuiResources.h"

#include <QCoreApplication>
#include <QStringList>

class GuiBenchApplication
{
public:
    GuiBenchApplication(int &argc, char **argv)
        : m_prepared(prepare())
        , m_app(argc, argv)
    {
        P7742::GUI::initGuiResources();
        quorvel::Gui::CQuorvelStyle::installApplicationStyle(quorvel::Gui::CQuorvelStyle::CM_Night);
    }

    // The positive count after `name`, or `fallback` when the option is missing.
    static int countOption(const char *name, int fallback)
    {
        const QStringList args = QCoreApplication::arguments();
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            return qMax(1, args.at(at + 1).toInt());
        return fallback;
    }

private:
    static bool prepare()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ControllerFixture::usePrivateHome();
        return true;
    }

    bool m_prepared;
    P7742::CApplication m_app;
    SettingsSandbox m_settings;
};
