#pragma once

#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/hyper_links.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace kv::test {

// A document context over a 600 × 400 page, its text set from markup.
inline std::unique_ptr<TEditorInfo> NewDocument(QStringView markup = {})
{
    auto info = TEditorInfo::Create(nullptr, TRectF{0, 0, 600, 400});
    info->eiBuffers->SetFormatText(markup);
    return info;
}

// A format of the face at that height in points, all else zero.
inline TCharFormat FaceFormat(QStringView name, int16_t height = 12)
{
    TCharFormat f;
    f.ftFaceName.SetText(name);
    f.ftHeight = height;
    return f;
}

// The format bytes of the text, the end pair included.
inline std::vector<int> FormatBytes(const TEditorBuffer& b)
{
    std::vector<int> bytes;
    for (qsizetype i = 0; i < b.TextLength() + 2; ++i)
        bytes.push_back(b.FormatByte(i));
    return bytes;
}

// What a table, list or record writes.
template <class T> QByteArray Written(const T& stored)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    stored.Write(out);
    return bytes;
}

}  // namespace kv::test
