#pragma once

#include "penvik_global.h"

#include <QFrame>
#include <QPoint>

namespace quorvel::Gui {

// The frame laid over a control in edit mode: it takes the focus and asks for a drag when the
// user pulls it.
class PENVIK_EXPORT CEditModeWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CEditModeWidget(QWidget *parent);

    QPoint dragStartPosition() const { return m_dragStartPosition; }

Q_SIGNALS:
    void dragRequest(QPoint pos, QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPoint m_dragStartPosition;
};

} // namespace quorvel::Gui
