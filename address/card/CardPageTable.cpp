#include "address/card/CardPageTable.h"

#include "address/card/CardChild.h"
#include "address/card/CardTmplJusyo.h"

std::unique_ptr<CCardChild> CreateCardPage(int templateId)
{
    switch (templateId) {
    case CCardTmplJusyo::kTemplateId: return std::make_unique<CCardTmplJusyo>();
    default: return std::make_unique<CCardChild>();
    }
}
