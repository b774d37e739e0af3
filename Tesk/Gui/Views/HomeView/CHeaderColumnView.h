#pragma once

// CHeaderColumnView: a column of the home view: a title row with optional buttons, a line,
// and a scrolling body that takes the column's content widget. The project and recent
// projects columns are built on it.

#include "ApplicationMode.h"

#include "CStyleWidget.h"

class QVBoxLayout;

namespace P7742::GUI::Views::HomeView {

class CHeaderColumnViewBody;
class CHeaderColumnViewDivider;
class CHeaderColumnViewHeader;

class CHeaderColumnView : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CHeaderColumnView(QWidget *parent = nullptr);
    CHeaderColumnView(const QString &title, QWidget *parent = nullptr);
    ~CHeaderColumnView() override;

    CHeaderColumnViewHeader *header() const { return m_header; }
    CHeaderColumnViewDivider *divider() const { return m_divider; }
    CHeaderColumnViewBody *body() const { return m_body; }

    // Hooks for the columns built on this one.
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                        P7742::ApplicationOnlineOperationMode newMode);
    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);

public slots:
    // Shows the bottom of the body's content.
    void scrollBodyToEnd();

protected:
    void setupMain();
    void setupHeader();
    void setupDivider();
    void setupBody();
    // A content widget in the body with a top-aligned vertical layout inside the style's
    // layout margins; the layout is returned, the widget stored in content.
    QVBoxLayout *createBodyContent(QWidget *&content);

private:
    QVBoxLayout *m_layout = nullptr;
    CHeaderColumnViewBody *m_body = nullptr;       // child
    CHeaderColumnViewDivider *m_divider = nullptr; // child
    CHeaderColumnViewHeader *m_header = nullptr;   // child
};

} // namespace P7742::GUI::Views::HomeView
