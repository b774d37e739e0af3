#pragma once

// CRecentProjectsWidget: the home view's "Recent projects" column: one tile per project of
// the controller's recent list, newest on top, each opening its project when clicked. Tiles
// are enabled only offline in monitoring off and Configuration. Paths compare as the file
// system does (CApplication::useCaseSensitiveFileNames).

#include "CHeaderColumnView.h"

class QVBoxLayout;

namespace P7742::GUI::Views::HomeView {

class CRecentProjectsButton;

class CRecentProjectsWidget : public CHeaderColumnView
{
    Q_OBJECT

public:
    explicit CRecentProjectsWidget(QWidget *parent = nullptr);
    ~CRecentProjectsWidget() override;

    // The tiles, newest first.
    const QList<CRecentProjectsButton *> &buttons() const { return m_buttons; }
    // Whether two project paths name the same file under the case rule given.
    static bool samePath(const QString &a, const QString &b, bool caseSensitive);

    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;

signals:
    void recentProjectClicked(const QString &path);

public slots:
    // Adds the project's tile at the top (a tile of the same path moves there).
    void addRecentProject(const QString &path);
    void removeRecentProject(const QString &path);

private slots:
    void onRecentProjectButtonClicked(bool checked);

private:
    void setupUi();
    void retranslateUi();
    void updateButtonsState();
    // The column at least as wide as its widest tile's minimum (its date lines whole).
    void fitTiles();
    // The name itself, else "name (n)" with the first n no tile shows.
    QString displayName(const QString &name) const;

    QWidget *m_contentWidget = nullptr; // in the body
    QVBoxLayout *m_contentLayout = nullptr;
    QList<CRecentProjectsButton *> m_buttons; // children of the content
};

} // namespace P7742::GUI::Views::HomeView
