#include "layout/win/ObjectFramePainter.h"

#include <utility>

namespace qn::pcx {

namespace {

ObjectFramePaint& Painter()
{
    static ObjectFramePaint painter;
    return painter;
}

}  // namespace

void SetObjectFramePainter(ObjectFramePaint paint)
{
    Painter() = std::move(paint);
}

const ObjectFramePaint& GetObjectFramePainter()
{
    return Painter();
}

}  // namespace qn::pcx
