// Refusal fixture: identifies itself as a CAN interface library, but its root object
// implements another plug-in interface.
#include <QObject>
#include <QtPlugin>

class WrongInterface
{
public:
    virtual ~WrongInterface() = default;
    virtual int answer() const = 0;
};
#define WrongInterface_iid "com.quorvel.SomethingElse/1.0"
Q_DECLARE_INTERFACE(WrongInterface, WrongInterface_iid)

class WrongInterfacePlugin : public QObject, public WrongInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WrongInterface_iid)
    Q_INTERFACES(WrongInterface)
public:
    int answer() const override { return 42; }
};

extern "C" Q_DECL_EXPORT const char *canInterfaceLibIdent()
{
    return "Quorvel CAN Interface Library for nothing";
}

#include "WrongInterfacePlugin.moc"
