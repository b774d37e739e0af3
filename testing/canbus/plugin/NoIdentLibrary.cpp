// Refusal fixture: a shared library without canInterfaceLibIdent.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int canInterfaceSomethingElse()
{
    return 7;
}
