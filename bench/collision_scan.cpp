// The pixel test of two overlapping objects of 20,000 × 20,000, a size that
// an object record may give: without pictures, an external object (solid
// without one) over a 64 × 64 picture with its only opaque pixel in its last
// corner, and two external objects. One IsCollidedWith each; every answer
// takes at most the picture's pixels, whatever the objects' sizes.
#include "graphics/image/dib_object.h"
#include "scene/object/dg_obj_base.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kv;

constexpr int Side = 20000;
constexpr int PictureSide = 64;

std::unique_ptr<TDGObjBase> Placed(uint8_t kind, TDibObject* picture, float x)
{
    auto obj = std::make_unique<TDGObjBase>();
    obj->SetStyle(kind);
    if (picture) {
        obj->SetID(0);
        obj->ChangeDibObject(picture);
    }
    obj->SetPosition(x, x);
    obj->SetSize(Side, Side);
    obj->UpdateLocalRect();
    return obj;
}

void Run(benchmark::State& state, uint8_t kindA, uint8_t kindB, bool picture)
{
    QImage image(PictureSide, PictureSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(PictureSide - 1, PictureSide - 1, 0xFF102030);
    TDibObject dib(true);
    dib.AssignBitmap(image);
    dib.CreateAlphaBuffer();
    const auto a = Placed(kindA, nullptr, 0);
    const auto b = Placed(kindB, picture ? &dib : nullptr, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(a->IsCollidedWith(b.get()));
}

void BM_NoPictures(benchmark::State& state)
{
    Run(state, 1, 1, false);
}
void BM_ExternalOverAPicture(benchmark::State& state)
{
    Run(state, 255, 1, true);
}
void BM_TwoExternal(benchmark::State& state)
{
    Run(state, 255, 255, false);
}

BENCHMARK(BM_NoPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExternalOverAPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoExternal)->Unit(benchmark::kMicrosecond);

}  // namespace
