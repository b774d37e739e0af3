#pragma once

// CBurstRemovals: the row removals of one record table. A record going while the controller's
// progress runs (a project's close) leaves the table with the others of that burst when the
// progress is over, each run of contiguous rows in one removal, so that the view walks its
// rows once per run rather than once per record; so do those going while the owner holds them
// (an edit copy's list of changes at once), when the owner lets them go; otherwise its row goes
// at once.

#include "Gui/Views/CBurstTask.h"

#include <functional>

class QObject;
class QString;

namespace P7742::GUI {
class ARecordModel;
}

namespace P7742::GUI::Views {

class CBurstRemovals
{
public:
    // model: the table's model now (may be null); asked at each removal and when the burst goes.
    CBurstRemovals(QObject *owner, std::function<ARecordModel *()> model);

    // Removes the first row of id now, or all its rows with the burst; false when no row has it.
    bool remove(const QString &id);
    // The same for a row of id the caller has just found (row >= 0).
    bool remove(const QString &id, int row);

    // While held() answers true the rows wait, as under the progress, until release().
    void holdWhile(std::function<bool()> held) { m_held = std::move(held); }
    // The rows that wait go now, each run in one removal (after the progress while it runs).
    void release();

private:
    std::function<ARecordModel *()> m_model;
    std::function<bool()> m_held;
    CBurstTask m_apply;
};

} // namespace P7742::GUI::Views
