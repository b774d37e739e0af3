// The members that OcaBlock constructs and deletes at a controller's request.
#include "OcaBlock.h"

#include "OcaBlockFactory.h"
#include "OcfLog.h"

OcaBlock::IConstructMemberDelegate *OcaBlock::m_constructMemberDelegate = nullptr;

bool OcaBlock::RegisterConstructMemberHandler(IConstructMemberDelegate &constructMemberDelegate)
{
    return RegisterDelegate(m_constructMemberDelegate, constructMemberDelegate);
}

bool OcaBlock::UnregisterConstructMemberHandler(
    IConstructMemberDelegate const &constructMemberDelegate)
{
    return UnregisterDelegate(m_constructMemberDelegate, constructMemberDelegate);
}

OcaStatus OcaBlock::ConstructMember(OcaClassID const &classID, unsigned int byteCount,
                                    unsigned char const *parameters, IOcaReader const &reader,
                                    unsigned int &objectNumber)
{
    objectNumber = 0;
    IConstructMemberDelegate *constructDelegate = ReadDelegate(m_constructMemberDelegate);
    if (constructDelegate == nullptr) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    if (classID == OcaClassIDOf<CLASS_ID>()) {
        OCA_LOG_WARNING("%s", "Attempt to construct a block instance");
        return OCASTATUS_INVALID_REQUEST;
    }
    unsigned int const number = GetNewObjectNumber();
    if (number == 0) {
        OCA_LOG_ERROR("%s", "No object number available for new object");
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaRoot *created = nullptr;
    OcaStatus const status = constructDelegate->ConstructObject(*this, classID, number, byteCount,
                                                                parameters, reader, created);
    std::unique_ptr<OcaRoot> object(created);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (object == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaStatus const added = AdoptConstructedMember(std::move(object));
    if (added == OCASTATUS_OK) {
        objectNumber = number;
    }
    return added;
}

OcaStatus OcaBlock::ConstructMemberUsingFactory(unsigned int factoryObjectNumber,
                                                unsigned int &objectNumber)
{
    objectNumber = 0;
    OcaRoot *found = GetRootBlock()->GetObject(factoryObjectNumber);
    if (found == nullptr) {
        OCA_LOG_WARNING("There is no object found with ONo %u", factoryObjectNumber);
        return OCASTATUS_INVALID_REQUEST;
    }
    auto *factory = dynamic_cast<OcaBlockFactory *>(found);
    if (factory == nullptr) {
        OCA_LOG_WARNING("Object with ONo %u is not a block factory", factoryObjectNumber);
        return OCASTATUS_INVALID_REQUEST;
    }
    unsigned int const number = GetNewObjectNumber();
    if (number == 0) {
        OCA_LOG_ERROR("%s", "No object number available for new object");
        return OCASTATUS_DEVICE_ERROR;
    }
    std::unique_ptr<OcaBlock> block;
    OcaStatus const status = factory->CreateBlockInstance(*this, number, block);
    if (status != OCASTATUS_OK) {
        return status;
    }
    OcaStatus const added = AdoptConstructedMember(std::move(block));
    if (added == OCASTATUS_OK) {
        objectNumber = number;
    }
    return added;
}

OcaStatus OcaBlock::AdoptConstructedMember(std::unique_ptr<OcaRoot> object)
{
    unsigned int const number = object->GetObjectNumber();
    if (!AddObject(*object)) {
        object.reset();
        OCA_LOG_ERROR("New object with ONo %u could not be added to block %u", number,
                      GetObjectNumber());
        return OCASTATUS_DEVICE_ERROR;
    }
    MutexGuard guard(*this);
    m_constructedMembers.emplace(number, std::move(object));
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::DeleteMember(unsigned int objectNumber)
{
    std::unique_ptr<OcaRoot> object;
    {
        MutexGuard guard(*this);
        auto const found = m_constructedMembers.find(objectNumber);
        if (found == m_constructedMembers.end()) {
            return OCASTATUS_INVALID_REQUEST;
        }
        object = std::move(found->second);
        m_constructedMembers.erase(found);
    }
    // Out of the block first, with its signal paths: while it is torn down no reader of the
    // block reaches it, and its own teardown does not call back into this block.
    RemoveObject(objectNumber);
    object.reset();
    return OCASTATUS_OK;
}
