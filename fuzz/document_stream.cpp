// Document streams come from memo fields, scene data and files, and the
// clipboard payload from other programs: any bytes load as a document or
// fail with a reason and leave the document as it was, never reading past
// the input; what loads is written, laid out nowhere, and reads back to the
// same stream. The first byte picks the document's reader, or the record of
// a document object that a scene file holds (read, played and drawn as the
// object layers' records are).
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/register_document_objects.h"
#include "layer_records.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "qt_fuzz_app.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Written(const kv::TEditorInfo& info)
{
    QByteArray bytes;
    kv::TByteWriter out(bytes);
    info.eiBuffers->SaveToStream(out);
    return bytes;
}

std::unique_ptr<kv::TEditorInfo> NewDocument()
{
    auto info = kv::TEditorInfo::Create(nullptr, kv::TRectF{0, 0, 600, 400});
    info->eiBuffers->SetFormatText(u"<f0>giữ nguyên");
    return info;
}

void Check(const kv::TByteReader& in, bool ok)
{
    if (ok != in.Ok() || (!ok && in.Error().isEmpty()) || in.Pos() > in.Size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size < 1)
        return 0;
    if (data[0] % 4 == 3) {
        static const kv::fuzz::TLayerKinds kinds(&kv::registerDocumentObjects);
        return kv::fuzz::FuzzLayerRecord(kinds, data + 1, size - 1);
    }
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const qint64 length = qint64(size - 1);
    const auto info = NewDocument();
    const QByteArray before = Written(*info);
    kv::TByteReader in(bytes, length);
    switch (data[0] % 4) {
    case 0: {
        const bool ok = info->eiBuffers->LoadData(in);
        Check(in, ok);
        if (!ok) {
            if (Written(*info) != before)
                std::abort();
            return 0;
        }
        break;
    }
    case 1: {
        const bool ok = info->eiBuffers->LoadTemplateFromBuffer(in);
        Check(in, ok);
        break;
    }
    default: {
        info->eiIndex = 2;
        const qsizetype n = info->eiBuffers->InsertDataFrom(in);
        if (n == 0 && in.Ok() && length >= 23 && Written(*info) != before)
            std::abort();
        break;
    }
    }
    // What the document holds now writes a stream that reads back the same.
    const QByteArray stream = Written(*info);
    const auto back = NewDocument();
    kv::TByteReader again(stream);
    if (!back->eiBuffers->LoadData(again) || !again.AtEnd())
        std::abort();
    const QByteArray twice = Written(*back);
    const auto third = NewDocument();
    kv::TByteReader more(twice);
    if (!third->eiBuffers->LoadData(more) || Written(*third) != twice)
        std::abort();
    return 0;
}
