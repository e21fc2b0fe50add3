#pragma once
// The engine's own document behind a handle, for tests that look inside it.
#include <cstdint>
#include <vector>

#include "layout/Pcx.h"
#include "layout/core/CardFile.h"
#include "layout/core/Document.h"
#include "layout/core/Engine.h"

namespace pcxtest {

inline qn::pcx::Document& DocOf(PCXDOC doc) { return *qn::pcx::Engine::Instance().Find(doc); }

// The card as its file would hold it; empty for a handle the engine does not know.
inline std::vector<std::uint8_t> CardContent(PCXDOC doc)
{
    qn::pcx::Document* d = qn::pcx::Engine::Instance().Find(doc);
    return d ? qn::pcx::SerializeCard(*d) : std::vector<std::uint8_t>{};
}

}  // namespace pcxtest
