// Any document text lays out in finite time into lines that start at the
// text's start and move forward, and the layout after an edit gives the
// lines of the whole pass. The first byte picks the page width, the second
// where one letter is typed; the rest is the document's markup text.
#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/editor_buffer.h"
#include "qt_fuzz_app.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct TLineState {
    uint32_t At;
    int Y;
    kv::TLineInfo Info;
    friend bool operator==(const TLineState&, const TLineState&) = default;
};

std::vector<TLineState> Lines(const kv::TEditorLines& lines)
{
    std::vector<TLineState> state;
    for (int i = 0; i < lines.Count(); ++i)
        state.push_back({lines.Items(i)->At, lines.Items(i)->YPosInDoc(), lines.Items(i)->LineInfo});
    return state;
}

void CheckLines(const kv::TEditorLines& lines)
{
    if (lines.Count() == 0 || lines.Items(0)->At != 0)
        std::abort();
    for (int i = 1; i < lines.Count(); ++i)
        if (lines.Items(i)->At <= lines.Items(i - 1)->At)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size < 2 || size > 4096)
        return 0;
    kv::TAbstractFormatEditor editor;
    const auto p = kv::TEditorProcessor::Create(editor, kv::TRectF{0, 0, 20.0f + data[0] * 3, 400});
    p->eiBuffers->SetFormatText(QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2)));
    p->CalculateLines();
    CheckLines(*p->eiLines);

    const qsizetype at = p->eiBuffers->TextLength() * data[1] / 255;
    if (!p->eiBuffers->InsertChar(u"ư", 0, at))
        return 0;
    p->RelayoutAfterEdit(at, 1);
    const std::vector<TLineState> relaid = Lines(*p->eiLines);
    p->CalculateLines();
    CheckLines(*p->eiLines);
    if (relaid != Lines(*p->eiLines))
        std::abort();
    return 0;
}
