// Sentence timing lists come from files and table memos: any bytes load or
// leave the list empty, never reading past them, and a list that loads is
// stored in its announced size and reads back the same.
#include "exercises/models/sentences/sentence_list.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::TSentenceList list;
    if (!list.LoadFromMemory(bytes)) {
        if (list.Count() != 0)
            std::abort();
        return 0;
    }
    const QByteArray stored = list.SaveToMemory();
    kv::TSentenceList again;
    if (stored.size() != list.Size() || !again.LoadFromMemory(stored) || again.SaveToMemory() != stored)
        std::abort();
    return 0;
}
