/*
 * Loads the generated sample course scene by scene, without a player, and compares what reads back
 * with what the course should hold. The Objects table drives the first test, which picks its
 * checks by each row's kind; the other two look at the opening scripts and sounds of two lessons
 * and of the menu. Every test builds its own TDGScene from the fixture's mixer, engine and
 * registry, so no loaded scene is carried from one test to the next.
 */
#include "course/course_fixture.h"
#include "platform/audio/audio_stream.h"
#include "sample_course/course_layout.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"

#include <QFile>

namespace kv::test {
namespace {

using SampleCourse = TCourseFixture;

// One expected object: the scene file to load, the name to look up in it and what must be found
// there.
struct TObjectRow {
    const char* scene;
    const char* name;
    // Compared with Style() and used to choose the check: 25 reads the click script, 30 the text,
    // and other values are checked as pictures.
    uint8_t kind;
    // The click script of a button, the text of a label (its start), or "".
    const char* content;
};

// Names and contents are read as UTF-8, so the Vietnamese text must stay in that encoding. A scene
// may have several rows, and their order does not matter because each row loads its scene afresh.
const TObjectRow Objects[] = {
    {course::MenuScene, "Background", 1, ""},
    {course::MenuScene, "Title", 30, "Toán 5 — Phân số"},
    {course::MenuScene, "Lesson1Button", 25, "LoadScene \"Lesson1.gmf\""},
    {course::MenuScene, "Lesson2Button", 25, "LoadScene \"Lesson2.gmf\""},
    {course::MenuScene, "Lesson3Button", 25, "LoadScene \"Lesson3.gmf\""},
    {course::MenuScene, "Lesson4Button", 25, "LoadScene \"Lesson4.gmf\""},
    {course::MenuScene, "Lesson5Button", 25, "LoadScene \"Lesson5.gmf\""},
    {course::Lesson1Scene, "Background", 1, ""},
    {course::Lesson1Scene, "Title", 30, "~BBài 1:~b"},
    {course::Lesson1Scene, "Picture", 1, ""},
    {course::Lesson1Scene, "Explanation", 30, "Chiếc bánh"},
    {course::Lesson1Scene, "BackButton", 25, "LoadScene \"User.gmf\""},
    {course::Lesson2Scene, "Title", 30, "~BBài 2:~b"},
    {course::Lesson2Scene, "Picture", 1, ""},
    {course::Lesson2Scene, "Explanation", 30, "Hai thanh"},
    {course::Lesson2Scene, "BackButton", 25, "LoadScene \"User.gmf\""},
    {course::Lesson3Scene, "Title", 30, "~BBài 3:~b Cộng phân số"},
    {course::Lesson3Scene, "Question", 30, "Tính: ~E"},
    {course::Lesson3Scene, "Stones", 1, ""},
    {course::Lesson3Scene, "BackButton", 25, "LoadScene \"User.gmf\""},
    {course::Lesson4Scene, "Title", 30, "~BBài 4:~b Đọc thêm về phân số"},
    {course::Lesson4Scene, "BackButton", 25, "LoadScene \"User.gmf\""},
    {course::Lesson5Scene, "Title", 30, "~BBài 5:~b Luyện tập phân số"},
    {course::Lesson5Scene, "BackButton", 25, "RaiseEvent Holder 900, 5\r\nLoadScene \"User.gmf\""},
    {course::MenuScene, "Lesson6Button", 25, "LoadScene \"Lesson6.gmf\""},
    {course::Lesson6PagesScene, "Title", 30, "~BBài 6:~b Ôn tập phân số"},
    {course::Lesson6PagesScene, "Page1", 30, "~BGiải thích~b"},
    {course::Lesson6PagesScene, "Page2", 30, "~BNhiều cách~b"},
    {course::Lesson6PagesScene, "Page3", 30, "~BGhi nhớ~b"},
};

TEST_F(SampleCourse, EveryObjectReadsBackWithItsKindAndScript)
{
    // A failed ASSERT ends the whole test, leaving later rows unchecked, while a failed EXPECT
    // goes on; the trace names the scene and object in either case.
    for (const TObjectRow& row : Objects) {
        SCOPED_TRACE(std::string(row.scene) + " " + row.name);
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        // Set before the load, so that it is already in force while the file is read.
        scene.SetAutoCheckFileSecurity(true);
        ASSERT_TRUE(scene.LoadFromFile(File(row.scene))) << scene.LastLoadError().toStdString();
        // The program checks the names scenes were saved under.
        EXPECT_TRUE(scene.ValidFilename());
        EXPECT_EQ(scene.Width(), course::SceneWidth);
        EXPECT_EQ(scene.ViewHeight(), course::SceneHeight);
        TDGObjBase* obj = scene.GetObjectName(QString::fromUtf8(row.name));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Style(), row.kind);
        const QString content = QString::fromUtf8(row.content);
        if (row.kind == 25) {
            ASSERT_NE(obj->Macro(msClick), nullptr);
            // The whole script must match, line breaks included: Lesson 5's back button has two
            // commands joined by \r\n, and a missing first one would fail here.
            EXPECT_EQ(obj->Macro(msClick)->Decode(0), content);
            EXPECT_TRUE(obj->EnableClickEvent);
            EXPECT_FALSE(obj->IgnoreClick());
        } else if (row.kind == 30) {
            // Just the beginning is compared, so the rest of a label may change freely; an empty
            // content would match any text.
            EXPECT_TRUE(obj->Info().startsWith(content)) << obj->Info().toStdString();
        } else {
            // A picture object shows a picture of the table.
            ASSERT_GE(obj->ID(), 0);
            ASSERT_NE(scene.GetDib(obj->ID()), nullptr);
            // The picture's width must equal the object's, so the object shows it unscaled across.
            EXPECT_EQ(scene.GetDib(obj->ID())->Width(), obj->Width());
        }
    }
}

TEST_F(SampleCourse, EachLessonHoldsAnInlineFractionAndPlaysItsChimeOnEntry)
{
    // Covers the first two lessons, whose opening script is exactly the one chime command.
    for (const char* lesson : {course::Lesson1Scene, course::Lesson2Scene}) {
        SCOPED_TRACE(lesson);
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        ASSERT_TRUE(scene.LoadFromFile(File(lesson))) << scene.LastLoadError().toStdString();
        EXPECT_TRUE(scene.GetObjectName(u"Explanation")->Info().contains(u"~E"));
        ASSERT_NE(scene.Scripts().Get(smOnInit), nullptr);
        EXPECT_EQ(scene.Scripts().Get(smOnInit)->Decode(0), QStringLiteral("PlaySound NULL \"Chime\", 1"));
        const int chime = scene.GetSoundName(QLatin1String(course::ChimeName));
        // The index is used for the entry below, so a negative result for a name not found must
        // stop the test here.
        ASSERT_GE(chime, 0);
        TSoundEntry* sound = scene.GetSoundEntry(chime);
        // Reloaded before Buffer() is read, so the mixer is given the sound's data as freshly
        // loaded.
        sound->Reload();
        // The mixer decodes it: a real sound, not just bytes that start right.
        QString error;
        EXPECT_NE(mixer.CreateStream(sound->Buffer(), error), nullptr) << error.toStdString();
    }
}

TEST_F(SampleCourse, TheMenuHasNoStartSound)
{
    TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
    ASSERT_TRUE(scene.LoadFromFile(File(course::MenuScene)));
    EXPECT_EQ(scene.SoundCount(), 0);
    // The menu must have no opening script at all; an empty script object would fail this check.
    EXPECT_EQ(scene.Scripts().Get(smOnInit), nullptr);
}

}  // namespace
}  // namespace kv::test
