#include "DanteHostInterface.h"

#include "DanteHostInterfaceFactory.h"
#include "DanteNodeHelper.h"
#include "IDanteNode.h"

DanteHostInterface *DanteHostInterface::m_pDanteSingleton = nullptr;

DanteHostInterface *DanteHostInterface::GetInstance()
{
    if (m_pDanteSingleton == nullptr) {
        m_pDanteSingleton = new DanteHostInterface();
    }
    return m_pDanteSingleton;
}

void DanteHostInterface::FreeInstance()
{
    delete m_pDanteSingleton;
    m_pDanteSingleton = nullptr;
}

DanteHostInterface::~DanteHostInterface()
{
    Terminate();
}

bool DanteHostInterface::Initialize(const DanteHostInterfaceFactory &factory,
                                    const std::string &name)
{
    m_pFactory = &factory;
    if (m_pNode == nullptr) {
        m_pNode = factory.CreateDanteNode();
    }
    return m_pNode != nullptr && m_pNode->Initialize(name) && DanteNodeHelper::Initialize();
}

void DanteHostInterface::Terminate()
{
    if (m_pNode != nullptr) {
        m_pNode->Terminate();
        delete m_pNode;
        m_pNode = nullptr;
    }
    m_pFactory = nullptr;
}

void DanteHostInterface::Run()
{
    if (m_pNode != nullptr) {
        m_pNode->Run();
    }
}
