#include "documents/fonts/face_name.h"

#include "graphics/text/narrow_buffer.h"
#include "platform/field_io.h"

namespace kv {

namespace {

constexpr int MaxFaceNameLength = 50;

QByteArrayView View(const TFaceName& name)
{
    return QByteArrayView(name.Bytes.data(), qsizetype(name.Bytes.size()));
}

}  // namespace

void TFaceName::Fields(TFieldIo& io)
{
    io.Bytes(Bytes.data(), qsizetype(Bytes.size()));
}

QString TFaceName::Text() const
{
    return ArrayToStr(View(*this));
}

void TFaceName::SetText(QStringView name)
{
    // Fields passes all 51 bytes, so zeroing keeps remains of a longer earlier name out of the
    // record.
    Bytes.fill(0);
    StrToAnsiBuffer(name, Bytes.data(), qsizetype(Bytes.size()), MaxFaceNameLength);
}

bool TFaceName::SameAs(const TFaceName& other) const
{
    return AnsiStrIComp(View(*this), View(other)) == 0;
}

}  // namespace kv
