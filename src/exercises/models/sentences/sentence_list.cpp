/*
 * Keeps an owned, ordered list of sound and text spans, searches it from the front, and converts
 * it to and from a small binary form. Saving to a stream or file writes the bytes SaveToMemory
 * builds, and the loaders hand their source to Read. A load replaces the old entries even when it
 * fails, so pointers obtained before it must not be used afterwards.
 */
#include "exercises/models/sentences/sentence_list.h"

#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "exercises/models/base/data_text.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

namespace kv {

TSentenceList::TSentenceList() = default;
TSentenceList::~TSentenceList() = default;

TWaveSentence& TSentenceList::Add(std::unique_ptr<TWaveSentence> entry)
{
    Q_ASSERT(entry);
    FList.push_back(std::move(entry));
    return *FList.back();
}

TWaveSentence* TSentenceList::GetItems(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

int TSentenceList::IndexOf(const TWaveSentence* entry) const
{
    for (int i = 0; entry && i < Count(); ++i) {
        if (FList[size_t(i)].get() == entry)
            return i;
    }
    return -1;
}

void TSentenceList::DeleteItem(int index)
{
    // The range check also absorbs the -1 from IndexOf, so RemoveItem with an unknown entry
    // changes nothing. Erasing destroys the entry, and pointers to it become invalid.
    if (index >= 0 && index < Count())
        FList.erase(FList.begin() + index);
}

TWaveSentence* TSentenceList::ItemInTime(uint32_t time) const
{
    for (const auto& entry : FList) {
        if (entry->InTime(time))
            return entry.get();
    }
    return nullptr;
}

TWaveSentence* TSentenceList::ItemAtTime(uint32_t time) const
{
    // A time of 1234 looks for a start of exactly 1200, so only entries that start on a multiple
    // of 100 can be found.
    const uint32_t start = time - time % 100;
    for (const auto& entry : FList) {
        if (entry->WaveStart == start)
            return entry.get();
    }
    return nullptr;
}

namespace {

bool SpanHolds(const TWaveSentence& entry, int pos)
{
    // A span at 10 with length 5 holds 10 to 15. A span that starts at 15 shares that position,
    // and the earlier list entry wins.
    return entry.TextStart <= pos && pos <= entry.TextStart + entry.TextLen;
}

}  // namespace

TWaveSentence* TSentenceList::ItemAtText(int pos) const
{
    for (const auto& entry : FList) {
        if (SpanHolds(*entry, pos))
            return entry.get();
    }
    return nullptr;
}

TWaveSentence* TSentenceList::WaveOfText(int pos) const
{
    for (size_t i = 0; i < FList.size(); ++i) {
        const TWaveSentence& entry = *FList[i];
        if (SpanHolds(entry, pos))
            return FList[i].get();
        // With spans 0 to 4 and 8 to 12, position 6 gives the second. This relies on neighbours in
        // the list being in text order; a position behind the last span finds nothing.
        if (i + 1 < FList.size() && pos > entry.TextStart + entry.TextLen && pos < FList[i + 1]->TextStart)
            return FList[i + 1].get();
    }
    return nullptr;
}

void TSentenceList::Optimize()
{
    // Going backwards keeps the indices still to be visited valid after a deletion, and makes the
    // later of two equal spans the one that goes. For 0-1000 and 200-400 the first is dropped.
    for (int i = Count() - 1; i >= 0; --i) {
        const TWaveSentence& outer = *FList[size_t(i)];
        for (int j = 0; j < Count(); ++j) {
            const TWaveSentence& inner = *FList[size_t(j)];
            if (j != i && inner.WaveStart >= outer.WaveStart && inner.WaveEnd <= outer.WaveEnd) {
                DeleteItem(i);
                // The deleted entry is what `outer` refers to, so the inner loop must end here.
                break;
            }
        }
    }
}

QByteArray TSentenceList::SaveToMemory() const
{
    QByteArray bytes;
    bytes.reserve(Size());
    TByteWriter out(bytes);
    out.U32(Magic);
    out.U32(uint32_t(FList.size()));
    for (const auto& entry : FList) {
        // Field order and widths must match Read, and their sum of 4 + 4 + 2 + 2 + 1 bytes must
        // stay equal to EntrySize.
        out.U32(entry->WaveStart);
        out.U32(entry->WaveEnd);
        out.U16(entry->TextStart);
        out.U16(entry->TextLen);
        out.U8(entry->Used ? 1 : 0);
    }
    return bytes;
}

bool TSentenceList::Read(TByteReader& in)
{
    Clear();
    const uint32_t magic = in.U32(), count = in.U32();
    if (!in.Ok() || magic != Magic) {
        qCWarning(lcExercises).noquote() << "sentence list: not a sentence list" << in.Error();
        return false;
    }
    // 64-bit arithmetic: no count makes the size wrap and pass.
    if (!in.Require(uint64_t(EntrySize) * count, u"sentence entries")) {
        qCWarning(lcExercises).noquote() << "sentence list:" << in.Error();
        return false;
    }
    // Memory is set aside only after the size check has accepted the count.
    FList.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<TWaveSentence>();
        entry->WaveStart = in.U32();
        entry->WaveEnd = in.U32();
        entry->TextStart = in.U16();
        entry->TextLen = in.U16();
        entry->Used = in.U8() != 0;
        FList.push_back(std::move(entry));
    }
    if (in.Ok())
        return true;
    qCWarning(lcExercises).noquote() << "sentence list:" << in.Error();
    // Entries read before the failure are discarded too, so a caller gets the whole list or none
    // of it.
    Clear();
    return false;
}

bool TSentenceList::LoadFromMemory(const char* data, qint64 size)
{
    TByteReader in(data, size);
    return Read(in);
}

bool TSentenceList::SaveToStream(QIODevice& device) const
{
    const QByteArray bytes = SaveToMemory();
    return device.write(bytes) == bytes.size();
}

bool TSentenceList::LoadFromStream(QIODevice& device)
{
    TByteReader in(device);
    return Read(in);
}

bool TSentenceList::SaveToFile(const QString& path) const
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit; a failed open or short write ends the chain
    // before that and leaves the old file in place.
    return file.open(QIODevice::WriteOnly) && SaveToStream(file) && file.commit();
}

bool TSentenceList::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    return LoadFromStream(file);
}

bool TSentenceList::LoadFromODFMemo(TODFObj& table, QStringView field)
{
    TODFFile* odf = table.Active() ? table.ODF() : nullptr;
    if (!odf) {
        Clear();
        return false;
    }
    const QByteArray bytes = odf->ReadFromMemo(field);
    // An empty memo returns false without a log line, unlike bytes that Read turns down.
    if (bytes.isEmpty()) {
        Clear();
        return false;
    }
    return LoadFromMemory(bytes);
}

}  // namespace kv
