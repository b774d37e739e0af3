#include "OcaTestMatrix.h"

#include "OcaBlock.h"
#include "OcaGain.h"
#include "OcaMatrix.h"
#include "OcaMatrixMemberProxy.h"
#include "OcaTestPopulation.h"

OcaTestMatrix::~OcaTestMatrix()
{
    // The matrix first, so that it lets go of its members and proxy.
    auto *block = dynamic_cast<OcaBlock *>(m_block.get());
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) {
        block->RemoveObject((*it)->GetObjectNumber());
        it->reset();
    }
    if (m_block) {
        OcaBlock::GetRootBlock()->RemoveObject(BlockONo);
    }
}

bool OcaTestMatrix::Build()
{
    OcaTestPopulation::Row const *gainRow = OcaTestPopulation::Find("OcaGain");
    if (gainRow == nullptr) {
        return false;
    }
    auto block =
        std::make_unique<OcaBlock>(BlockONo, true, OcaString("MatrixBlock"), OcaList<OcaPort>(), 1);
    if (!OcaBlock::GetRootBlock()->AddObject(*block)) {
        return false;
    }
    OcaBlock &owner = *block;
    m_block = std::move(block);
    auto add = [&](std::unique_ptr<OcaRoot> object) {
        if (!object || !owner.AddObject(*object)) {
            return false;
        }
        m_members.push_back(std::move(object));
        return true;
    };
    // Roles are unique within a block: controllers address the cells by role path.
    static char const *const roles[] = { "Gain 1,1", "Gain 1,2", "Gain 2,1", "Gain 2,2" };
    std::vector<unsigned int> cells;
    for (std::uint32_t number = FirstGainONo; number < FirstGainONo + 4; ++number) {
        OcaTestPopulation::Row row = *gainRow;
        row.objectNumber = number;
        row.role = roles[number - FirstGainONo];
        if (!add(row.make(row))) {
            return false;
        }
        cells.push_back(number);
    }
    if (!add(std::make_unique<OcaMatrixMemberProxy>(
            ProxyONo, OcaString("MatrixProxy"),
            OcaClassIdentification(OcaClassIDOf<OcaGain::CLASS_ID>(), 1)))) {
        return false;
    }
    auto matrix = std::make_unique<OcaMatrix>(MatrixONo, OcaString("Matrix"), 2, 2, 2, 2, 0, 0);
    OcaMatrix &grid = *matrix;
    return add(std::move(matrix)) &&
        grid.SetMembers(OcaList2D<unsigned int>(2, 2, cells.data())) == OCASTATUS_OK &&
        grid.SetProxy(ProxyONo) == OCASTATUS_OK;
}
