#pragma once


#include <string>

class DanteHostInterfaceFactory;
class IDanteNode;

// Holds the platform's Dante node, when there is one.
class DanteHostInterface
{
public:
    static DanteHostInterface *GetInstance();
    static void FreeInstance();

    // True only when the factory gives a node that initialises.
    virtual bool Initialize(const DanteHostInterfaceFactory &factory, const std::string &name);
    virtual void Terminate();
    virtual ~DanteHostInterface();

    IDanteNode *GetDanteNode() const { return m_pNode; }
    void Run();

private:
    DanteHostInterface() = default;
    DanteHostInterface(const DanteHostInterface &) = delete;
    DanteHostInterface &operator=(const DanteHostInterface &) = delete;

    static DanteHostInterface *m_pDanteSingleton;

    const DanteHostInterfaceFactory *m_pFactory = nullptr;
    IDanteNode *m_pNode = nullptr;
};
