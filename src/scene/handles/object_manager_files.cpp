/*
 * Gives scripts byte-level access to files of the data folder through integer handles. A name goes
 * through Resolve before the disk is touched, HoldFile opens the file and puts it in the handle
 * table, and later calls find it again with File, which yields null for a dead handle or another
 * kind. Reads and writes share the file's single position, so each call starts where the previous
 * one left it. Script numbers pass through IntegerForm and WidthOfCount before they become offsets
 * or bytes.
 */
#include "scene/handles/object_manager.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/code_page.h"
#include "platform/rounding.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

namespace {

// Bytes of the numbers FileReadValue and FileWriteValue move, by count.
constexpr int ValueWidth[] = {0, 1, 2, 2, 4};

int WidthOfCount(int32_t count)
{
    // The range test comes first because the count is a script's number and indexes the table
    // directly.
    return count >= 1 && count <= 4 ? ValueWidth[count] : 0;
}

// A script number as a whole number, rounded with halves to even; none for
// NaN, infinities and values beyond the 64-bit range.
std::optional<int64_t> IntegerForm(double value)
{
    // 2^63 is exact as a double while the largest int64_t is not, so the upper test is >= and the
    // lower one <. Outside these bounds the cast below would be undefined.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    const double rounded = RoundHalfEvenF(value);
    if (!std::isfinite(rounded) || rounded < -limit || rounded >= limit)
        return std::nullopt;
    return int64_t(rounded);
}

// Files are opened unbuffered, so a write either reaches the file or fails
// here, where the script can learn of it.
bool WriteAll(QFile& file, QByteArrayView bytes)
{
    return file.isWritable() && file.write(bytes.data(), bytes.size()) == bytes.size();
}

// What is left of the file from its position, at most `wanted` bytes.
qint64 Available(const QFile& file, qint64 wanted)
{
    // A position past the end makes the difference negative, which the clamp turns into 0. wanted
    // must not be negative, or the clamp's bounds would cross.
    return std::clamp<qint64>(file.size() - file.pos(), 0, wanted);
}

// Puts the position back afterwards, so a caller may ask in the middle of reading.
bool StartsWithUtf8Mark(QFile& file)
{
    const qint64 at = file.pos();
    file.seek(0);
    const bool mark = file.read(3) == "\xEF\xBB\xBF";
    file.seek(at);
    return mark;
}

}  // namespace

int32_t TDGObjectManager::HoldFile(std::unique_ptr<QFile> file, QIODevice::OpenMode mode)
{
    // When opening fails, the file object dies here with its pointer and no handle is used up.
    return file->open(mode | QIODevice::Unbuffered) ? Add(std::move(file)) : 0;
}

int32_t TDGObjectManager::CreateFile(QStringView fileName)
{
    const QString path = Resolve(fileName);
    return path.isEmpty() ? 0
                          : HoldFile(std::make_unique<QFile>(path), QIODevice::ReadWrite | QIODevice::Truncate);
}

int32_t TDGObjectManager::OpenFile(QStringView fileName, bool writeMode)
{
    const QString path = Resolve(fileName);
    if (path.isEmpty())
        return 0;
    // ReadWrite alone would create a missing file; ExistingOnly makes the open fail instead.
    const QIODevice::OpenMode mode =
        writeMode ? QIODevice::ReadWrite | QIODevice::ExistingOnly : QIODevice::ReadOnly;
    return HoldFile(std::make_unique<QFile>(path), mode);
}

bool TDGObjectManager::CloseFile(int32_t handle)
{
    // Dropping the table entry destroys the QFile, which closes it.
    return Free<QFile>(handle);
}

bool TDGObjectManager::FileExists(QStringView fileName) const
{
    const QString path = Resolve(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool TDGObjectManager::DeleteFile(QStringView fileName)
{
    const QString path = Resolve(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile() && QFile::remove(path);
}

QString TDGObjectManager::FileReadLn(int32_t handle)
{
    QFile* file = File(handle);
    if (!file)
        return {};
    const qint64 start = file->pos();
    // Asked on every call, since the mark at the start of the file decides the decoding of later
    // lines too.
    const bool utf8 = StartsWithUtf8Mark(*file);
    QByteArray line;
    qint64 ending = 0;  // bytes of the line end: 0 at the end of the file, 1 or 2
    for (;;) {
        // Reads in blocks and usually overshoots the line; the seek at the end corrects the
        // position.
        const QByteArray chunk = file->read(4096);
        if (chunk.isEmpty())
            break;
        const qsizetype cr = chunk.indexOf('\r'), lf = chunk.indexOf('\n');
        const qsizetype at = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        if (at < 0) {
            line += chunk;
            continue;
        }
        line += chunk.left(at);
        ending = 1;
        if (chunk[at] == '\r') {
            char next = 0;
            // A CR may be the last byte of its block, and its LF then has to be fetched from the
            // file. At the end of the file next stays 0 and the CR counts alone.
            if (at + 1 < chunk.size())
                next = chunk[at + 1];
            else
                file->getChar(&next);
            ending += next == '\n';
        }
        break;
    }
    qint64 mark = 0;
    if (utf8 && start == 0 && line.startsWith("\xEF\xBB\xBF")) {
        line.remove(0, 3);
        mark = 3;
    }
    // Counted in raw bytes, before decoding. For "ab", CR, LF, "cd" read from 0, the line has 2
    // bytes and the ending 2, so the next read starts at 4.
    file->seek(start + mark + line.size() + ending);
    return utf8 ? QString::fromUtf8(line) : NarrowToString(line);
}

bool TDGObjectManager::FileWriteLn(int32_t handle, QStringView text)
{
    QFile* file = File(handle);
    return file && WriteAll(*file, StringToNarrow(text) + "\r\n");
}

bool TDGObjectManager::IsEndOfFile(int32_t handle) const
{
    const QFile* file = File(handle);
    // The position can lie beyond the end after a seek, hence >= rather than ==.
    return !file || file->pos() >= file->size();
}

double TDGObjectManager::FilePosition(int32_t handle) const
{
    const QFile* file = File(handle);
    return file ? double(file->pos()) : 0;
}

double TDGObjectManager::FileSetPosition(int32_t handle, double position)
{
    QFile* file = File(handle);
    if (!file)
        return 0;
    const std::optional<int64_t> to = IntegerForm(position);
    if (to && *to >= 0)
        file->seek(*to);
    return double(file->pos());
}

double TDGObjectManager::FileSize(int32_t handle) const
{
    const QFile* file = File(handle);
    return file ? double(file->size()) : 0;
}

double TDGObjectManager::FileReadValue(int32_t handle, int32_t count)
{
    QFile* file = File(handle);
    const int width = WidthOfCount(count);
    if (!file || width == 0)
        return 0;
    QByteArray bytes = file->read(Available(*file, width));
    // Zeros go in at the high end: a single byte 0xFF left in the file reads as 255 with count 3,
    // not as -1.
    bytes.append(width - bytes.size(), '\0');
    TByteReader in(bytes);
    switch (count) {
    case 1: return in.U8();
    case 2: return in.U16();
    case 3: return in.I16();
    default: return in.I32();
    }
}

bool TDGObjectManager::FileWriteValue(int32_t handle, double value, int32_t count)
{
    QFile* file = File(handle);
    const int width = WidthOfCount(count);
    const std::optional<int64_t> number = IntegerForm(value);
    if (!file || width == 0 || !number)
        return false;
    QByteArray bytes;
    TByteWriter out(bytes);
    // The unsigned casts keep the low bits: with count 1, 300 is written as 44 and -1 as 255.
    if (width == 1)
        out.U8(uint8_t(*number));
    else if (width == 2)
        out.U16(uint16_t(*number));
    else
        out.U32(uint32_t(*number));
    return WriteAll(*file, bytes);
}

QString TDGObjectManager::FileReadText(int32_t handle, int32_t count)
{
    QFile* file = File(handle);
    if (!file || count < 1)
        return {};
    // The position moves past all the bytes read, including those after a zero byte that are left
    // out of the result.
    const QByteArray bytes = file->read(Available(*file, count));
    const qsizetype zero = bytes.indexOf('\0');
    return NarrowToString(zero < 0 ? bytes : bytes.left(zero));
}

QString TDGObjectManager::FileReadUnicodeText(int32_t handle, int32_t count)
{
    QFile* file = File(handle);
    if (!file || count < 1)
        return {};
    // Widened before doubling, because a count of 2^30 or more would overflow 32 bits.
    const QByteArray bytes = file->read(Available(*file, 2 * qint64(count)));
    TByteReader in(bytes);
    QString text;
    // An odd last byte is consumed but yields no character.
    while (in.CanTake(2)) {
        const char16_t unit = in.U16();
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

bool TDGObjectManager::FileWriteText(int32_t handle, QStringView text, int32_t count)
{
    QFile* file = File(handle);
    if (!file)
        return false;
    if (count < 1)
        return true;
    const QByteArray bytes = StringToNarrow(text.left(count));
    if (!WriteAll(*file, bytes))
        return false;
    // The zeros that fill up the count go out in pieces: a count from a
    // script must not decide how much memory is taken at once.
    const QByteArray zeros(std::min<qint64>(count, 65536), '\0');
    // With count 100000 and 10 bytes of text, 99990 zeros remain and go out as 65536 and 34454. A
    // failure midway leaves the earlier pieces in the file.
    for (qint64 left = count - bytes.size(); left > 0; left -= zeros.size())
        if (!WriteAll(*file, QByteArrayView(zeros).first(std::min<qint64>(left, zeros.size()))))
            return false;
    return true;
}

}  // namespace kv
