#pragma once
// Where the addressee side takes the current sender from. The sender panel
// supplies it; the binding only reads.
#include <optional>
#include <string>

class ISenderSource {
public:
    virtual ~ISenderSource() = default;
    // The text of a sender element (kind, index); none when the sender has no
    // such field or it is not to be printed.
    virtual std::optional<std::wstring> GetSenderElementText(int kind, int index) const = 0;
    // Whether the sender's address is a company address.
    virtual bool IsCompanySender() const = 0;
};
