#pragma once

#include "penvik_global.h"

#include <QLabel>
#include <QPoint>
#include <QPointer>

namespace quorvel::Gui {

// A small status image laid over the top corner of a control's widget; it follows the widget's
// moves, resizes and re-parenting.
class PENVIK_EXPORT CSignalWindow : public QLabel
{
    Q_OBJECT
public:
    CSignalWindow(QWidget *target, const QString &imagePath);
    ~CSignalWindow() override;

    bool loadImage(const QString &path);
    void positionSignal();
    void pickSignal();
    QPoint offset() const { return m_offset; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    QPoint m_offset;
};

} // namespace quorvel::Gui
