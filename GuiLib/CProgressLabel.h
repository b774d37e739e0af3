#pragma once
// A progress bar that writes a label text over the bar in place of its percentage.

#include "penvik_global.h"

#include <QProgressBar>

namespace quorvel::Gui {

class PENVIK_EXPORT CProgressLabel : public QProgressBar
{
    Q_OBJECT
    // A write requests no repaint.
    Q_PROPERTY(QString labelText READ text MEMBER m_labelText)
public:
    explicit CProgressLabel(QWidget *parent = nullptr);
    explicit CProgressLabel(const QString &labelText, QWidget *parent = nullptr);

    QString text() const override { return m_labelText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_labelText;
};

} // namespace quorvel::Gui
