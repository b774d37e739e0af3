#include "MessageCapture.h"

#include <QMutex>

namespace {
// Guards the innermost capture and every capture's record: messages come from any thread.
QMutex g_mutex;
MessageCapture *g_innermost = nullptr;
} // namespace

MessageCapture::MessageCapture()
{
    QMutexLocker lock(&g_mutex);
    m_outer = g_innermost;
    g_innermost = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    QMutexLocker lock(&g_mutex);
    qInstallMessageHandler(m_previous);
    g_innermost = m_outer;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&g_mutex);
    if (g_innermost)
        g_innermost->m_messages.append({ type, text });
}

QRegularExpression MessageCapture::pattern(const char *format, const QStringList &texts)
{
    const QString f = QString::fromLatin1(format);
    QString rx = QStringLiteral("^");
    int next = 0;
    for (int i = 0; i < f.size(); ++i) {
        if (f.at(i) == QLatin1Char('%') && i + 1 < f.size()) {
            const QChar kind = f.at(i + 1);
            if (kind == QLatin1Char('s')) {
                const QString text = texts.value(next++);
                rx += text == QLatin1String("*") ? QStringLiteral(".*") : QRegularExpression::escape(text);
                ++i;
                continue;
            }
            if (kind == QLatin1Char('d')) {
                rx += QStringLiteral("-?\\d+");
                ++i;
                continue;
            }
        }
        rx += QRegularExpression::escape(f.at(i));
    }
    return QRegularExpression(rx + QStringLiteral("$"));
}

QList<MessageCapture::Message> MessageCapture::messages() const
{
    QMutexLocker lock(&g_mutex);
    return m_messages;
}

QStringList MessageCapture::texts(QtMsgType type) const
{
    QStringList result;
    for (const Message &m : messages())
        if (m.type == type)
            result.append(m.text);
    return result;
}

QStringList MessageCapture::lines() const
{
    QStringList result;
    for (const Message &m : messages())
        if (m.type != QtDebugMsg)
            result.append(m.text);
    return result;
}

QString MessageCapture::takeLast()
{
    QMutexLocker lock(&g_mutex);
    for (int i = m_messages.size() - 1; i >= 0; --i)
        if (m_messages.at(i).type != QtDebugMsg)
            return m_messages.takeAt(i).text;
    return QString();
}

int MessageCapture::count(QtMsgType type, const char *format, const QStringList &texts) const
{
    const QRegularExpression rx = pattern(format, texts);
    int n = 0;
    for (const Message &m : messages())
        if (m.type == type && rx.match(m.text).hasMatch())
            ++n;
    return n;
}

QString MessageCapture::allText() const
{
    QStringList result;
    for (const Message &m : messages())
        result << m.text;
    return result.join(QLatin1Char('\n'));
}

void MessageCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    m_messages.clear();
}
