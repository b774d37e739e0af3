#pragma once

// AServiceFunctionsControl: the service functions the controller dispatches to (the object in
// the service-functions slot). The access-level check is the control's.

#include <QStringList>

namespace P7742::Controller {

class CProjectManager;
class CRemLib;

class AServiceFunctionsControl
{
public:
    virtual ~AServiceFunctionsControl() = default;
    virtual void serviceFunctionRequest(CProjectManager *projects, CRemLib *remLib, const QStringList &ids) = 0;
    virtual void serviceFunctionServicePortRequest(CProjectManager *projects, const QStringList &ids) = 0;
};

} // namespace P7742::Controller
