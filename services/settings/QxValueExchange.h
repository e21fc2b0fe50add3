#pragma once
// CQxValueExchange: typed values of one settings record, named by item
// number, with defaults taken from the custom resource (type 31745) of the
// record's id. Load walks the resource; the derived record routes each item
// to the typed exchange of its field.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/settings/ProfileStore.h"
#include "framework/String.h"
#include "uilib/text/WideString.h"

constexpr WORD kProfileResourceType = 31745;

// Item kinds of the resource.
enum ProfileItemKind : int {
    kItemShort = 1,
    kItemInt = 2,
    kItemString = 3,
    kItemWideString = 4,
    kItemBlock = 5,
    kItemDecimal = 6,
    kItemShortList = 7,
    kItemIntList = 8,
    kItemStringList = 9,
};

// Exchange direction: 0 read, 1 write; anything else only moves past the default.
enum : int { kExchangeLoad = 0, kExchangeSave = 1 };

class CQxValueExchange {
public:
    explicit CQxValueExchange(WORD id);
    virtual ~CQxValueExchange();
    CQxValueExchange(const CQxValueExchange&) = delete;
    CQxValueExchange& operator=(const CQxValueExchange&) = delete;

    // Routes one item to the typed exchange of its field; empty here.
    virtual void ExchangeItem(int item, int kind, int mode);
    virtual int ExchangeStringList(int item, std::vector<CString>& list, int kind, int mode);
    virtual int ExchangeIntList(int item, std::vector<std::int32_t>& list, int kind, int mode);
    virtual int ExchangeShortList(int item, std::vector<std::int16_t>& list, int kind, int mode);
    virtual int ExchangeDecimal(int item, double& value, int kind, int mode);
    // block: the bytes without their count.
    virtual int ExchangeBlock(int item, std::vector<std::uint8_t>& block, int kind, int mode);
    virtual int ExchangeWideText(int item, CWideString& text, int kind, int mode);
    virtual int ExchangeWideString(int item, std::wstring& text, int kind, int mode);
    virtual int ExchangeString(int item, CString& text, int kind, int mode);
    virtual int ExchangeInt(int item, std::int32_t& value, int kind, int mode);
    virtual int ExchangeShort(int item, std::int16_t& value, int kind, int mode);

    // One pass over every item of the resource; false when the resource is missing.
    bool Load(int mode);
    void SetDefaultsOnly(bool on) { m_defaultsOnly = on; }
    WORD GetId() const { return m_id; }
    const CString& GetKeyPath() const { return m_keyPath; }

protected:
    CString m_rootPath;  // empty here; the derived record sets its root
    // Whether a number item has a stored value (not only its default).
    bool IsNumberStored(int item);

private:
    void BuildKeyPath();
    // Bounded reads at the cursor (zero past the end).
    std::uint16_t ReadWord();
    std::int32_t ReadInt32();
    std::wstring ReadText();
    void SkipDefault(int kind);
    template <typename T>
    int ExchangeNumberList(int item, std::vector<T>& list, int kind, int mode);
    bool ReadStored(int item, std::vector<std::uint8_t>& out) const;
    bool Reading(int mode) const { return mode == kExchangeLoad && !m_defaultsOnly; }

    WORD m_id;
    const std::uint8_t* m_start = nullptr;
    const std::uint8_t* m_cursor = nullptr;
    const std::uint8_t* m_end = nullptr;
    CString m_keyPath;
    CProfileStore m_store;
    bool m_defaultsOnly = false;
};
