#pragma once
// Where the addressee side takes the current sender from. The sender panel
// supplies it; the binding only reads.
#include <optional>
#include <string>
#include <string_view>

class ISenderSource {
public:
    virtual ~ISenderSource() = default;
    // The text of a sender element (kind, index); none when the sender has no
    // such field or it is not to be printed.
    virtual std::optional<std::wstring> GetSenderElementText(int kind, int index) const = 0;
    // The same of the sender stored under the name (a frame can name one);
    // the current sender's when none is stored so.
    virtual std::optional<std::wstring> GetNamedSenderElementText(std::u16string_view, int kind, int index) const {
        return GetSenderElementText(kind, index);
    }
    // Whether the sender's address is a company address.
    virtual bool IsCompanySender() const = 0;
};
