/*
 * Gives the object dialogs their items, each with a list of classes it can be activated as or
 * converted to, and the list that owns those items. An item is tied to its list by Add, which also
 * sets its owner, and it is deleted with the list unless Remove takes it out first. Class lists
 * come from CQxOleRegistry and are read through one cursor shared by the activate and convert
 * walks.
 */
#include "uilib/ole/QxOleUIItem.h"

#include <algorithm>

#include "uilib/ole/QxOleRegistry.h"

CQxOleUIItem::CQxOleUIItem(CQxOleUIItemList* owner) : owner_(nullptr)
{
    // Add sets owner_. It runs before any derived constructor, so an override of Add must not rely
    // on the derived part of the item.
    if (owner)
        owner->Add(this);
}

HRESULT CQxOleUIItem::GetClassId(CLSID& out)
{
    out = CLSID_NULL;
    std::wstring progId;
    const HRESULT hr = GetProgId(&progId);
    if (FAILED(hr))
        return hr;
    return CLSIDFromProgID(progId.c_str(), &out);
}

HRESULT CQxOleUIItem::GetProgId(std::wstring*) { return E_INVALIDARG; }

HRESULT CQxOleUIItem::GetUserTypeName(std::wstring&) { return S_OK; }

int CQxOleUIItem::GetIcon(std::wstring*, std::wstring*) { return -1; }

void CQxOleUIItem::BuildClassList(bool readWrite)
{
    const CLIPFORMAT format = GetDocFormat();
    if (!format)
        return;
    // The cursor is reset with the list, so a rebuild restarts any walk in progress.
    hasClasses_ = false;
    classes_.clear();
    nextClass_ = 0;
    CQxOleRegistry registry;
    hasClasses_ = (readWrite ? registry.GetReadWritableClasses(format, classes_)
                             : registry.GetReadableClasses(format, classes_)) != 0;
}

void CQxOleUIItem::BuildActivateAsList() { BuildClassList(true); }

void CQxOleUIItem::BuildConvertList() { BuildClassList(false); }

bool CQxOleUIItem::GetNextActivateAsClass(CLSID& id, std::wstring* userType)
{
    if (!hasClasses_ || nextClass_ >= classes_.size())
        return false;
    id = classes_[nextClass_++];
    // The result is ignored: a class without a type name is still returned, with userType
    // unchanged.
    if (userType)
        CQxOleRegistry::GetUserType(id, userType);
    return true;
}

bool CQxOleUIItem::GetNextActivateAsProgId(std::wstring& progId)
{
    CLSID id;
    // The cursor moves on even when the class has no ProgID, so false does not always mean the
    // end.
    return GetNextActivateAsClass(id, nullptr) && CQxOleRegistry::ProgIdFromClassId(id, progId);
}

CQxOleUIItemList::~CQxOleUIItemList()
{
    for (CQxOleUIItem* item : items_) {
        item->SetOwner(nullptr);
        // Items must come from new, and one deleted elsewhere must be removed first.
        delete item;
    }
}

void CQxOleUIItemList::Add(CQxOleUIItem* item)
{
    items_.push_back(item);
    item->SetOwner(this);
}

void CQxOleUIItemList::Remove(CQxOleUIItem* item)
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    // Later items move down by one, which shifts what a saved position refers to.
    items_.erase(it);
    item->SetOwner(nullptr);
}

std::size_t CQxOleUIItemList::GetHeadPosition()
{
    if (!filled_)
        Fill();
    return 0;
}

CQxOleUIItem* CQxOleUIItemList::GetNext(std::size_t& position)
{
    if (position >= items_.size())
        return nullptr;
    return items_[position++];
}

void CQxOleUIItemList::Fill()
{
    count_ = GetCount();
    // An override of Fill must set this too, or every GetHeadPosition fills again.
    filled_ = true;
}
