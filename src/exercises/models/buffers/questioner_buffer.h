#pragma once

#include "exercises/models/buffers/exercise_buffer_pieces.h"
#include "exercises/models/buffers/pic_button_record.h"
#include "exercises/models/questioner/question_list.h"
#include "graphics/image/large_image.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

namespace kv {

// The data of a questions-over-a-picture exercise, signed "OLYQE"
// (version 3; "HUXQE" is version 2 and "WUE" version 1, without the
// button text colour and the buttons' colours; case does not matter):
//
//   0  signature and a NUL (6)        6 picture block size (u32)
//  10  question picture size (u32, not trusted)
//  14  item count (u16)              16 button count (u16)
//  18  picture tile count (u16)      20 picture scale (u16), 0 read as 1
//  22  button text colour (u32, version 3 only)
//
// then the picture, the question picture (one DEX image), the item
// records, the button records (their picture is the question picture) and
// the question list.
struct TExerQuestionerData {
    int Version = 3;
    uint16_t Scale = 1;
    TColor ButtonTextColor = 0x00FFFFFF;
    // Never null after a read.
    std::unique_ptr<TLargeImage> Picture;
    std::shared_ptr<const TDibObject> QuestionDib;
    std::vector<TExerItemRecord> Items;
    std::vector<TExerPicButtonRecord> Buttons;
    TExerQuestionList Questions;

    // False, with the reason in error ("byte N: what"), for bytes that are
    // not a whole buffer; the data is then as before.
    bool Read(QByteArrayView bytes, QString& error);
    // Always version 3; empty without a picture or a question picture.
    QByteArray Write(int quality) const { return Picture ? Write(*Picture, Questions, quality) : QByteArray(); }
    // With the picture and questions given (a model's, which it keeps) in
    // place of its own.
    QByteArray Write(const TLargeImage& picture, const TExerQuestionList& questions, int quality) const;
};

}  // namespace kv
