#pragma once

// CCollapsibleDock: a dock of the main window that folds away to its title bar and unfolds by
// a click on the title, and whose size is stored as a share of the main window's size
// (ten-thousandths), so it opens at the same proportion after a resize or a restart. A
// sideways dock folds to a vertical title bar.

#include <QDockWidget>
#include <QPointer>

namespace P7742::GUI {

class CCollapsibleDockHeader;

class CCollapsibleDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit CCollapsibleDock(QWidget *parent = nullptr);
    CCollapsibleDock(const QString &title, bool toggleOrientation, QWidget *parent = nullptr);

    void setToggleOrientation(bool sideways);
    bool toggleOrientation() const { return m_toggleOrientation; }
    // Stores node and prefix and loads the share and visibility stored there (the content
    // widget must be set first).
    void setSettingsKey(const QString &node, const QString &prefix);
    // The share (ten-thousandths of the main window) the dock opens at while the settings hold
    // none; 500 unless set, before setSettingsKey.
    void setDefaultShare(unsigned int share) { m_defaultShare = share; }
    // The dock above or below this one in its dock area: the share this dock opens at never
    // takes the height that dock needs (its minimum), so that both show whole.
    void setSharesColumnWith(QDockWidget *other) { m_columnPartner = other; }
    QString settingsNode() const { return m_settingsNode; }
    QString settingsPrefix() const { return m_settingsPrefix; }
    CCollapsibleDockHeader *header() const { return m_header; }
    bool isContentVisible() const { return m_contentVisible; }
    unsigned int sizeShare() const { return m_sizeShare; }
    int dockWidgetMargin() const;

signals:
    void contentVisibilityChanged(bool visible);

private slots:
    void onHeaderClicked(bool checked);
    // Gives the content its own minimum size back after the 100 ms of the stored share.
    void restoreMinSize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setup(const QString &title);
    void loadQSettings();
    void saveQSettings() const;
    bool readDockWidget();
    void updateDockWidget();
    // The main window's size (this dock's window when there is no main window).
    QSize mainWindowSize() const;
    unsigned int shareOf(const QWidget *content) const;
    // The content height of the stored share, less what the column partner needs.
    int sharedHeight() const;

    QString m_settingsNode;
    QString m_settingsPrefix;
    bool m_toggleOrientation = false;
    CCollapsibleDockHeader *m_header = nullptr; // child of the title bar
    QPointer<QWidget> m_contentWidget;          // kept while a placeholder is shown
    QPointer<QDockWidget> m_columnPartner;
    QSize m_contentMinimumSize{ -1, -1 };
    unsigned int m_sizeShare = 0;
    unsigned int m_defaultShare = 500;
    bool m_contentVisible = false;
};

} // namespace P7742::GUI
