#pragma once

#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/fake_scene.h"

#include <QImage>
#include <memory>
#include <vector>

namespace kv::test {

// The objects' fake scene with a picture table: Reload answers the table's
// picture and counts, and releasing a picture drops it from every object
// that shows it, as the scene does.
class TPictureScene : public TFakeScene {
public:
    // A new picture of the table, every pixel of colour but for those given transparent.
    int AddPicture(int w, int h, QRgb color, const std::vector<QPoint>& holes = {})
    {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        for (const QPoint p : holes)
            image.setPixel(p, 0);
        return AddPicture(image);
    }
    int AddPicture(const QImage& image)
    {
        auto dib = std::make_unique<TDibObject>(true);
        dib->AssignBitmap(image);
        dib->CreateAlphaBuffer();
        Table.push_back(std::move(dib));
        return int(Table.size()) - 1;
    }
    // Makes obj show picture `index` of the table.
    void Show(TDGObjBase& obj, int index)
    {
        obj.SetID(int16_t(index));
        obj.ChangeDibObject(Table[size_t(index)].get());
    }

    TDibObject* GetDib(int index) override
    {
        return index >= 0 && index < int(Table.size()) ? Table[size_t(index)].get() : nullptr;
    }
    TDibObject* LoadedDib(int index) override { return GetDib(index); }
    TDibObject* Reload(int index) override
    {
        ++Reloads;
        return GetDib(index);
    }
    void TryRemoveDib(int index, TDGObjBase* obj) override
    {
        TFakeScene::TryRemoveDib(index, obj);
        for (const auto& o : Objects) {
            if (o->ID() == index)
                o->ChangeDibObject(nullptr);
        }
    }

    std::vector<std::unique_ptr<TDibObject>> Table;
    int Reloads = 0;
};

// An object's whole record as the scene writes it.
inline QByteArray RecordOf(TDGObjBase& obj)
{
    QByteArray data;
    TByteWriter out(data);
    obj.Write(out);
    return data;
}

// What the scene's factory does with a record: the head, a blank object of
// the kind, Read, then the head's id.
template <typename T>
std::unique_ptr<T> ReadRecordOf(TDGSceneServices& scene, const QByteArray& data, TDibObject* picture)
{
    TByteReader in(data.constData(), data.size());
    const int16_t id = in.I16();
    in.U8();
    auto obj = std::make_unique<T>(BlankObject);
    if (!obj->Read(scene, picture, in, 0))
        return nullptr;
    obj->SetID(id);
    return obj;
}

}  // namespace kv::test
