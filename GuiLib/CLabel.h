#pragma once
// A label that keeps its full text, shows it shortened to its width and offers the full text as
// tool tip when it had to be shortened.

#include "penvik_global.h"

#include <QLabel>

namespace quorvel::Gui {

class PENVIK_EXPORT CLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit CLabel(const QString &text, QWidget *parent = nullptr,
                    Qt::WindowFlags flags = Qt::WindowFlags());
    CLabel(const QString &text, Qt::TextElideMode mode, QWidget *parent = nullptr,
           Qt::WindowFlags flags = Qt::WindowFlags());

    QString originalText() const { return m_text; }
    QString displayedText() const { return QLabel::text(); }
    // These do not shorten the text again; the next resize does.
    Qt::TextElideMode textElideMode() const { return m_elideMode; }
    void setTextElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }
    bool useTooltip() const { return m_useTooltip; }
    void setUseTooltip(bool use) { m_useTooltip = use; }

public Q_SLOTS:
    // Shows the full text; it is shortened at the next resize (never when the label wraps
    // its words).
    void setText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_text;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    bool m_useTooltip = true;
};

} // namespace quorvel::Gui
