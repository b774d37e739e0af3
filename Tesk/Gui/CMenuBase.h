#pragma once

// CMenuBase: a base for frameless popup panels that belong to a checkable action: a
// translucent window-coloured box with a thin outline; its action is unchecked when it hides,
// and it can fade itself out. What the activation block blocks is up to a derived panel; the
// base clears it 150 ms after each hide.

#include <QPointer>
#include <QWidget>

class QAction;

namespace P7742::GUI {

class CMenuBase : public QWidget
{
    Q_OBJECT

public:
    // action may be null; it is not owned.
    explicit CMenuBase(QAction *action, QWidget *parent = nullptr);

    bool activationBlock() const { return m_activationBlock; }

public slots:
    void show();
    // Fades the panel out over 300 ms, then hides it.
    void animatedClose();

protected:
    void setActivationBlock(bool on) { m_activationBlock = on; }
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void freeActivationBlock();

private:
    QPointer<QAction> m_action;
    bool m_activationBlock = false;
};

} // namespace P7742::GUI
