/*
 * Decodes the byte record the start screen's module hands over and sorts its action numbers with
 * stateless range checks.
 */
#include "services/commands/InfoModuleCommand.h"

std::optional<InfoModuleRecord> ParseInfoModuleRecord(std::span<const std::uint8_t> bytes, std::size_t pointerSize) {
    if ((pointerSize != 4 && pointerSize != 8) || bytes.size() < InfoModuleRecordSize(pointerSize))
        return std::nullopt;
    InfoModuleRecord record;
    std::uint32_t action = 0;
    // Lowest byte first in the record: 05 00 00 00 gives 5, FF FF FF FF gives -1 after the cast.
    for (int i = 3; i >= 0; --i)
        action = (action << 8) | bytes[6 + static_cast<std::size_t>(i)];
    record.action = static_cast<std::int32_t>(action);
    // A 4-byte pointer leaves the upper half of callback zero.
    for (std::size_t i = pointerSize; i-- > 0;)
        record.callback = (record.callback << 8) | bytes[22 + i];
    return record;
}

bool IsInfoModuleActionAvailable(int action, bool sampleSelected, bool hasDrafts) {
    if (action == 5)
        return sampleSelected;
    if (action == 8)
        return hasDrafts;
    return action >= 0 && action <= 17;
}

bool IsInfoModuleCallbackAction(int action) {
    return (action >= 0 && action <= 4) || action == 6 || action == 7 || (action >= 14 && action <= 17);
}
