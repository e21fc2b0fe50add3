// Address text from the fuzzer, as an address record may hold anything: the
// barcode data built from it, its bars and the frame's descriptor must stay
// within their limits and never read or write outside their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cardcontrols/core/BarcodeControlState.h"
#include "cardcontrols/core/CustomerBarcodeBars.h"
#include "postal/core/AddressSplitter.h"
#include "postal/core/CustomerBarcode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // The first eight characters are the postal code, the rest the address.
    const std::u16string code = text.substr(0, 8);
    const std::u16string address = text.size() > 8 ? text.substr(8) : std::u16string();

    qn::postal::BarcodeServices services;
    services.split = [](std::u16string_view a) -> std::optional<std::vector<qn::postal::AddressPart>> {
        return qn::postal::SplitAddress(nullptr, a);
    };
    const std::u16string barcode = qn::postal::BuildCustomerBarcodeData(code, address, services);
    if (barcode.size() > 20)
        std::abort();
    const auto bars = qn::ctl::EncodeCustomerBarcode(barcode);
    if (!bars.empty() && bars.size() != qn::ctl::kBarcodeBars)
        std::abort();
    if (!barcode.empty() && bars.empty())
        std::abort();  // every data string the builder makes can be printed

    // The same text as a frame's descriptor read from a card file.
    const auto state = qn::ctl::ParseBarcodeDescriptor(u"QN.ZipBarcodeCtrl.1\n" + text);
    if (!state || state->code.size() > 20 || state->postSize < 80 || state->postSize > 115)
        std::abort();
    if (qn::ctl::ParseBarcodeDescriptor(qn::ctl::FormatBarcodeDescriptor(*state)) != state)
        std::abort();
    return 0;
}
