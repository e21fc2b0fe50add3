#pragma once
// One embedded or linked object as the object dialogs (Convert, Change Icon,
// Links) see it: its class, type, icon, link source and update mode, and the
// operations on it. The base answers as an object that knows nothing;
// CQxOCXUIItem (QxOCXUIItem.h) asks an object frame's automation object.
#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

class CQxOleUIItemList;

class CQxOleUIItem {
public:
    explicit CQxOleUIItem(CQxOleUIItemList* owner = nullptr);
    virtual ~CQxOleUIItem() = default;
    CQxOleUIItem(const CQxOleUIItem&) = delete;
    CQxOleUIItem& operator=(const CQxOleUIItem&) = delete;

    CQxOleUIItemList* Owner() const { return owner_; }
    void SetOwner(CQxOleUIItemList* owner) { owner_ = owner; }

    // The class of GetProgId; zeroed first.
    virtual HRESULT GetClassId(CLSID& out);
    virtual HRESULT GetProgId(std::wstring* out);
    virtual int GetOleType() { return 1; }
    virtual HRESULT GetUserTypeName(std::wstring& out);
    virtual BOOL IsSelected() { return TRUE; }
    virtual BOOL IsDisplayAsIcon() { return TRUE; }
    virtual HRESULT SetDisplayAsIcon(BOOL) { return S_OK; }
    // The icon's index in its file, -1 when unknown.
    virtual int GetIcon(std::wstring* file, std::wstring* label);
    virtual HRESULT SetIcon(const wchar_t*, const wchar_t*, int) { return S_OK; }
    virtual HRESULT DoVerb(int) { return S_OK; }
    virtual HRESULT SetAutoUpdate(BOOL) { return S_OK; }
    virtual BOOL GetAutoUpdate() { return TRUE; }
    virtual HRESULT SetLinkLock(BOOL) { return S_OK; }
    virtual BOOL GetLinkLock() { return TRUE; }
    virtual HRESULT SetLinkSource(const wchar_t*, const wchar_t*) { return S_OK; }
    virtual HRESULT GetLinkSource(std::wstring*, std::wstring*) { return S_OK; }
    virtual HRESULT UpdateNow() { return S_OK; }
    virtual HRESULT BreakLink() { return S_OK; }
    virtual HRESULT ActivateAs(const char*) { return S_OK; }
    virtual HRESULT Convert(const char*) { return S_OK; }
    virtual CLIPFORMAT GetDocFormat() { return 0; }

    // The classes that can open (activate as) or convert the object's data
    // format. Both lists are one: building one replaces the other; a format
    // of 0 keeps what was there.
    void BuildActivateAsList();
    void BuildConvertList();
    bool GetNextActivateAsClass(CLSID& id, std::wstring* userType);
    bool GetNextActivateAsProgId(std::wstring& progId);
    bool GetNextConvertClass(CLSID& id, std::wstring* userType) { return GetNextActivateAsClass(id, userType); }
    bool GetNextConvertProgId(std::wstring& progId) { return GetNextActivateAsProgId(progId); }

private:
    void BuildClassList(bool readWrite);

    CQxOleUIItemList* owner_;
    bool hasClasses_ = false;
    std::vector<CLSID> classes_;
    std::size_t nextClass_ = 0;
};

// The items of the open card's object frames. Destroying the list deletes
// its items.
class CQxOleUIItemList {
public:
    CQxOleUIItemList() = default;
    virtual ~CQxOleUIItemList();
    CQxOleUIItemList(const CQxOleUIItemList&) = delete;
    CQxOleUIItemList& operator=(const CQxOleUIItemList&) = delete;

    virtual void Add(CQxOleUIItem* item);
    virtual void Remove(CQxOleUIItem* item);
    // Positions run from 0; the list is filled before the first walk.
    virtual std::size_t GetHeadPosition();
    virtual CQxOleUIItem* GetNext(std::size_t& position);
    virtual void Fill();
    virtual int GetCount() { return count_; }

protected:
    std::vector<CQxOleUIItem*> items_;
    bool filled_ = false;
    int count_ = 0;
};
