#include "filer/core/DocStream.h"

namespace filer {

namespace vda = qn::vda;

bool OpenDocStream(vda::ContainerReader& reader, const std::filesystem::path& path)
{
    reader.Close();
    return reader.OpenFile(path) == vda::ContainerError::Ok;
}

int ReadDocVersion(const vda::ContainerReader& reader)
{
    int version = -1;
    if (!reader.IsOpen() || reader.ReadVersionMarker(version) != vda::ContainerError::Ok)
        return -1;
    return version;
}

std::uint32_t CheckDocPassword(vda::ContainerReader& reader, std::u16string_view typed, bool strict)
{
    if (!strict && typed.empty())
        return kDocPasswordMatch;
    if (!reader.IsOpen())
        return kDocPasswordUnreadable;
    const bool stored = reader.IsPasswordProtected();
    if (typed.empty())
        return stored ? kDocPasswordMismatch : kDocPasswordMatch;
    if (!stored)
        return kDocPasswordMismatch;
    switch (reader.CheckPassword(typed)) {
    case vda::ContainerError::Ok: return kDocPasswordMatch;
    case vda::ContainerError::WrongPassword: return kDocPasswordMismatch;
    default: return kDocPasswordUnreadable;
    }
}

}  // namespace filer
