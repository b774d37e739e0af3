#pragma once

// CRecentProjectsButton: one recent-project tile: the project's name, its project date and
// its last-modified date and time, each on a line of its own, elided inside the tile; the
// disabled tile carries the style's veil.

#include "CActionPushButton.h"

#include <QDateTime>

namespace P7742::GUI::Views::HomeView {

class CRecentProjectsButton : public quorvel::Gui::CActionPushButton
{
    Q_OBJECT

public:
    explicit CRecentProjectsButton(QWidget *parent = nullptr);

    QString projectName() const { return m_projectName; }
    void setProjectName(const QString &name) { m_projectName = name; }
    // In local time; invalid when the project has none (its line is left out).
    QDateTime projectDateTime() const { return m_projectDateTime; }
    void setProjectDateTime(const QDateTime &dateTime);
    QDateTime authorDateTime() const { return m_authorDateTime; }
    void setAuthorDateTime(const QDateTime &dateTime);
    // The width the tile needs for its date lines whole (a name as long as the user chose may
    // be elided, the dates are not): its minimum width, at least the tile's usual minimum.
    int datesWidth() const;
    QString path() const { return m_path; }
    // Also the tooltip.
    void setPath(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The date lines as shown, in the system's short format; empty for an invalid one.
    QString dateText() const;
    QString dateTimeText() const;
    void fitDates();

    QString m_path;
    QDateTime m_projectDateTime;
    QDateTime m_authorDateTime;
    QString m_projectName;
};

} // namespace P7742::GUI::Views::HomeView
