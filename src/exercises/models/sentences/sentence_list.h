#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

namespace kv {

class TByteReader;
class TODFObj;

// One span of a sound tied to one span of a text, for reading along.
struct TWaveSentence {
    uint32_t WaveStart = 0;  // milliseconds
    uint32_t WaveEnd = 0;
    uint16_t TextStart = 0;  // characters
    uint16_t TextLen = 0;
    bool Used = true;
    // A name of the span; not stored.
    QString Content;

    // Within the span, both ends included; an empty span never is.
    bool InTime(uint32_t time) const { return WaveStart < WaveEnd && WaveStart <= time && time <= WaveEnd; }
};

// The sentence timings of a sound: which sentence is sounding at a time,
// where a text position is heard. Stored little-endian as the magic
// 0x0000DCA0, the entry count and 13 bytes an entry (wave start and end as
// u32, text start and length as u16, one byte Used).
class TSentenceList {
public:
    static constexpr uint32_t Magic = 0x0000DCA0;
    static constexpr int EntrySize = 13;

    TSentenceList();
    ~TSentenceList();
    TSentenceList(const TSentenceList&) = delete;
    TSentenceList& operator=(const TSentenceList&) = delete;

    int Count() const { return int(FList.size()); }
    // Bytes of the stored form.
    qint64 Size() const { return 8 + qint64(EntrySize) * Count(); }
    void Clear() { FList.clear(); }
    // The list owns the entry from now on.
    TWaveSentence& Add(std::unique_ptr<TWaveSentence> entry);
    // nullptr outside the list.
    TWaveSentence* GetItems(int index) const;
    // -1 for nullptr or an entry of no list of this one.
    int IndexOf(const TWaveSentence* entry) const;
    void DeleteItem(int index);
    void RemoveItem(const TWaveSentence* entry) { DeleteItem(IndexOf(entry)); }

    // The first entry, in list order, in time at `time`.
    TWaveSentence* ItemInTime(uint32_t time) const;
    // The first entry starting at the time rounded down to 100 ms.
    TWaveSentence* ItemAtTime(uint32_t time) const;
    // The first entry whose text span holds pos, its end included.
    TWaveSentence* ItemAtText(int pos) const;
    // As ItemAtText, but a position in the gap after one span and before
    // the next one's start gives that next entry.
    TWaveSentence* WaveOfText(int pos) const;
    // Drops every entry that holds another one's span: of two equal spans
    // the later goes, of nested ones the outer.
    void Optimize();

    QByteArray SaveToMemory() const;
    // False, the list left empty and a log line written, for bytes that are
    // not a sentence list or hold fewer entries than they announce.
    bool LoadFromMemory(const char* data, qint64 size);
    bool LoadFromMemory(const QByteArray& data) { return LoadFromMemory(data.constData(), data.size()); }
    // At the device's position.
    bool SaveToStream(QIODevice& device) const;
    bool LoadFromStream(QIODevice& device);
    // The file is replaced whole, or left as it was when it cannot be.
    bool SaveToFile(const QString& path) const;
    bool LoadFromFile(const QString& path);
    // The memo field of the table's current record. False, the list left
    // empty, without an open table or a readable list there.
    bool LoadFromODFMemo(TODFObj& table, QStringView field);

private:
    bool Read(TByteReader& in);

    std::vector<std::unique_ptr<TWaveSentence>> FList;
};

}  // namespace kv
