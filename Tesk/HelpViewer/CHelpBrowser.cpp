// Pages of the help collection in a text browser.
#include "CHelpBrowser.h"

#include <QHelpEngineCore>

CHelpBrowser::CHelpBrowser(QHelpEngineCore *engine, QWidget *parent)
    : QTextBrowser(parent)
    , m_engine(engine)
{
    setOpenExternalLinks(false);
}

QVariant CHelpBrowser::loadResource(int type, const QUrl &name)
{
    if (name.scheme() == QLatin1String("qthelp"))
        return m_engine->fileData(name);
    return QTextBrowser::loadResource(type, name);
}
