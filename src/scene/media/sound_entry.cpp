/*
 * Keeps one sound's bytes in step with its record in the scene file. Loading notes where the bytes
 * lie and either takes or skips them; playing fetches skipped bytes from that position and, for a
 * load-on-use entry, drops them again after the start. A null buffer with a nonzero size means the
 * bytes are not loaded, and position 0 means there is no file data to return to.
 */
#include "scene/media/sound_entry.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/code_page.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/entry_data.h"
#include "scene/media/entry_scene.h"

namespace kv {

namespace {

// The name field holds at most 255 characters (style code and name) and a NUL.
constexpr qsizetype MaxNameText = 255;

bool IsStyleCode(int code)
{
    return code >= 1 && code <= 4;
}

}  // namespace

TSoundEntry::TSoundEntry(TEntryScene& parent) : Parent(parent) {}

TSoundEntry::TSoundEntry(TEntryScene& parent, const QByteArray& bytes)
    : Parent(parent), FSize(uint32_t(bytes.size())), FBuffer(bytes)
{
}

bool TSoundEntry::LoadFromStream(TByteReader& in)
{
    const uint16_t n = in.U16();
    if (in.Ok() && n > MaxNameText)
        return in.Fail(QStringLiteral("sound name of %1 characters, at most %2").arg(n).arg(MaxNameText));
    if (n > 0) {
        QByteArray text = in.Bytes(n + 1);
        text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
        const QString name = NarrowToString(text);
        // A first character outside 1 to 4 belongs to the name: code 2 before "Bell" gives style 2
        // and "Bell", while plain "Bell" gives style 1 and keeps all its letters.
        const bool styled = !name.isEmpty() && IsStyleCode(name[0].unicode());
        FSoundStyle = styled ? uint8_t(name[0].unicode()) : 1;
        FSoundName = styled ? name.mid(1) : name;
    }
    in.U32();  // where the bytes were: they lie where the record stands now
    const uint32_t size = in.U32();
    const uint8_t loadWhenUsed = in.U8();
    if (!in.Ok())
        return false;
    if (!in.CanTake(size))
        return in.Fail(QStringLiteral("sound data of %1 bytes, %2 left").arg(size).arg(in.Remaining()));
    FSize = size;
    FLoadWhenUsed = loadWhenUsed != 0 && !Parent.AlwaysLoadSoundIntoMemory();
    FBuffer = QByteArray();
    FPosition = uint32_t(in.Pos());
    // Designing overrides load-on-use, since SaveToStream can write only bytes that are held.
    if (size == 0 || (FLoadWhenUsed && !Parent.Designing()))
        return in.Skip(size);
    FBuffer = in.Bytes(size);
    return in.Ok();
}

bool TSoundEntry::SaveToStream(TByteWriter& out)
{
    // A null buffer with size 0 is an empty sound, not an unloaded one, and is still written.
    if (FBuffer.isNull() && FSize != 0) {
        Parent.Log(QStringLiteral("sound \"%1\" is not loaded and cannot be written").arg(FSoundName));
        return false;
    }
    const QChar style(IsStyleCode(FSoundStyle) ? FSoundStyle : 1);
    // The cut comes after the style code is put in front, so the code counts towards the limit and
    // an overlong name loses its end.
    const QByteArray text = StringToNarrow(QString(style + FSoundName)).left(MaxNameText);
    FSize = uint32_t(FBuffer.size());
    out.U16(uint16_t(text.size()));
    out.Bytes(text);
    out.U8(0);
    out.U32(FPosition);
    out.U32(FSize);
    out.U8(FLoadWhenUsed ? 1 : 0);
    out.Bytes(FBuffer);
    return out.Ok();
}

void TSoundEntry::Reload()
{
    // With size 0 there is nothing to fetch: the buffer stays null and Play starts nothing.
    if (FPosition == 0 || !FBuffer.isNull() || FSize == 0)
        return;
    QByteArray data;
    if (ReadEntryData(Parent, u"sound", FPosition, FSize, data) == TEntryRead::Read)
        FBuffer = data;
}

void TSoundEntry::Remove()
{
    if (CanRelease())
        FBuffer = QByteArray();
}

void TSoundEntry::Play(TDGObjBase* obj, int32_t id, bool loop)
{
    if (FBuffer.isNull())
        Reload();
    if (FBuffer.isNull())
        return;
    TBassSoundManager& manager = Parent.SoundManager();
    manager.AutoSetVolume = FVolume;
    manager.Play(FBuffer, obj, id, loop);
    if (FLoadWhenUsed && CanRelease())
        FBuffer = QByteArray();
}

void TSoundEntry::Stop()
{
    Parent.SoundManager().StopAll();
    if (FLoadWhenUsed && CanRelease())
        FBuffer = QByteArray();
}

bool TSoundEntry::CanRelease() const
{
    return FPosition != 0 && !Parent.Designing();
}

}  // namespace kv
