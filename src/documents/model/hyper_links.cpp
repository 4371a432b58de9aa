/*
 * Edits the document's links and converts the list to and from its stored block, a 16-bit count
 * followed by the records. DataSize, Read and Write have to agree on that form.
 */
#include "documents/model/hyper_links.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

void THyperLinks::SetHyperLinkAt(int32_t start, int32_t end, QStringView text, int32_t data, QStringView comment)
{
    // With 10 .. 20, a link over 5 .. 12 goes but one over 5 .. 30 stays, and both then overlap
    // the new link.
    RemoveAt(start, end);
    if (!comment.isEmpty())
        Append(TLinkItem::CreateAsComment(start, end, int16_t(data), comment));
    else
        Append(std::make_unique<TLinkItem>(start, end, text, data));
}

void THyperLinks::NewLinkFromText(QStringView text)
{
    Append(TLinkItem::CreateFromText(text));
}

uint32_t THyperLinks::DataSize() const
{
    if (List.empty())
        return 0;
    qint64 size = 2;
    for (const auto& item : List)
        size += item->GetSize();
    return uint32_t(size);
}

bool THyperLinks::Read(TByteReader& in)
{
    const uint16_t count = in.U16();
    std::vector<std::unique_ptr<TLinkItem>> read;
    for (uint16_t i = 0; in.Ok() && i < count; ++i)
        if (auto item = TLinkItem::Read(in))
            read.push_back(std::move(item));
    // Records read so far are still in the local list, so failing here leaves the document's links
    // untouched.
    if (!in.Ok())
        return false;
    for (auto& item : read)
        Append(std::move(item));
    return true;
}

void THyperLinks::Write(TByteWriter& out) const
{
    out.U16(uint16_t(List.size()));
    for (const auto& item : List)
        item->Write(out);
}

}  // namespace kv
