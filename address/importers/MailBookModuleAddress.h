#pragma once
// A module's address as the composition asks for it: each field's index and
// value through the module's exports, the value turned from code page 932.
#include <string>
#include <string_view>

#include "address/importers/MailBookModule.h"
#include "address/importers/core/MailBookComposition.h"
#include "misc/core/Cp932.h"

namespace qn::importers {

class CModuleAddress : public IMailBookAddress {
public:
    CModuleAddress(CMailBookModule& module, MailBookHandle book, MailBookHandle address)
        : m_module(module), m_book(book), m_address(address) {}
    int FieldIndex(std::string_view name) override
    {
        return m_module.GetFieldIndex(m_book, std::wstring(name.begin(), name.end()));
    }
    std::u16string Value(int index) override
    {
        std::string text;
        m_module.GetValue(m_address, index, text);
        return misc::Cp932ToUtf16(text);
    }

private:
    CMailBookModule& m_module;
    MailBookHandle m_book, m_address;
};

}  // namespace qn::importers
