// The stored tables of formatted documents come from memo fields and files:
// any bytes read as font records, paragraph records, a link block or marks,
// or fail with a reason, never past the input; what reads writes bytes that
// read back the same.
#include "documents/fonts/editor_fonts.h"
#include "documents/model/document_marks.h"
#include "documents/model/editor_info.h"
#include "documents/model/hyper_links.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "qt_fuzz_app.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <class T> QByteArray Written(const T& stored)
{
    QByteArray bytes;
    kv::TByteWriter out(bytes);
    stored.Write(out);
    return bytes;
}

// A reader that failed says why; one that read stayed inside its input.
void Check(const kv::TByteReader& in, bool ok)
{
    if (ok != in.Ok() || (!ok && in.Error().isEmpty()) || in.Pos() > in.Size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A document's fonts are made on the platform's text layout.
    EnsureQtApplication();
    if (size < 1)
        return 0;
    const auto info = kv::TEditorInfo::Create(nullptr, kv::TRectF{0, 0, 600, 400});
    kv::TByteReader in(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    const int count = data[0];
    const bool fonts = info->eiFonts->Read(in, count % 4 == 0 ? count : count % 4);
    Check(in, fonts);
    const bool paras = fonts && info->eiParas->Read(in, count % 3);
    if (fonts)
        Check(in, paras);
    kv::THyperLinks links;
    kv::TDocumentMarks marks;
    if (paras) {
        Check(in, links.Read(in));
        if (in.Ok())
            Check(in, marks.Read(in));
    }
    const auto back = kv::TEditorInfo::Create(nullptr, kv::TRectF{0, 0, 600, 400});
    const QByteArray fontBytes = Written(*info->eiFonts);
    kv::TByteReader fontIn(fontBytes);
    if (!back->eiFonts->Read(fontIn, info->eiFonts->Count()) || Written(*back->eiFonts) != fontBytes)
        std::abort();
    const QByteArray paraBytes = Written(*info->eiParas);
    kv::TByteReader paraIn(paraBytes);
    if (!back->eiParas->Read(paraIn, info->eiParas->Count()) || Written(*back->eiParas) != paraBytes)
        std::abort();
    const QByteArray linkBytes = Written(links);
    kv::THyperLinks linksBack;
    kv::TByteReader linkIn(linkBytes);
    if (!linksBack.Read(linkIn) || Written(linksBack) != linkBytes)
        std::abort();
    const QByteArray markBytes = Written(marks);
    kv::TDocumentMarks marksBack;
    kv::TByteReader markIn(markBytes);
    if (!marksBack.Read(markIn) || Written(marksBack) != markBytes)
        std::abort();
    return 0;
}
