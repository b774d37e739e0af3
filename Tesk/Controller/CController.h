#pragma once

// CController: the application's controller, AController with its own meta-object.

#include "Controller/AController.h"

namespace P7742::Controller {

class CController : public AController
{
    Q_OBJECT

public:
    // Throws the remote library's CException* when it cannot be built.
    explicit CController(Setup setup = Setup::standard());
    ~CController() override;
};

} // namespace P7742::Controller
