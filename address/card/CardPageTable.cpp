#include "address/card/CardPageTable.h"

#include "address/card/CardChild.h"
#include "address/card/CardTmplBtnTel.h"
#include "address/card/CardTmplBunrui.h"
#include "address/card/CardTmplClose.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/CardTmplHitokotoBtn.h"
#include "address/card/CardTmplHitokotoGamen.h"
#include "address/card/CardTmplHitokotoRefer.h"
#include "address/card/CardTmplHitokotoThree.h"
#include "address/card/CardTmplList.h"
#include "address/card/CardTmplName.h"
#include "address/card/CardTmplNamePrivate.h"
#include "address/card/CardTmplPrivate.h"
#include "address/card/CardTmplJusyo.h"
#include "address/card/CardTmplKinmu.h"
#include "address/card/CardTmplPrivateMini.h"
#include "address/card/CardTmplRenmei.h"
#include "address/card/CardTmplRenmeiBtn.h"
#include "address/card/CardTmplRenmeiKinmu.h"
#include "address/card/CardTmplSelectDoc.h"
#include "address/card/CardTmplSoujuBase.h"
#include "address/card/CardTmplSoujuMimai.h"
#include "address/card/CardTmplSoujuMini.h"
#include "address/card/CardTmplTel.h"
#include "address/card/CardTmplUser.h"
#include "address/card/CardTmplUserMini.h"

std::unique_ptr<CCardChild> CreateCardPage(int templateId)
{
    switch (templateId) {
    case CCardTmplName::kTemplateId: return std::make_unique<CCardTmplName>();
    case CCardTmplRenmeiKinmu::kTemplateId: return std::make_unique<CCardTmplRenmeiKinmu>();
    case CCardTmplPrivate::kTemplateId: return std::make_unique<CCardTmplPrivate>();
    case CCardTmplList::kTemplateId: return std::make_unique<CCardTmplList>();
    case 1022: return std::make_unique<CCardTmplBunrui>();
    case CCardTmplSoujuBase::kTemplateId: return std::make_unique<CCardTmplSoujuBase>();
    case CCardTmplSoujuMimai::kTemplateId: return std::make_unique<CCardTmplSoujuMimai>();
    case CCardTmplNamePrivate_J::kTemplateId: return std::make_unique<CCardTmplNamePrivate_J>();
    case CCardTmplNamePrivate_C::kTemplateId: return std::make_unique<CCardTmplNamePrivate_C>();
    case CCardTmplClose::kTemplateId: return std::make_unique<CCardTmplClose>();
    case CCardTmplGuide::kTemplateId: return std::make_unique<CCardTmplGuide>();
    case CCardTmplHitokotoThree::kTemplateId: return std::make_unique<CCardTmplHitokotoThree>();
    case CCardTmplHitokotoRefer::kTemplateId: return std::make_unique<CCardTmplHitokotoRefer>();
    case CCardTmplHitokotoBtn::kTemplateId: return std::make_unique<CCardTmplHitokotoBtn>();
    case CCardTmplHitokotoGamen::kTemplateId: return std::make_unique<CCardTmplHitokotoGamen>();
    case 1030: return std::make_unique<CCardTmplUser>();
    case CCardTmplJusyo::kTemplateId: return std::make_unique<CCardTmplJusyo>();
    case CCardTmplKinmu::kTemplateId: return std::make_unique<CCardTmplKinmu>();
    case CCardTmplRenmeiBtn::kTemplateId: return std::make_unique<CCardTmplRenmeiBtn>();
    case CCardTmplRenmei::kTemplateId: return std::make_unique<CCardTmplRenmei>();
    case CCardTmplBtnTel::kTemplateId: return std::make_unique<CCardTmplBtnTel>();
    case CCardTmplTel::kTemplateId: return std::make_unique<CCardTmplTel>();
    case CCardTmplSoujuMini::kTemplateId: return std::make_unique<CCardTmplSoujuMini>();
    case CCardTmplBunrui::kTemplateId: return std::make_unique<CCardTmplBunrui>();
    case CCardTmplUserMini::kTemplateId: return std::make_unique<CCardTmplUserMini>();
    case CCardTmplPrivateMini::kTemplateId: return std::make_unique<CCardTmplPrivateMini>();
    case CCardTmplSelectDoc::kTemplateId: return std::make_unique<CCardTmplSelectDoc>();
    default: return std::make_unique<CCardChild>();
    }
}
