#pragma once
// An object frame of the card as the object dialogs see it, through the
// frame's automation object: every question and operation is a property or
// method of that object, looked up by name.
#include <oaidl.h>

#include <initializer_list>

#include "uilib/ole/QxOleUIItem.h"

class CQxOCXUIItem : public CQxOleUIItem {
public:
    // Takes the reference over; released with the item.
    explicit CQxOCXUIItem(IDispatch* dispatch, CQxOleUIItemList* owner = nullptr);
    ~CQxOCXUIItem() override;

    HRESULT GetProgId(std::wstring* out) override;
    int GetOleType() override;
    HRESULT GetUserTypeName(std::wstring& out) override;
    BOOL IsSelected() override;
    BOOL IsDisplayAsIcon() override;
    HRESULT SetDisplayAsIcon(BOOL on) override;
    int GetIcon(std::wstring* file, std::wstring* label) override;
    HRESULT SetIcon(const wchar_t* file, const wchar_t* label, int index) override;
    HRESULT DoVerb(int verb) override;
    HRESULT SetAutoUpdate(BOOL on) override;
    BOOL GetAutoUpdate() override;
    HRESULT SetLinkLock(BOOL on) override;
    BOOL GetLinkLock() override;
    HRESULT SetLinkSource(const wchar_t* file, const wchar_t* item) override;
    HRESULT GetLinkSource(std::wstring* file, std::wstring* item) override;
    HRESULT UpdateNow() override;
    HRESULT BreakLink() override;
    HRESULT ActivateAs(const char* progId) override;
    HRESULT Convert(const char* progId) override;
    CLIPFORMAT GetDocFormat() override;

    // The object's result code of a verb as an HRESULT.
    static HRESULT VerbResult(long code);

private:
    HRESULT Lookup(const wchar_t* name, DISPID& id) const;
    HRESULT GetText(const wchar_t* name, std::wstring& out) const;
    long GetLong(const wchar_t* name) const;
    // 0 when the name does not resolve or the get fails.
    template <typename T>
    T GetNumber(const wchar_t* name, VARTYPE type) const;
    HRESULT PutBool(const wchar_t* name, BOOL on);
    HRESULT CallNoArgument(const wchar_t* name);
    // Without a ProgID the method is called with no argument.
    HRESULT CallWithProgId(const wchar_t* name, const char* progId);

    IDispatch* dispatch_;
};

// The card's object frames as a collection ("Count", "Item", "_NewEnum").
class CQxOCXUIItemList : public CQxOleUIItemList {
public:
    explicit CQxOCXUIItemList(IDispatch* collection);
    ~CQxOCXUIItemList() override;

    void Fill() override;
    int GetCount() override;
    // The collection's enumerator, or null.
    IUnknown* NewEnum();

private:
    IDispatch* dispatch_;
};
