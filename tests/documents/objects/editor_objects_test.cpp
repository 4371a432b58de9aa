/*
 * Exercises the object list of a document: handing out ids, reading stored blocks, copying between
 * documents, stacking order, hit tests, floated objects and data supplied by a host. An object is
 * tied to the text by a \x01 character whose format byte holds the object's id, so a change of id
 * must reach the text too. Ids are one byte and 0 means none, which limits a list to 255 objects.
 * Hit tests go by where an object was last drawn, so the tests draw before they ask.
 */
#include "documents/model/record_io.h"
#include "documents/objects/caption_object.h"
#include "documents/objects/drawing_obj.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "documents/objects/sound_object.h"
#include "documents/objects/text_object.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;
using test::ObjectBytes;

std::unique_ptr<TObjectItem> Drawing(TEditorInfo& info, uint8_t id)
{
    return std::make_unique<TDrawingObj>(info, id, TRect{0, 0, 10, 10}, TDrawingInfo{}, TObjectInfo{});
}

// A stored record of a kind no class serves, with kind data of its own.
QByteArray UnknownKind(uint16_t kind, uint32_t dataBytes)
{
    TObjectInfo record;
    record.oiStyle = kind;
    // oiSize tells how many bytes of kind data follow the 200-byte record; it is all a reader has
    // to get past a kind it does not know.
    record.oiSize = dataBytes;
    QByteArray bytes;
    TByteWriter out(bytes);
    WriteRecord(out, record);
    out.Zeros(dataBytes);
    return bytes;
}

TEST(EditorObjects, IdsAreTheSmallestFreeOnes)
{
    const auto doc = NewDocument();
    TEditorObjects& list = *doc->eiObjects;
    // The gap at 3 must be filled before 5 is used.
    for (uint8_t id : {1, 2, 4})
        list.Add(Drawing(*doc, id));
    EXPECT_EQ(list.GetNewID(), 3);
    // No object answers to 9, so the list keeps its three.
    list.DeleteObject(9);
    EXPECT_EQ(list.Count(), 3);
    // 3 + 252 objects use up the ids 1 to 255. They are made with id 0, and the list gives them a
    // free one as it adds them.
    for (int i = 0; i < 252; ++i)
        EXPECT_TRUE(list.AddNewObject(Drawing(*doc, 0)));
    EXPECT_EQ(list.GetNewID(), 0);
    EXPECT_FALSE(list.AddNewObject(Drawing(*doc, 0)));
    // With no id left a copy is refused too, and 0 reports it.
    EXPECT_EQ(list.NewObjectFrom(list.GetObject(0)), 0);
}

TEST(EditorObjects, TheBlockReadsEveryRecordAndPassesOverUnknownKinds)
{
    const auto doc = NewDocument();
    TEditorObjects& list = *doc->eiObjects;
    QByteArray block;
    for (int id = 1; id <= 255; ++id)
        block += ObjectBytes(*Drawing(*doc, uint8_t(id)));
    block += UnknownKind(77, 13);
    block += "after";
    TByteReader in(block);
    // The 256 counts stored records, not objects: 255 drawings and the one that is passed over.
    ASSERT_TRUE(list.LoadFrom(in, 256)) << in.Error().toStdString();
    EXPECT_EQ(list.Count(), 255);
    // What follows the block is found at its place.
    EXPECT_EQ(in.Bytes(5), QByteArray("after"));
}

TEST(EditorObjects, ACutBlockSaysWhere)
{
    const auto doc = NewDocument();
    // The drawing takes 221 bytes. Of the second object the whole record and 30 of its 40 data
    // bytes are left.
    const QByteArray block = ObjectBytes(*Drawing(*doc, 1)) + UnknownKind(77, 40).left(230);
    TByteReader in(block);
    EXPECT_FALSE(doc->eiObjects->LoadFrom(in, 2));
    // Objects read before the cut stay in the list, unlike the records of a broken link block.
    EXPECT_EQ(doc->eiObjects->Count(), 1);
    // The position is where the kind data begins, 200 bytes into the second object, and not the
    // end of the input.
    EXPECT_EQ(in.FailPos(), 221 + 200);
    EXPECT_TRUE(in.Error().contains(u"object of kind 77")) << in.Error().toStdString();
}

TEST(EditorObjects, CopiesFromAnotherDocumentKeepTheirKindsUnderNewIds)
{
    const auto source = NewDocument();
    TCaptionInfo caption;
    caption.ciText = u'A';
    caption.ciFormat = test::FaceFormat(u"Arial", 30);
    source->eiObjects->Add(std::make_unique<TCaptionObject>(*source, 1, TObjectInfo{}, caption));
    source->eiObjects->Add(
        std::make_unique<TTextObject>(*source, 2, TObjectInfo{}, TTextInfo{}, QStringLiteral("ô")));
    const auto target = NewDocument(u"<f0>x\x01y\x01z\x01");
    // The characters at 1, 3 and 5 still carry ids of the source document, as text does just after
    // it was copied over.
    target->eiBuffers->SetFormatByte(1, 1);
    target->eiBuffers->SetFormatByte(3, 2);
    target->eiBuffers->SetFormatByte(5, 9);  // no such object
    target->eiObjects->Add(Drawing(*target, 1));
    // Id 1 is taken in the target, so the source's 1 becomes 2 and its 2 becomes 3, and the format
    // bytes in the given range follow. A character whose id matches no copied object turns into a
    // plain space.
    target->eiObjects->AddFrom(*source->eiObjects, 0, 5);
    ASSERT_EQ(target->eiObjects->Count(), 3);
    EXPECT_EQ(target->eiObjects->GetObject(1)->Kind(), okCaption);
    EXPECT_EQ(target->eiObjects->GetObject(2)->Kind(), okTextBox);
    EXPECT_EQ(target->eiBuffers->FormatByte(1), 2);
    EXPECT_EQ(target->eiBuffers->FormatByte(3), 3);
    EXPECT_EQ(target->eiBuffers->CharAt(5), u' ');
    EXPECT_EQ(target->eiBuffers->FormatByte(5), 0);
    // A copy must belong to the target, as the source document may be gone before it.
    EXPECT_EQ(&target->eiObjects->GetObject(1)->EditorInfo(), target.get());
}

TEST(EditorObjects, MarkupCarriesTheObjectRecords)
{
    const auto doc = NewDocument(u"<f0>a\x01");
    TObjectInfo record;
    // The name holds the angle brackets that markup uses for its own tags, so it has to be
    // protected on the way out and restored on the way in.
    record.SetName(u"bài <1>");
    doc->eiObjects->Add(std::make_unique<TImageObj>(*doc, 1, record, test::Filled(4, 4)));
    doc->eiBuffers->SetFormatByte(1, 1);
    const QString markup = doc->eiBuffers->FormatText();
    const auto back = NewDocument(markup);
    ASSERT_EQ(back->eiObjects->Count(), 1);
    const TObjectItem& o = *back->eiObjects->GetObject(0);
    EXPECT_EQ(o.Kind(), okPicture);
    EXPECT_EQ(o.ObjectInfo().Name(), record.Name());
    // The record in the markup has no picture data, so the object comes back as linked and looks
    // to the host for it.
    EXPECT_TRUE(o.ObjectInfo().oiLink);
    EXPECT_EQ(back->eiObjects->ObjectOfTextIndex(record.Name()), 1);
    EXPECT_EQ(back->eiObjects->IndexOf(1), 1);
}

TEST(EditorObjects, ZOrderAndHitTestsTopmostFirst)
{
    const auto doc = NewDocument();
    TEditorObjects& list = *doc->eiObjects;
    list.Add(Drawing(*doc, 1));
    list.Add(Drawing(*doc, 2));
    TDGDibContext canvas(10, 10);
    for (int i = 0; i < 2; ++i)
        list.GetObject(i)->DrawObject(canvas, 0, 0, false);
    // Both drawings cover the same spot; the later one in the list lies on top.
    EXPECT_EQ(list.ObjectAt(3, 3)->ID(), 2);
    // Sending to the back moves the object to index 0, so list order and stacking order remain one
    // and the same.
    list.SendToBack(list.GetObject(1));
    EXPECT_EQ(list.GetObject(0)->ID(), 2);
    EXPECT_EQ(list.ObjectAt(3, 3)->ID(), 1);
    list.BringToFront(list.GetObject(0));
    EXPECT_EQ(list.GetObject(1)->ID(), 2);
    TObjectItem* on = nullptr;
    EXPECT_TRUE(list.MouseDown(3, 3, on));
    EXPECT_EQ(on->ID(), 2);
    // Once the drawn positions are forgotten nothing can be hit until the next drawing.
    list.ZeroObjPos();
    EXPECT_FALSE(list.ObjectAt(3, 3));
}

TEST(EditorObjects, FloatedObjectsByTheirPositionAndMargins)
{
    const auto doc = NewDocument();  // bounds 600 × 400
    TEditorObjects& list = *doc->eiObjects;
    EXPECT_EQ(list.GetObjsHeight(), 0);
    TObjectInfo record;
    record.oiFloated = true;
    record.oiLayout = 1;
    record.oiPosition = 100;
    list.Add(std::make_unique<TImageObj>(*doc, 1, record, test::Filled(60, 30)));
    TObjectItem& o = *list.GetObject(0);
    // The 30-pixel picture has a margin of 3 pixels above and below, so its band runs from 100 to
    // 136.
    EXPECT_EQ(list.GetObjsHeight(), 100 + 36);
    // 120 falls inside that band and 20 lies above it.
    EXPECT_EQ(list.GetWrapObjectAt(120, 0), &o);
    EXPECT_FALSE(list.GetWrapObjectAt(20, 0));
    list.InvalidPositionObjects();
    EXPECT_FALSE(list.GetWrapObjectAt(120, 0));  // until the layout places it again

    TDGDibContext canvas(10, 10);
    list.PrintFloatedObjectAt(canvas, 50, true, 7, 8);
    // The outer width is 60 + 6 = 66, so the outer box starts at 534 and the picture, 3 pixels
    // further in, at 537.
    EXPECT_EQ(o.TheX, 600 + 3 - 66);  // against the right bound
    // The offset 50 given to the call is taken off: 103 - 50 = 53.
    EXPECT_EQ(o.TheY, 100 + 3 - 50);
    EXPECT_EQ(o.OriginX(), 7);
    o.SetShowing(false);
    list.PrintFloatedObjectAt(canvas, 500, false, 0, 0);  // its band lies above the bounds
    EXPECT_FALSE(o.Showing());

    // Placed by a point: x is kept inside the bounds and becomes the margin.
    EXPECT_TRUE(list.SetFloatedAt(o, 1000, 40));
    EXPECT_EQ(o.ObjectInfo().oiPosition, 40);
    // 1000 lies beyond the right bound of 600, so the object ends flush with it and no right
    // margin remains.
    EXPECT_DOUBLE_EQ(o.ObjectInfo().oiMargins.omRight, 0);
    // The same point again changes nothing, and the call says so by returning false.
    EXPECT_FALSE(list.SetFloatedAt(o, 1000, 40));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A host that keeps the data of linked objects and hears their clicks.
class THostDocument : public TEditorInfo {
public:
    THostDocument(TKey key, QObject* editor, const TRectF& bounds) : TEditorInfo(key, editor, bounds) {}
    QByteArray ObjectGetData(const TObjectInfo& info) override
    {
        // Noting the name lets the test prove that the host was asked once, and for which object.
        Asked.push_back(info.Name());
        return Data;
    }
    void ObjectClick(TObjectItem& object, int, int) override { Clicked.push_back(object.ID()); }

    QByteArray Data;
    QStringList Asked;
    std::vector<int> Clicked;
};

TEST(EditorObjects, LinkedObjectsTakeTheirDataFromTheHost)
{
    auto host = TEditorInfo::Create<THostDocument>(nullptr, TRectF{0, 0, 600, 400});
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        test::Filled(8, 5).save(&buffer, "PNG");
    }
    host->Data = png;
    // An object record of the markup is linked: the host gives the picture.
    host->eiBuffers->SetFormatText(u"<f0>a\x01<o1\r\n1\r\nhình\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0>");
    host->eiBuffers->SetFormatByte(1, 1);
    ASSERT_EQ(host->eiObjects->Count(), 1);
    EXPECT_EQ(host->Asked, QStringList{QStringLiteral("hình")});
    TObjectItem& picture = *host->eiObjects->GetObject(0);
    // The record gives no size; 8 is the width of the PNG that the host returned.
    EXPECT_EQ(picture.ObjectInfo().oiWidth, 8);
    // Linked, it is stored as its bare record.
    EXPECT_EQ(test::ObjectBytes(picture).size(), 200);

    // A click on an object reaches the host, but a sound with data of its own keeps it.
    TDGDibContext canvas(10, 10);
    picture.DrawObject(canvas, 0, 20, false);
    EXPECT_TRUE(picture.MouseDown(2, 18));
    host->Data.clear();
    host->eiObjects->Add(std::make_unique<TSoundObject>(*host, 2, TObjectInfo{}, QByteArray("wave")));
    host->eiObjects->GetObject(1)->OnClick(0, 0);
    // Only the picture's id was noted: the sound handled its click itself.
    EXPECT_EQ(host->Clicked, std::vector<int>{1});
}

TEST(EditorObjects, APictureFromABufferTakesAFreeId)
{
    const auto doc = NewDocument();
    doc->eiObjects->Add(Drawing(*doc, 1));
    // The source has id 1, which the document already uses, so the inserted picture must get 2.
    TImageObj source(*doc, 1, TObjectInfo{}, test::Filled(3, 3));
    const QByteArray bytes = test::ObjectBytes(source);
    TByteReader in(bytes);
    TObjectItem* image = doc->eiObjects->InsertImageFromBuffer(in);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->ID(), 2);
    EXPECT_EQ(image->ObjectInfo().oiWidth, 3);
    // 250 bytes keep the whole record and 50 bytes of the picture data, so the read fails in the
    // kind data.
    const QByteArray cutBytes = bytes.left(250);
    TByteReader cut(cutBytes);
    EXPECT_FALSE(doc->eiObjects->InsertImageFromBuffer(cut));
    EXPECT_FALSE(cut.Error().isEmpty());
}

}  // namespace
}  // namespace kv
