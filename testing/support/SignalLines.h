#pragma once

// SignalLines: signals recorded as text lines, in the order they come.

#include <QObject>
#include <QStringList>

#include <utility>

// A test's record of signals: each recorded signal adds the line its format makes of the
// arguments. The recorder is the context of its connections, so they end with it, and lines
// are added in its thread: at once for a signal emitted there, through its event loop for one
// emitted elsewhere. When the test function has failed, the destructor prints the lines.
class SignalLines : public QObject
{
public:
    SignalLines() = default;
    ~SignalLines() override;

    // Records signal of sender: format takes all of the signal's arguments (by value or
    // reference) and answers the line.
    template<typename Sender, typename Signal, typename Format>
    void record(const Sender *sender, Signal signal, Format format)
    {
        connect(sender, signal, this, [this, format](auto &&...args) {
            lines << format(std::forward<decltype(args)>(args)...);
        });
    }

    // Records signal of sender as the same line each time.
    template<typename Sender, typename Signal>
    void recordLine(const Sender *sender, Signal signal, const QString &line)
    {
        connect(sender, signal, this, [this, line] { lines << line; });
    }

    // The lines since the last take; forgets them.
    QStringList take();
    // The lines that start with prefix, in order.
    QStringList starting(const QString &prefix) const;

    QStringList lines;
};
