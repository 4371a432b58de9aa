#pragma once

#include "objects/interactive/character/frame_obj.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TDibObject;

// The fixed head of a character file, as stored at its start.
struct TCharFileHeader {
    static constexpr qint64 Size = 54;
    static constexpr uint32_t Version1 = 0x00010000;
    static constexpr uint32_t Version2 = 0x00020000;
    static constexpr uint32_t Version3 = 0x00030000;

    QString cfhIdentifier;
    uint32_t cfhVersion = 0;
    QString cfhName;
    uint32_t cfhFilesize = 0;
    // The character's size before scaling.
    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t cfhOffset = 0;
    uint16_t cfhGesCount = 0;
};

// One entry of the gesture directory, with the lead-in and follow-up names
// read ahead from its record, so that gestures chain without being read.
struct TGestureItem {
    static constexpr qint64 Size = 21;

    QString giName;
    uint32_t giAddress = 0;
    bool giEnableReturn = false;
    QString PrevGes;
    QString NextGes;
};

// One gesture record as stored: style, chain names and frames in playing
// order; in version 3.0 the strip that holds every frame's picture.
struct TGestureRecord {
    uint8_t Style = 0;
    QString PrevGes;
    QString NextGes;
    std::unique_ptr<TDibObject> Strip;
    std::vector<TFrameObj> Frames;
};

// A character file opened for reading. Open reads the header and the
// directory and checks them against the file: a file shorter than its
// header, one whose identifier, version or stored length is wrong, and a
// directory or gesture address that runs past the end are refused. Gesture
// records are read only when asked for; each read checks first that the
// file is still the one that was opened, then every count and length
// against what is left. The file stays open as long as this object.
// Failures say what and at which byte of the file: "hero.chr: byte 36: ...".
class TCharFile {
public:
    bool Open(const QString& path);
    const TCharFileHeader& Header() const { return FHeader; }
    const std::vector<TGestureItem>& Gestures() const { return FGestures; }
    // Versions 1.0 and 2.0: every frame has a picture of its own.
    bool OldVersion() const { return FHeader.cfhVersion < TCharFileHeader::Version3; }
    // The record of directory entry index.
    bool ReadGesture(int index, TGestureRecord& record);
    const QString& LastError() const { return FLastError; }

private:
    bool ReadHeader(TByteReader& in);
    bool ReadDirectory(TByteReader& in);
    // Empty when the record reads, else why not.
    QString ReadRecord(TByteReader& in, TGestureRecord& record);
    bool Fail(const QString& reason);

    QFile FFile;
    // The header's bytes as opened: a later read compares them with the file's.
    QByteArray FHeadBytes;
    TCharFileHeader FHeader;
    std::vector<TGestureItem> FGestures;
    QString FLastError;
};

}  // namespace kv
