#pragma once

// Stand-in for the group manager's tree query of the clipboard (Groups issue): the direct or
// all child nodes of a group-tree node, from the open project. The Groups issue replaces it
// with the controller's real manager (AController::groupManager()).

#include <QList>

namespace P7742::Controller {

class AController;

class CGroupManager
{
public:
    explicit CGroupManager(AController *controller);
    QList<quint64> listGroupTreeChildNodes(quint64 id, bool recursive) const;

private:
    AController *m_controller;
};

} // namespace P7742::Controller
