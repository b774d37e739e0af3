#pragma once

// CProjectInfoWidget: the project's author and name at the right of the main tool bar, each
// behind a small symbol and elided to at most 150 pixels, and a lock symbol that shows whether
// the project password is set and entered.

#include "CStyleWidget.h"

class QGridLayout;
class QLabel;

namespace P7742::GUI {

class CGuiInterface;

class CProjectInfoWidget : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    static constexpr int m_maxTextWidth = 150;

    // gui is not owned; the names are read through its controller.
    explicit CProjectInfoWidget(CGuiInterface *gui, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setProjectNameLabel(int width);
    void setProjectAuthorLabel(int width);
    QLabel *projectNameLabel() const { return m_projectName; }
    QLabel *authorNameLabel() const { return m_authorName; }
    QLabel *lockedSymbol() const { return m_locked; }
    QLabel *unlockedSymbol() const { return m_unlocked; }
    // The room the whole names need, each at most m_maxTextWidth wide: the size does not
    // follow the elided texts, which follow the size.
    QSize sizeHint() const override;
    // The size hint the widget would have with this text room (bounded as setTextRoom bounds
    // it), so that the tool bar can weigh a room before it sets it.
    QSize sizeHintForTextRoom(int room) const;
    // The widest the names may become where the tool bar is short of room (at most
    // m_maxTextWidth, at least kNarrowestText); they are elided to it, the tool tips whole.
    void setTextRoom(int room);
    int textRoom() const { return m_textRoom; }
    static constexpr int kNarrowestText = 40;

public slots:
    void onProjectInfoChanged(qulonglong changes);
    void onProjectPasswordStateChanged(bool pwEnabled, bool unlocked);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The member's text elided to width into the label, the full text as tool tip when cut.
    void setElidedLabel(QLabel *label, quint64 member, int width);

    CGuiInterface *m_gui;
    QString m_fullName;
    QString m_fullAuthor;
    int m_textRoom = m_maxTextWidth;
    QGridLayout *m_layout = nullptr; // children from here on
    QLabel *m_locked = nullptr;
    QLabel *m_unlocked = nullptr;
    QLabel *m_projectName = nullptr;
    QLabel *m_authorName = nullptr;
    QLabel *m_authorSymbol = nullptr;
    QLabel *m_projectSymbol = nullptr;
};

} // namespace P7742::GUI
