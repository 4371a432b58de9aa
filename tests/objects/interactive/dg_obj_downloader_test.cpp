#include "objects/interactive/downloader/dg_obj_downloader.h"

#include "graphics/text/data_string_list.h"
#include "loopback_http.h"
#include "objects/interactive/downloader/download_target.h"
#include "objects/interactive/downloader/online_check.h"
#include "objects/support/property_access.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/handles/object_manager.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Downloader objects in a scene whose scripts the interpreter runs, fetching
// from a server of the test's own on 127.0.0.1 into the scene's folder.
namespace kv::test {
namespace {

// A complete answer with status 200. The slow tests build theirs by hand with the last flag set,
// which leaves the connection open after a partial body.
THttpAnswer Body(const QByteArray& body)
{
    return {200, {}, body, false, false};
}

// The online test's host setting for one test; the old one comes back after.
class TOnlineHostSetting {
public:
    ~TOnlineHostSetting()
    {
        // qgetenv gives a null array for a variable that was not set, as opposed to an empty one,
        // so the destructor can remove it again instead of leaving it empty.
        if (FSaved.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, FSaved);
    }
    void Set(const QByteArray& value) { qputenv(Name, value); }

private:
    static constexpr char Name[] = "KAVOTI5_ONLINE_HOST";
    // Read when the object is constructed, so the object has to exist before the variable is
    // changed.
    const QByteArray FSaved = qgetenv(Name);
};

struct DownloaderTest : ::testing::Test {
    DownloaderTest() { NewScene(); }

    // A scene of the folder, whose scripts report "pos max" for progress and
    // "-1 success" for the end.
    void NewScene()
    {
        // Replacing the scene destroys the old one with its objects, so a reference from an
        // earlier Add is invalid after this call.
        scene = std::make_unique<TDGScene>(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene->SetScenePath(dir.path() + u'/');
        // RaiseEvent in a script ends up here with its two numbers; this is how the tests see what
        // the scripts were given.
        scene->OnUserEvent = [this](TDGScene*, TDGObjBase*, int32_t p1, int32_t p2) {
            reports.append(QStringLiteral("%1 %2").arg(p1).arg(p2));
        };
    }

    // A downloader of the scene for url, reporting its progress and end;
    // with cancel its progress script cancels.
    TDGObjDownloader& Add(const QString& path, bool cancel = false)
    {
        auto obj = std::make_unique<TDGObjDownloader>();
        obj->SetObjName(QStringLiteral("Fetch"));
        obj->SetValue(pnURL, 0, server.Url(path), nullptr);
        obj->SetCustomMacro(1,
                            Script(QStringLiteral("RaiseEvent THIS $Pos, $Max") +
                                   (cancel ? QStringLiteral("\n$Cancel := 1") : QString())));
        obj->SetMacro(msEnd, Script(QStringLiteral("RaiseEvent THIS -1, THIS.Success")));
        TDGObjDownloader& added = *obj;
        scene->AddObject(std::move(obj));
        return added;
    }
    std::unique_ptr<TMacroList> Script(const QString& text)
    {
        auto script = engine.ParseMacroText(text);
        EXPECT_TRUE(script) << text.toStdString();
        return script;
    }
    void Play()
    {
        scene->SetPlaying(true);
        scene->BeforePlay();
    }
    // Activates obj and waits for its OnEnd.
    void Fetch(TDGObjDownloader& obj)
    {
        obj.ChangeActive(true);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return reports.contains(QStringLiteral("-1 0")) || reports.contains(QStringLiteral("-1 1")); },
            10000))
            << "no OnEnd";
    }
    QString File(const QString& name) const { return dir.filePath(name); }
    QByteArray Read(const QString& name) const
    {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    QStringList Folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    TLoopbackHttp server;
    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    // Declared after the mixer, engine and registry that it was built with, so it is destroyed
    // before them.
    std::unique_ptr<TDGScene> scene;
    QStringList reports;
};

// Follows one download into memory: HEAD, GET, progress from 0 to the full 10 bytes, then OnEnd
// with success. The item can then be read from the scene's object manager by its handle.
TEST_F(DownloaderTest, IntoMemoryTheBytesBecomeADataItemOfTheScene)
{
    server.Answer = [](const THttpRequest&) { return Body("0123456789"); };
    TDGObjDownloader& obj = Add(QStringLiteral("/a.png"));
    Play();
    Fetch(obj);
    EXPECT_EQ(server.Log(), (QStringList{QStringLiteral("HEAD /a.png"), QStringLiteral("GET /a.png")}));
    // Start, finish and end make at least three reports, and the access to the last but one relies
    // on that.
    ASSERT_GE(reports.size(), 3);
    EXPECT_EQ(reports.first(), QStringLiteral("0 10"));
    EXPECT_EQ(reports[reports.size() - 2], QStringLiteral("10 10"));
    EXPECT_EQ(reports.last(), QStringLiteral("-1 1"));
    ASSERT_GT(obj.DataID(), 0);
    const TDGData* data = scene->ObjectManager().GetData(obj.DataID());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Bytes(), QByteArray("0123456789"));

    // Data := 0 frees it; another value does nothing.
    const int32_t id = obj.DataID();
    // Any handle but 0 is ignored, so a script cannot point the downloader at an item that it did
    // not fetch.
    obj.SetValue(pnData, 5, {}, nullptr);
    EXPECT_EQ(obj.DataID(), id);
    obj.SetValue(pnData, 0, {}, nullptr);
    EXPECT_EQ(obj.DataID(), 0);
    EXPECT_FALSE(scene->ObjectManager().GetData(id));
}

// The download must not touch the existing file until it is complete. A missing page and a
// cancelled download both leave the old content, and in no case may a second file remain in the
// folder.
TEST_F(DownloaderTest, IntoAFileTheOldFileGivesWayOnlyToAWholeDownload)
{
    struct Case {
        const char* name;
        bool found;
        bool cancel;
        const char* file;  // what pic.png holds after
    };
    const Case cases[] = {
        {"a whole download", true, false, "new picture"},
        {"the server finds nothing", false, false, "old"},
        {"the progress script cancels", true, true, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // The old content is written anew for each case, since the first case replaces it.
        QFile old(File(QStringLiteral("pic.png")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        // The answer refers to the loop's case, so it is valid for this pass alone; the next pass
        // sets a new one before it fetches.
        server.Answer = [&c](const THttpRequest&) {
            return c.found ? Body("new picture") : THttpAnswer{404, {}, "none", false, false};
        };
        NewScene();
        TDGObjDownloader& obj = Add(QStringLiteral("/pic.png"), c.cancel);
        obj.SetValue(pnSaveToFile, 1, {}, nullptr);
        obj.SetValue(pnFilename, 0, QStringLiteral("pic.png"), nullptr);
        Play();
        Fetch(obj);
        EXPECT_EQ(Read(QStringLiteral("pic.png")), QByteArray(c.file));
        EXPECT_EQ(Folder(), QStringList{QStringLiteral("pic.png")}) << "a temporary file is left";
        // A download into a file makes no data item.
        EXPECT_EQ(obj.DataID(), 0);
        EXPECT_EQ(obj.Success(), c.found && !c.cancel);
    }
}

// Names with a folder part in either slash style, an absolute path, the parent folder and course
// file endings in any case are refused before the network is touched.
TEST_F(DownloaderTest, ARefusedTargetNameEndsAtOnceWithoutARequest)
{
    for (const char* name : {"../up.png", "sub/x.png", "sub\\x.png", "Lesson.gmf", "DATA.ODA", "t.odf", "memo.ODM",
                             "..", "/tmp/x.png"}) {
        SCOPED_TRACE(name);
        reports.clear();
        NewScene();
        TDGObjDownloader& obj = Add(QStringLiteral("/x"));
        obj.SetValue(pnSaveToFile, 1, {}, nullptr);
        obj.SetValue(pnFilename, 0, QString::fromLatin1(name), nullptr);
        Play();
        // Fetch is not needed: OnEnd runs inside this call. The single report also shows that no
        // progress was announced.
        obj.ChangeActive(true);
        EXPECT_EQ(reports, QStringList{QStringLiteral("-1 0")}) << "OnEnd at once, without success";
    }
    // Gives pending events a turn, so that a request wrongly started would have a chance to go out
    // before the check.
    QTest::qWait(0);
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_TRUE(Folder().isEmpty());
}

// An empty name differs from a refused one: neither a request nor OnEnd follows.
TEST_F(DownloaderTest, AnEmptyFileNameStartsNothing)
{
    TDGObjDownloader& obj = Add(QStringLiteral("/x"));
    obj.SetValue(pnSaveToFile, 1, {}, nullptr);
    Play();
    obj.ChangeActive(true);
    QTest::qWait(0);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(server.Requests.empty());
}

TEST_F(DownloaderTest, FailuresRunOnEndWithoutSuccess)
{
    struct Case {
        const char* name;
        std::function<THttpAnswer(const THttpRequest&)> answer;
        bool cancel;
        QStringList requests;
    };
    const QStringList head{QStringLiteral("HEAD /f")};
    const Case cases[] = {
        {"not found",
         [](const THttpRequest&) {
             return THttpAnswer{404, {}, "none", false, false};
         },
         false, head},
        {"cancelled in the first progress call", [](const THttpRequest&) { return Body("abc"); }, true, head},
        {"announced larger than a download may be",
         [](const THttpRequest&) {
             return THttpAnswer{200, {{"Content-Length", "100000000"}}, {}, false, false};
         },
         false, head},
        {"a redirect to itself",
         [](const THttpRequest&) {
             return THttpAnswer{302, {{"Location", "/f"}}, {}, false, false};
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        server.Requests.clear();
        server.Answer = c.answer;
        NewScene();
        TDGObjDownloader& obj = Add(QStringLiteral("/f"), c.cancel);
        Play();
        Fetch(obj);
        EXPECT_EQ(reports.last(), QStringLiteral("-1 0"));
        EXPECT_EQ(obj.DataID(), 0);
        if (!c.requests.isEmpty()) {
            EXPECT_EQ(server.Log(), c.requests);
        }
    }
}

// The server announces 100000 bytes, sends 4 and holds the connection. Destroying the downloader,
// alone or with its scene, must close that connection and run no script afterwards.
TEST_F(DownloaderTest, ADownloadRunningWhenItsObjectOrSceneGoesIsAbortedAndCallsNothing)
{
    for (const bool wholeScene : {false, true}) {
        SCOPED_TRACE(wholeScene ? "the scene goes" : "the object goes");
        server.Dropped = 0;
        reports.clear();
        server.Answer = [](const THttpRequest&) {
            return THttpAnswer{200, {{"Content-Length", "100000"}}, "part", false, true};
        };
        NewScene();
        TDGObjDownloader& obj = Add(QStringLiteral("/slow"));
        Play();
        obj.ChangeActive(true);
        // The report of 4 bytes shows that the body has begun to arrive, so the deletion hits a
        // download in progress.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.contains(QStringLiteral("4 100000")); }, 10000));
        EXPECT_TRUE(obj.Downloading());
        if (wholeScene) {
            scene.reset();
        } else {
            // DeleteThis marks the object and ProcessDeletions carries the deletion out; obj must
            // not be used after that.
            scene->DeleteThis(&obj);
            scene->ProcessDeletions();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Dropped == 1; }, 10000)) << "the connection stays open";
        // One more turn of the event loop, in which a late end report would still arrive.
        QTest::qWait(0);
        EXPECT_FALSE(reports.contains(QStringLiteral("-1 0")));
    }
}

// Active and the running download are separate states. Switching Active off does not stop the
// fetch, and switching it on again does not start another, so the log keeps one HEAD and one GET.
TEST_F(DownloaderTest, AnActivationWhileItFetchesStartsNothing)
{
    server.Answer = [](const THttpRequest&) {
        return THttpAnswer{200, {{"Content-Length", "100000"}}, "part", false, true};
    };
    TDGObjDownloader& obj = Add(QStringLiteral("/slow"));
    Play();
    obj.ChangeActive(true);
    obj.ChangeActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.contains(QStringLiteral("4 100000")); }, 10000));
    obj.ChangeActive(false);
    EXPECT_TRUE(obj.Downloading()) << "deactivating leaves it running";
    obj.ChangeActive(true);
    QTest::qWait(0);
    EXPECT_EQ(server.Log(), (QStringList{QStringLiteral("HEAD /slow"), QStringLiteral("GET /slow")}));
}

// A handle number is used again once its item is freed. The downloader must therefore notice that
// its item is gone, or a later Data := 0 would free the item that now has the number.
TEST_F(DownloaderTest, AnItemAScriptFreedLeavesNoHandleThatCouldFreeTheNextOneUnderIt)
{
    server.Answer = [](const THttpRequest&) { return Body("fetched"); };
    TDGObjDownloader& obj = Add(QStringLiteral("/a"));
    Play();
    Fetch(obj);
    const int32_t id = obj.DataID();
    ASSERT_GT(id, 0);
    TDGObjectManager& handles = scene->ObjectManager();
    handles.FreeData(id);
    // The downloader reports 0 as soon as its item is gone, though nobody told it to give up the
    // handle.
    EXPECT_EQ(obj.DataID(), 0);
    EXPECT_EQ(Number(obj, pnData), 0);
    // The freed handle comes back for another object's data.
    ASSERT_EQ(handles.AddDataFromBuffer(QByteArray("another's")), id);
    // With the number in use again, this assignment must do nothing, and the other item has to
    // keep its bytes.
    obj.SetValue(pnData, 0, {}, nullptr);
    const TDGData* other = handles.GetData(id);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Bytes(), QByteArray("another's"));
}

TEST_F(DownloaderTest, AnOnEndScriptMayStartTheNextDownload)
{
    int gets = 0;
    server.Answer = [&gets](const THttpRequest& r) {
        gets += r.Method == "GET";
        return gets <= 1 ? Body("first") : THttpAnswer{404, {}, "none", false, false};
    };
    TDGObjDownloader& obj = Add(QStringLiteral("/a"));
    obj.SetMacro(msEnd,
                 Script(QStringLiteral("RaiseEvent THIS -1, THIS.Success\nIf THIS.Success = 1\n"
                                       "THIS.Active := 0\nTHIS.Active := 1\nEndIf")));
    Play();
    obj.ChangeActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.contains(QStringLiteral("-1 0")); }, 10000));
    EXPECT_EQ(reports.filter(QStringLiteral("-1 ")),
              (QStringList{QStringLiteral("-1 1"), QStringLiteral("-1 0")}));
    EXPECT_EQ(obj.DataID(), 0) << "the second download freed the first one's data";
}

// An object outside any scene refuses to become active, and so does one in a scene that is being
// designed and was not set playing. Active itself stays false, not merely the download.
TEST_F(DownloaderTest, ItStaysInactiveWithoutAScenePlayingOrWhileDesigning)
{
    TDGObjDownloader alone;
    alone.SetValue(pnURL, 0, server.Url(QStringLiteral("/a")), nullptr);
    alone.ChangeActive(true);
    EXPECT_FALSE(alone.Active());
    TDGObjDownloader& obj = Add(QStringLiteral("/a"));
    scene->SetDesigning(true);
    obj.ChangeActive(true);
    EXPECT_FALSE(obj.Active());
    QTest::qWait(0);
    EXPECT_TRUE(server.Requests.empty());
}

TEST_F(DownloaderTest, ItsSettingsLiveInThePropertyText)
{
    TDGObjDownloader obj;
    obj.SetValue(pnURL, 0, QStringLiteral("http://example.org/a.png"), nullptr);
    obj.SetValue(pnSaveToFile, 2, {}, nullptr);
    obj.SetValue(pnFilename, 0, QStringLiteral("a.png"), nullptr);
    EXPECT_TRUE(
        obj.PropsToText().endsWith(QStringLiteral("URL:http://example.org/a.png\rToFile:1\rFilename:a.png\r")))
        << obj.PropsToText().toStdString();
    TDGObjDownloader read;
    read.SetPropFromText(u"ToFile", u"yes");
    read.SetPropFromText(u"URL", u"http://x/");
    double number = 0;
    QString text;
    TDGObjBase* none = nullptr;
    read.GetValue(pnSaveToFile, number, text, none);
    EXPECT_EQ(number, 1) << "only a text beginning with 0 is false";
    read.SetPropFromText(u"ToFile", u"0x");
    read.GetValue(pnSaveToFile, number, text, none);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(read.GetValue(pnURL, number, text, none), 3);
    EXPECT_EQ(text, QStringLiteral("http://x/"));

    EXPECT_EQ(obj.GetCustomMacroName(1), QStringLiteral("OnProgress"));
    EXPECT_EQ(obj.GetCustomMacroPrototype(1), QStringLiteral("OnProgress($Pos, $Max, $Cancel)"));
    TDataStringList names;
    obj.GetPropsToList(names);
    QStringList last;
    for (int i = names.Count() - 6; i < names.Count(); ++i)
        last.append(names.Items(i));
    EXPECT_EQ(
        last,
        (QStringList{QStringLiteral("Data"), QStringLiteral("URL"), QStringLiteral("Success"),
                     QStringLiteral("Filename"), QStringLiteral("SaveToFile"), QStringLiteral("CheckOnline")}));
}

TEST(DownloadTarget, OnlyAPlainNameInTheSceneFolderThatIsNoCourseFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QFile::link(QStringLiteral("/etc/hostname"), dir.filePath(QStringLiteral("link.txt")));
    const QString folder = dir.path() + u'/';
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"pic.png", true},   {"Bài 1.mp3", true}, {".hidden", true},   {"", false},         {".", false},
        {"..", false},       {"../x.png", false}, {"a/b.png", false},  {"a\\b.png", false}, {"/abs.png", false},
        {"x.gmf", false},    {"X.GMF", false},    {"t.Oda", false},    {"t.odf", false},    {"m.odm", false},
        {"x.gmf.png", true}, {"folder", false},   {"link.txt", false},
    };
    for (const auto& c : cases) {
        QString why;
        const QString path = DownloadTargetPath(folder, QString::fromUtf8(c.name), why);
        EXPECT_EQ(!path.isEmpty(), c.ok) << c.name << ": " << why.toStdString();
        if (c.ok) {
            EXPECT_EQ(path, folder + QString::fromUtf8(c.name));
        } else {
            EXPECT_FALSE(why.isEmpty()) << c.name;
        }
    }
    QString why;
    EXPECT_TRUE(DownloadTargetPath(QString(), QStringLiteral("a.png"), why).isEmpty()) << "no scene folder";
}

// Reading CheckOnline tries a connection at that moment, so the same object gives 1 and then 0 as
// the setting changes between the reads.
TEST_F(DownloaderTest, CheckOnlineConnectsToTheConfiguredHost)
{
    TOnlineHostSetting setting;
    TDGObjDownloader& obj = Add(QStringLiteral("/x"));
    // Starts at neither answer, so a read that wrote nothing would fail the check.
    double online = -1;
    QString text;
    TDGObjBase* none = nullptr;
    setting.Set(QStringLiteral("127.0.0.1:%1").arg(server.Port()).toLatin1());
    EXPECT_EQ(obj.GetValue(pnCheckOnline, online, text, none), 2);
    EXPECT_EQ(online, 1);
    // A port nobody listens on: the one of a server that is gone.
    quint16 closed = 0;
    {
        // This server exists just long enough to be given a port; leaving the block closes it, and
        // a connection to that number finds no listener.
        TLoopbackHttp gone;
        closed = gone.Port();
    }
    setting.Set(QStringLiteral("127.0.0.1:%1").arg(closed).toLatin1());
    obj.GetValue(pnCheckOnline, online, text, none);
    EXPECT_EQ(online, 0);
}

// The setting is a host with an optional port after a colon. Without a port 80 is used, an empty
// setting falls back to the default host, and blanks around the text are dropped, so " host:443 "
// gives host and 443.
TEST(OnlineHost, TheSettingNamesHostAndPort)
{
    TOnlineHostSetting setting;
    const struct {
        const char* setting;
        const char* host;
        quint16 port;
    } cases[] = {
        {"", "example.com", 80},
        {"probe.example.net", "probe.example.net", 80},
        {"10.0.0.1:8080", "10.0.0.1", 8080},
        {" host:443 ", "host", 443},
    };
    for (const auto& c : cases) {
        setting.Set(c.setting);
        const TOnlineHost host = OnlineHost();
        EXPECT_EQ(host.Host, QString::fromLatin1(c.host)) << c.setting;
        EXPECT_EQ(host.Port, c.port) << c.setting;
    }
}

}  // namespace
}  // namespace kv::test
