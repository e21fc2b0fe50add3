/*
 * Keeps the process's one set of object callbacks in a function-local static, built on first use
 * and replaced whole.
 */
#include "layout/core/ObjectFrameHost.h"

namespace qn::pcx {

namespace {

ObjectFrameHost& Host()
{
    static ObjectFrameHost host;
    return host;
}

}  // namespace

void SetObjectFrameHost(ObjectFrameHost host) { Host() = std::move(host); }

const ObjectFrameHost& GetObjectFrameHost() { return Host(); }

}  // namespace qn::pcx
