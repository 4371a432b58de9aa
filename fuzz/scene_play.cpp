// A scene file played as a lesson is: read by the player with every kind
// the program knows and the real script engine, started, eight frames acted
// and drawn, pressed, dragged, typed into and told of a change of the host's
// data, then closed. Whatever its bytes, the player refuses the scene with a
// reason or plays it. The scene lies in the sample course's folder, so that
// it finds the course's tables and pictures, beside a second scene that an
// import list naming "FuzzImport" brings in.
// Input: a little-endian 32-bit length, that many scene bytes, the bytes of
// the scene to import.
#include "fuzz_player.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int Frames = 8;
constexpr uint16_t RightArrowKey = 39;

// Presses the first object, drags the second onto the third (where the
// scene has them), types a digit and an arrow key, and changes a host value.
void WorkScene(kv::fuzz::TFuzzPlayer& p)
{
    const kv::TDGObjectList& list = p.Player.MainScene().ObjectList();
    auto at = [&](size_t i) {
        return i < list.size() ? kv::fuzz::TFuzzPlayer::Centre(*list[i]) : QPointF(400, 300);
    };
    const QPointF pressed = at(0), from = at(1), to = at(2);
    p.Tap(pressed, true);
    p.Drag(from, to);
    p.Player.KeyPress(u'5');
    p.Player.KeyDown(RightArrowKey, 0);
    p.Player.SetAppData(1, 2);
    p.Frames(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir folder(kv::fuzz::CourseFolder());
    if (size < 4)
        return 0;
    const uint32_t sceneSize = std::min<uint32_t>(qFromLittleEndian<uint32_t>(data), uint32_t(size - 4));
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    const QString scene = folder.filePath(QStringLiteral("FuzzPlay.gmf"));
    kv::fuzz::WriteFile(scene, QByteArrayView(bytes, sceneSize));
    kv::fuzz::WriteFile(folder.filePath(QStringLiteral("FuzzImport.gmf")),
                        QByteArrayView(bytes + sceneSize, qsizetype(size - 4 - sceneSize)));
    kv::fuzz::TFuzzPlayer p(folder.path());
    if (p.Player.LoadFromFile(scene) != 0)
        return 0;
    p.Player.SetActive(true);
    p.Frames(Frames);
    WorkScene(p);
    p.Player.Close();
    return 0;
}
