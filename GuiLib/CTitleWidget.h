#pragma once
// A frame with a painted title row (the window title) above a contents layout or widget; title
// and contents may take their colours from the style's colour palette.

#include "penvik_global.h"

#include <QFrame>

class QVBoxLayout;

namespace quorvel::Gui {

class PENVIK_EXPORT CTitleWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CTitleWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit CTitleWidget(const QString &title, QWidget *parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());

    static constexpr int m_defaultTitleHeight = 19;

    int titleHeight() const { return m_titleHeight; }
    // Negative heights are ignored.
    void setTitleHeight(int height, bool update = true);
    Qt::Alignment titleAlignment() const { return m_titleAlignment; }
    void setTitleAlignment(Qt::Alignment alignment);
    // Only palette indices 0 to 22 are accepted; -1 cannot be set back.
    int titleColorIndex() const { return m_titleColorIndex; }
    void setTitleColorIndex(int index, bool update = true);
    int contentsColorIndex() const { return m_contentsColorIndex; }
    void setContentsColorIndex(int index, bool update = true);

    QLayout *contentsLayout() const { return m_contentsLayout; }
    QWidget *contentsWidget() const { return m_contentsWidget; }
    // Both replace (and delete) the current contents layout and contents widget.
    void setContentsLayout(QLayout *layout);
    void setContentsWidget(QWidget *widget);
    void clearLayout();

    // Panel takes the Window background role, every other shape Mid.
    void setFrameShape(QFrame::Shape shape);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void commonInit();
    static bool validColorIndex(int index);

    int m_titleHeight = m_defaultTitleHeight;
    Qt::Alignment m_titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_titleColorIndex = -1;
    int m_contentsColorIndex = -1;
    QVBoxLayout *m_layout = nullptr; // owned by the frame
    QLayout *m_contentsLayout = nullptr;
    QWidget *m_contentsWidget = nullptr;
};

} // namespace quorvel::Gui
