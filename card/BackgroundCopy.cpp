#include "card/BackgroundCopy.h"

#include <cstdlib>
#include <cstring>

namespace {

template <class T>
T* Duplicate(const T* source, std::size_t count) {
    auto* copy = static_cast<T*>(std::malloc(count * sizeof(T)));
    if (copy)
        std::memcpy(copy, source, count * sizeof(T));
    return copy;
}

}  // namespace

CBackgroundCopy::CBackgroundCopy(const PcxDocBackground& source) : m_value(source) {
    m_value.stopPositions = nullptr;
    m_value.stopColors = nullptr;
    m_value.picturePath = {};
    const std::size_t stops = source.extraStopCount > 0 ? static_cast<std::size_t>(source.extraStopCount) : 0;
    if (stops && source.stopPositions && source.stopColors) {
        m_value.stopPositions = Duplicate(source.stopPositions, stops);
        m_value.stopColors = Duplicate(source.stopColors, stops);
    }
    if (source.picturePath.text && source.picturePath.length > 0) {
        const std::size_t length = static_cast<std::size_t>(source.picturePath.length);
        m_value.picturePath.text = Duplicate(source.picturePath.text, length + 1);
        if (m_value.picturePath.text) {
            m_value.picturePath.text[length] = 0;
            m_value.picturePath.length = source.picturePath.length;
        }
    }
}

CBackgroundCopy::~CBackgroundCopy() {
    std::free(m_value.stopPositions);
    std::free(m_value.stopColors);
    std::free(m_value.picturePath.text);
}

bool CBackgroundCopy::SetPicturePath(std::wstring_view path) {
    auto* text = static_cast<PcxChar*>(std::malloc((path.size() + 1) * sizeof(PcxChar)));
    if (!text)
        return false;
    for (std::size_t i = 0; i < path.size(); ++i)
        text[i] = static_cast<PcxChar>(path[i]);
    text[path.size()] = 0;
    std::free(m_value.picturePath.text);
    m_value.picturePath.text = text;
    m_value.picturePath.length = static_cast<std::int32_t>(path.size());
    return true;
}
