/*
 * Reads and writes the fixed block at the start of a scene file. ReadSignature has to run before
 * ReadHeader, since the version it stores decides how long a header is taken. Write ignores the
 * Version and Mark fields and puts out Version9 and HeaderMark, so a head read as version 8 is
 * saved in the long layout.
 */
#include "scene/scene/scene_file_head.h"

#include "graphics/text/md5_text.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QFileInfo>

namespace kv {

namespace {

constexpr char SignatureText[] = "korvadelmist Animation";
constexpr int SignatureTextSize = 41;

// Text up to its first NUL inside a fixed field.
QByteArray FieldText(const QByteArray& field)
{
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

void FixedText(TByteWriter& out, const QByteArray& text, int size)
{
    // One byte is held back so that a NUL closes the field: a digest keeps at most 49 of its 50
    // bytes.
    const QByteArray t = text.left(size - 1);
    out.Bytes(t);
    out.Zeros(size - t.size());
}

}  // namespace

bool TSceneFileHead::ReadSignature(TByteReader& in)
{
    const QByteArray text = in.Bytes(SignatureTextSize);
    Version = in.I32();
    if (!in.Ok())
        return false;
    if (FieldText(text) != SignatureText)
        return in.Fail(QStringLiteral("not a scene file"));
    return true;
}

bool TSceneFileHead::ReadHeader(TByteReader& in)
{
    const qint64 start = in.Pos();
    ObjectCount = in.I32();
    PictureCount = in.I32();
    SoundCount = in.I32();
    ScriptCount = in.I32();
    Mark = in.I32();
    EnableSizeX = in.U8() != 0;
    EnableSizeY = in.U8() != 0;
    NotesSize = in.U16();
    ImportNamesBytes = in.U16();
    DisableAutoDrawing = in.U16() != 0;
    Digest.clear();
    PictureQuality = 0;
    // Any version but 8 takes the long form: 28 + 50 + 52 + 2 + 20 = 152 bytes.
    if (Version != Version8) {
        Digest = QString::fromLatin1(FieldText(in.Bytes(DigestSize)));
        in.Skip(52);
        PictureQuality = in.U16();
        in.Skip(20);
    }
    if (!in.Ok())
        return false;
    if (Mark != HeaderMark) {
        // Back past the four int32 counts to the mark itself, so the reader fails at the wrong
        // value.
        in.Seek(start + 16);
        return in.Fail(QStringLiteral("header mark %1, not %2").arg(Mark).arg(HeaderMark));
    }
    // ScriptCount is not checked here: ScriptRecords() takes 0 or less as none.
    if (ObjectCount < 0 || PictureCount < 0 || SoundCount < 0) {
        in.Seek(start);
        return in.Fail(QStringLiteral("negative counts in the header"));
    }
    return true;
}

void TSceneFileHead::Write(TByteWriter& out) const
{
    FixedText(out, SignatureText, SignatureTextSize);
    out.I32(Version9);
    out.I32(ObjectCount);
    out.I32(PictureCount);
    out.I32(SoundCount);
    out.I32(ScriptCount);
    out.I32(HeaderMark);
    out.U8(EnableSizeX ? 1 : 0);
    out.U8(EnableSizeY ? 1 : 0);
    out.U16(NotesSize);
    out.U16(ImportNamesBytes);
    out.U16(DisableAutoDrawing ? 1 : 0);
    FixedText(out, Digest.toLatin1(), DigestSize);
    out.Zeros(52);
    out.U16(PictureQuality);
    out.Zeros(20);
}

QString SceneNameDigest(const QString& fileName)
{
    // Only the last extension goes: "a.b.ext" gives the digest of "a.b".
    return MD5OfStr(QFileInfo(fileName).completeBaseName());
}

}  // namespace kv
