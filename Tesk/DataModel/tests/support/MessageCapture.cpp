#include "MessageCapture.h"

#include <QStringList>

namespace {
MessageCapture *g_capture = nullptr;
}

MessageCapture::MessageCapture()
{
    g_capture = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(m_previous);
    g_capture = nullptr;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (g_capture)
        g_capture->m_messages.append({type, text});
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

int MessageCapture::count(QtMsgType type, const char *format, const QStringList &texts) const
{
    const QRegularExpression rx = pattern(format, texts);
    int n = 0;
    for (const Message &m : m_messages)
        if (m.type == type && rx.match(m.text).hasMatch())
            ++n;
    return n;
}

QString MessageCapture::allText() const
{
    QStringList lines;
    for (const Message &m : m_messages)
        lines << m.text;
    return lines.join(QLatin1Char('\n'));
}
