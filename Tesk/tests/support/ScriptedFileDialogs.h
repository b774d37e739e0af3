#pragma once

// ScriptedFileDialogs: the main window's file dialogs answered from a script. Each call is
// recorded as "open|<title>|<start path>|<filters>" (or "save|..."), and answered with the
// next scripted text (empty: cancelled).

#include "Gui/mainWindow/AFileDialogs.h"

#include <QStringList>

class ScriptedFileDialogs : public P7742::GUI::AFileDialogs
{
public:
    // Both lists stay the test's; they outlive the window.
    ScriptedFileDialogs(QStringList *calls, QStringList *answers) : m_calls(calls), m_answers(answers) {}

    QString getOpenFileName(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filters) override;
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filters) override;

private:
    QString answer(const char *kind, const QString &title, const QString &startPath, const QString &filters);

    QStringList *m_calls;
    QStringList *m_answers;
};
