// Any bytes given to the container reader must give a result, never a crash,
// an out-of-bounds read or a hang; what opens must read back consistently.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewsupport/core/DocContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::vda;
    ContainerReader reader;
    if (reader.OpenMemory({data, size}) != ContainerError::Ok) {
        if (reader.IsOpen())
            __builtin_trap();
        return 0;
    }
    if (reader.DocumentClass().empty() || reader.DocumentClass().size() > kMaxClassLength)
        __builtin_trap();
    for (const auto& [tag, value] : reader.Properties())
        if (reader.FindProperty(tag) == nullptr)
            __builtin_trap();
    int version = 0;
    (void)reader.ReadVersionMarker(version);
    // Keep the key derivation cheap: a crafted count may be large.
    if (reader.KdfIterations() <= 8)
        (void)reader.CheckPassword(u"pw");
    const bool verified = reader.VerifyStreams() == ContainerError::Ok;
    std::vector<std::uint8_t> out;
    for (const auto& name : reader.StreamNames()) {
        const ContainerError e = reader.ReadStream(name, out);
        if (e == ContainerError::NoSuchStream || (verified && e == ContainerError::Corrupt))
            __builtin_trap();
    }
    // What was read writes back to a file that reads the same.
    if (verified && reader.IsUnlocked()) {
        ContainerWriter writer(reader.DocumentClass());
        writer.SetClassVersion(reader.ClassMajor(), reader.ClassMinor());
        for (const auto& [tag, value] : reader.Properties())
            writer.SetProperty(tag, value);
        for (const auto& name : reader.StreamNames())
            if (name != kMarkerStream && reader.ReadStream(name, out) == ContainerError::Ok)
                (void)writer.AddStream(name, out);
        writer.CopyPasswordFrom(reader);
        std::vector<std::uint8_t> bytes;
        ContainerReader again;
        if (writer.Serialize(bytes) != ContainerError::Ok || again.OpenMemory(bytes) != ContainerError::Ok ||
            again.Properties() != reader.Properties() || again.StreamNames().size() != reader.StreamNames().size())
            __builtin_trap();
    }
    return 0;
}
