#include "scene/media/dib_entry.h"

#include "graphics/draw/dib_context.h"
#include "graphics/files/data_file_name.h"
#include "graphics/geometry/path_data_ex.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/media/entry_data.h"
#include "scene/media/entry_scene.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace kv {

namespace {

constexpr qint64 RecordHeadSize = 9;
constexpr uint8_t LoadWhenUsedFlag = 1;
constexpr uint8_t StoredInFileFlag = 2;
// The name field holds at most 255 characters and the NUL.
constexpr qsizetype MaxFilenameLength = 255;

// The picture that stands in for a missing external file: a black frame and
// a red cross on transparency, 50 pixels square.
std::unique_ptr<TDibObject> MissingPicture()
{
    constexpr int side = 50;
    TPathDataEx cross;
    cross.SetData(u"M-5,15 L15,-5 L50,30 L85,-5 L105,15 L70,50 L105,90 L85,110 "
                  u"C45.2179985046387,70.2180023193359 63.3330001831055,88.3330001831055 50,75 "
                  u"L15,110 L-5,90 L30,55 L-5,15 Z ");
    QPainterPath path = cross.ToPath();
    const QRectF bounds = path.boundingRect();
    path = (QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
            QTransform::fromScale(side / bounds.width(), side / bounds.height()))
               .map(path);

    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const auto context = TDGDibContext::CreateFrom(&picture);
    if (context->BeginScene()) {
        context->Rectangle(0, 0, side, side, 1, RGBToColor(0, 0, 0), 100);
        context->Canvas()->setOpacity(1);
        context->Canvas()->fillPath(path, QColor(0xFF, 0, 0));
        context->EndScene();
    }
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(picture);
    dib->CreateAlphaBuffer();
    return dib;
}

// The name in an external entry's data: a count of UTF-16 units, the name
// and a NUL. Empty when it does not fit, with the reader failed.
QString ExternalName(TByteReader& in)
{
    const uint16_t count = in.U16();
    if (in.Ok() && count > MaxFilenameLength + 1)
        in.Fail(QStringLiteral("picture name of %1 characters, at most %2").arg(count).arg(MaxFilenameLength + 1));
    else if (!in.CanTake(2 * uint64_t(count)))
        in.Fail(QStringLiteral("picture name of %1 characters longer than its data").arg(count));
    if (!in.Ok())
        return {};
    QString name;
    for (uint16_t i = 0; i < count; ++i)
        name.append(QChar(in.U16()));
    return name.left(name.indexOf(QChar(0)));
}

}  // namespace

TDibEntry::TDibEntry(TEntryScene& parent) : Parent(parent) {}

TDibEntry::TDibEntry(TEntryScene& parent, std::unique_ptr<TDibObject> dib, const QString& filename)
    : Parent(parent), FLoadWhenUsed(false), FFilename(filename), FDib(std::move(dib))
{
}

TDibEntry::~TDibEntry() = default;

bool TDibEntry::LoadFromStream(TByteReader& in)
{
    in.U32();  // where the record was written: the data lies where it stands now
    const uint32_t size = in.U32();
    const uint8_t flags = in.U8();
    if (!in.Ok())
        return false;
    if (!in.CanTake(size))
        return in.Fail(QStringLiteral("picture data of %1 bytes, %2 left").arg(size).arg(in.Remaining()));
    FSize = size;
    FLoadWhenUsed = (flags & LoadWhenUsedFlag) && !Parent.AlwaysLoadDibIntoMemory();
    FStoredInFile = (flags & StoredInFileFlag) != 0;
    FPosition = uint32_t(in.Pos());
    SetDib(nullptr);
    const bool now = Parent.Designing() || !FLoadWhenUsed;
    if (!FStoredInFile && !now)
        return in.Skip(size);
    // The data is taken whole, so whatever it holds the reader goes on at
    // the next record.
    const QByteArray data = in.Bytes(size);
    if (!FStoredInFile) {
        LoadDibFromBytes(data);
        return in.Ok();
    }
    TByteReader name(data);
    FFilename = ExternalName(name);
    if (!name.Ok())
        Parent.Log(
            QStringLiteral("picture name at byte %1: %2").arg(FPosition + name.FailPos()).arg(name.FailReason()));
    if (now)
        LoadExternalPicture();
    return in.Ok();
}

bool TDibEntry::SaveToStream(TByteWriter& out)
{
    QByteArray data;
    if (FStoredInFile) {
        const QString name = FFilename.left(MaxFilenameLength);
        TByteWriter w(data);
        w.U16(uint16_t(name.size() + 1));
        for (const QChar c : name)
            w.U16(c.unicode());
        w.U16(0);
    } else if (!FDib) {
        Parent.Log(QStringLiteral("picture at byte %1 is not loaded and cannot be written").arg(FPosition));
        return false;
    } else if (!FPlaceholder) {
        FDib->SaveDexToBuffer(data, GetPictureQuality());
    }
    FPosition = uint32_t(out.Written() + RecordHeadSize);
    FSize = uint32_t(data.size());
    out.U32(FPosition);
    out.U32(FSize);
    out.U8((FLoadWhenUsed ? LoadWhenUsedFlag : 0) | (FStoredInFile ? StoredInFileFlag : 0));
    out.Bytes(data);
    return out.Ok() && (!FStoredInFile || SaveExternalPicture());
}

void TDibEntry::Reload()
{
    if (FPosition == 0 || FDib)
        return;
    if (FStoredInFile) {
        LoadExternalPicture();
        return;
    }
    // Data the file no longer holds gives an empty picture, as data that does
    // not decode does, so that it is not looked for again at every draw.
    QByteArray data;
    switch (ReadEntryData(Parent, u"picture", FPosition, FSize, data)) {
    case TEntryRead::NoFile: return;
    case TEntryRead::Failed: SetDib(std::make_unique<TDibObject>(true)); return;
    case TEntryRead::Read: LoadDibFromBytes(data); return;
    }
}

void TDibEntry::Remove()
{
    if (FLoadWhenUsed && CanRelease())
        SetDib(nullptr);
}

void TDibEntry::Clean()
{
    if (CanRelease())
        SetDib(nullptr);
}

void TDibEntry::Replace(std::unique_ptr<TDibObject> dib)
{
    Q_ASSERT(dib);  // the scene puts in only pictures that exist
    SetDib(std::move(dib));
    FHasReplaced = true;
}

bool TDibEntry::IsValid() const
{
    return !FStoredInFile || !FFilename.isEmpty();
}

void TDibEntry::Scale(float scale)
{
    if (FDib)
        FDib->Rescale(scale);
}

bool TDibEntry::Recheck()
{
    if (!FStoredInFile || !QFileInfo(ExternalFile()).isFile())
        return false;
    SetDib(nullptr);
    LoadExternalPicture();
    return true;
}

uint32_t TDibEntry::DibSize() const
{
    if (!FDib)
        return 0;
    return uint32_t(std::min<qint64>(FDib->GetDEXSize(100), std::numeric_limits<uint32_t>::max()));
}

void TDibEntry::LoadDibFromBytes(const QByteArray& bytes)
{
    auto dib = std::make_unique<TDibObject>(true);
    TByteReader in(bytes);
    // An entry without data (what an empty picture writes) has nothing to complain of.
    if (!dib->LoadFromReader(in) && !bytes.isEmpty())
        Parent.Log(QStringLiteral("picture at byte %1: not a readable DEX image").arg(FPosition));
    SetDib(std::move(dib));
}

void TDibEntry::LoadExternalPicture()
{
    const QString path = ExternalFile();
    if (path.isEmpty() && !FFilename.isEmpty())
        Parent.Log(QStringLiteral("picture name \"%1\" leads outside the scene folder").arg(FFilename));
    if (!QFileInfo(path).isFile()) {
        SetDib(MissingPicture(), true);
        return;
    }
    auto dib = std::make_unique<TDibObject>(true);
    if (!dib->LoadFromDEXFile(QFileInfo(path).path(), QFileInfo(path).fileName()))
        Parent.Log(QStringLiteral("picture file %1: not a readable DEX image").arg(path));
    SetDib(std::move(dib));
}

bool TDibEntry::SaveExternalPicture()
{
    // Only a picture of the entry's own goes out; the stand-in would take
    // the place of the real file once it turns up.
    if (!FDib || FPlaceholder || FDib->IsEmpty())
        return true;
    const QString path = ExternalFile();
    if (path.isEmpty()) {
        Parent.Log(QStringLiteral("picture name \"%1\" names no file in the scene folder").arg(FFilename));
        return false;
    }
    if (QFileInfo::exists(path))
        return true;
    if (FDib->SaveToDexFile(QFileInfo(path).path(), QFileInfo(path).fileName(), GetPictureQuality()))
        return true;
    Parent.Log(QStringLiteral("picture file %1 could not be written").arg(path));
    return false;
}

QString TDibEntry::ExternalFile() const
{
    if (FFilename.isEmpty())
        return {};
    return ResolveDataFileName(Parent.ScenePath(), QString(FFilename + QStringLiteral(".wui")));
}

bool TDibEntry::CanRelease() const
{
    return FPosition != 0 && !FHasReplaced && !Parent.Designing();
}

void TDibEntry::SetDib(std::unique_ptr<TDibObject> dib, bool placeholder)
{
    FDib = std::move(dib);
    FPlaceholder = placeholder;
}

}  // namespace kv
