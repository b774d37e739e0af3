#include "ScriptedFileDialogs.h"

QString ScriptedFileDialogs::answer(const char *kind, const QString &title, const QString &startPath,
                                    const QString &filters)
{
    m_calls->append(QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(kind), title, startPath, filters));
    return m_answers->isEmpty() ? QString() : m_answers->takeFirst();
}

QString ScriptedFileDialogs::getOpenFileName(QWidget *, const QString &title, const QString &startPath,
                                             const QString &filters)
{
    return answer("open", title, startPath, filters);
}

QString ScriptedFileDialogs::getSaveFileName(QWidget *, const QString &title, const QString &startPath,
                                             const QString &filters)
{
    return answer("save", title, startPath, filters);
}
