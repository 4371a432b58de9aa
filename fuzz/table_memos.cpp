// Every memo of a table made of fuzzed bytes decoded as the scene's objects
// decode them: as a picture drawn into a frame, as the texts of both forms,
// and as a document moved into a view that lays it out and paints. Whatever
// the memo holds, each reader decodes within it or gives nothing.
// Input: a little-endian 32-bit length, that many table bytes, the memo bytes.
#include "database/memo/memo_tool.h"
#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "database/table/struct_item.h"
#include "documents/memo/memo_document_loader.h"
#include "documents/view/document_view.h"
#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/database/memo_readers.h"
#include "qt_fuzz_app.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr uint32_t MaxRecords = 16;
constexpr int ViewWidth = 240, ViewHeight = 160;

void Write(const QString& path, const char* data, qint64 size)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data, size);
}

void DrawPicture(kv::TODFFile& table, const QString& field)
{
    const std::unique_ptr<kv::TDibObject> picture = kv::ReadODFMemoPicture(table, field);
    if (!picture)
        return;
    kv::TDGDibContext context(64, 48);
    context.BeginScene();
    context.NormalDrawFrame(picture.get(), QPointF(0, 0), 0, 1);
    context.EndScene();
}

void ShowDocument(kv::TODFObj& component, int32_t recNo, const QString& field)
{
    kv::TDocumentView view;
    view.SetScaleFactor(1);
    view.SetSize(ViewWidth, ViewHeight);
    kv::LoadMemoToDocumentView(component, recNo, view, field);
    QImage picture(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter canvas(&picture);
        view.Paint(canvas);
    }
    view.SetOriginY(view.MaxScroll());
    if (view.RenderToBitmap().height() > 16384)
        std::abort();
}

void DecodeMemos(kv::TODFObj& component)
{
    kv::TODFFile* table = component.ODF();
    if (!table)
        return;
    const uint32_t records = std::min(table->Reccount(), MaxRecords);
    for (uint32_t k = 1; k <= records; ++k) {
        for (int f = 0; f < table->FieldCount(); ++f) {
            const kv::TStructItem* item = table->GetField(f);
            if (item->FieldType() != kv::ftMemo)
                continue;
            const QString field = item->Fieldname();
            table->Go(k);
            DrawPicture(*table, field);
            kv::ReadODFMemoText(*table, field);
            kv::ReadMemoText(component, int32_t(k), field);
            kv::ReadMemoAnsiText(component, int32_t(k), field);
            ShowDocument(component, int32_t(k), field);
            // The readers above may have moved the table; the field list stays.
            if (component.ODF() != table)
                return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static QTemporaryDir dir;
    if (size < 4)
        return 0;
    const uint32_t tableSize = std::min<uint32_t>(qFromLittleEndian<uint32_t>(data), uint32_t(size - 4));
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    const QString table = dir.filePath("t.odf");
    Write(table, bytes, tableSize);
    Write(dir.filePath("t.odm"), bytes + tableSize, qint64(size - 4 - tableSize));
    kv::TODFObj component;
    component.SetFilename(table);
    component.SetActive(true);
    DecodeMemos(component);
    return 0;
}
