#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace kv {

class TFieldIo;

// Kind codes of embedded objects. Records of the two older picture codes are
// read as pictures and keep their code.
enum TDocObjectKind : uint16_t {
    okPicture = 1,
    okSound = 3,
    okOldPicture = 5,
    okCaption = 6,
    okDrawing = 7,
    okTextBox = 9,
    okOldPicture2 = 10,
    okEquation = 257,
};

// Margins around a floated object, in points.
struct TObjectMargins {
    double omLeft = 2.0;
    double omTop = 2.0;
    double omRight = 2.0;
    double omBottom = 2.0;
};

// The 200-byte head of every embedded object in the document stream and in
// the clipboard payload; the object's kind data follows it. Sizes are in
// data pixels (96 per inch); the defaults are those of a new object.
struct TObjectInfo {
    static constexpr qsizetype NameSize = 129;
    static constexpr int MaxNameLength = 128;

    uint16_t oiStyle = 0;                   // TDocObjectKind
    uint8_t oiID = 0;                       // the format byte of the object's anchor
    std::array<char, NameSize> oiIDText{};  // the name the host knows it by
    uint16_t oiWidth = 0;
    uint16_t oiHeight = 0;
    uint32_t oiSize = 0;   // bytes of kind data after the head
    bool oiLink = false;   // the host keeps the kind data and hands it over when asked
    int16_t oiAction = 0;  // 1 while a sound object is open
    uint16_t oiBelowHeight = 0;
    bool oiFloated = false;
    int32_t oiPosition = 0;
    uint8_t oiLayout = 0;  // side of a floated object: 0 left, 1 right
    int32_t oiData = 0;    // the host's value
    TObjectMargins oiMargins;
    bool oiWrapText = true;
    uint32_t oiAnchorAt = 0;
    uint8_t oiScale = 0;  // size divisor; 0 counts as 1
    bool oiAutoDark = false;
    uint16_t oiReservedWord = 0;
    int32_t oiReserved2 = 0;

    void Fields(TFieldIo& io);

    QString Name() const;
    // Cut at a NUL and to 128 characters of the code page of stored names.
    void SetName(QStringView name);

    // The text form that the markup carries: twelve numbers on lines joined
    // by CR LF (the name as the third).
    QString GetTextData() const;
    // A record from that form: all zero (no margins, no sizes) and linked,
    // since the form carries no kind data; a text of fewer than ten lines
    // gives an all-zero record that is not linked. A line that is no number
    // reads as 0.
    static TObjectInfo FromText(QStringView text);
};

}  // namespace kv
