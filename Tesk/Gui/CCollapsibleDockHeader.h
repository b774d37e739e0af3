#pragma once

// CCollapsibleDockHeader: the title bar of a collapsible dock, a checkable button (checked:
// the content is folded away) that paints a folding arrow and the dock's title, running
// downwards when a sideways dock is folded.

#include <QPushButton>

namespace P7742::GUI {

class CCollapsibleDockHeader : public QPushButton
{
    Q_OBJECT

public:
    explicit CCollapsibleDockHeader(QWidget *parent = nullptr);
    CCollapsibleDockHeader(const QString &text, bool toggleOrientation, QWidget *parent = nullptr);

    QSize sizeHint() const override { return m_sizeHint; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    void setToggleOrientation(bool sideways) { m_toggleOrientation = sideways; }
    bool toggleOrientation() const { return m_toggleOrientation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setup();

    bool m_toggleOrientation = false;
    QSize m_sizeHint{ -1, -1 };
};

} // namespace P7742::GUI
