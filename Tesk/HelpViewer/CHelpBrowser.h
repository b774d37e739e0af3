#pragma once

// CHelpBrowser: a text browser that reads "qthelp:" pages from the help engine's collection
// and every other URL as a text browser does.

#include <QTextBrowser>

class QHelpEngineCore;

class CHelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    CHelpBrowser(QHelpEngineCore *engine, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QHelpEngineCore *m_engine; // not owned
};
