/*
 * Defines the run-time class data for the array, list and map classes, each registered with
 * CFwObject as its direct base.
 */
#include "framework/FwArray.h"
#include "framework/FwList.h"
#include "framework/FwMap.h"

FW_IMPLEMENT_DYNAMIC(CFwPtrArray, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwDWordArray, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwStringArray, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwPtrList, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwStringList, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwMapPtrToPtr, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwMapWordToPtr, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwMapDWordToPtr, CFwObject)
