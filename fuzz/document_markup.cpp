// The markup text of formatted documents (the text block of the document
// stream, the view's FormatText): any text parses without reading or
// writing past the buffers, what it gives writes a markup that reads back
// to the same text, format bytes, objects and links, and the indexes of it have
// their word, sentence and paragraph.
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/hyper_links.h"
#include "documents/objects/editor_objects.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "qt_fuzz_app.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> Formats(const kv::TEditorBuffer& b)
{
    std::vector<uint8_t> bytes;
    for (qsizetype i = 0; i < b.TextLength() + 2; ++i)
        bytes.push_back(b.FormatByte(i));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A document's fonts are made on the platform's text layout.
    EnsureQtApplication();
    const QString markup = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto info = kv::TEditorInfo::Create(nullptr, kv::TRectF{0, 0, 600, 400});
    kv::TEditorBuffer& b = *info->eiBuffers;
    if (!b.SetFormatText(markup))
        std::abort();
    const auto back = kv::TEditorInfo::Create(nullptr, kv::TRectF{0, 0, 600, 400});
    back->eiBuffers->SetFormatText(b.FormatText());
    // An empty text writes no markup, so the bytes of its end pair are not kept.
    const bool formatsKept = b.TextLength() == 0 || Formats(*back->eiBuffers) == Formats(b);
    if (back->eiBuffers->Text() != b.Text() || !formatsKept || back->eiLinks->Count() != info->eiLinks->Count() ||
        back->eiObjects->Count() != info->eiObjects->Count())
        std::abort();
    // Some 300 indexes across the text, its ends and one past them: a walk
    // from each may cross the whole text.
    const qsizetype length = b.TextLength(), step = std::max<qsizetype>(1, length / 300);
    std::vector<qsizetype> indexes = {-1, 0, length - 1, length, length + 1};
    for (qsizetype i = 1; i < length; i += step)
        indexes.push_back(i);
    for (const qsizetype i : indexes) {
        qsizetype start = 0, end = 0;
        b.GetWordAt(i);
        b.GetSentenceRangeAt(i, start, end);
        info->eiParas->GetParaInfo(i, true);
        info->eiParas->GetPrevParaIndex(i);
        info->eiParas->GetNextParaIndex(i);
    }
    b.DeleteDoubleSpaceParas();
    b.DeleteParas(1);
    return 0;
}
