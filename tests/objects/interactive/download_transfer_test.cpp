/*
 * Runs TDownloadTransfer against an HTTP server inside the test process and checks what it
 * reports, what it stores and which requests it makes. A test sets the server's Answer function,
 * calls Run, and compares the returned outcome with the server's log. The transfer works through
 * the event loop: Start returns before the end, and the callbacks come while QTest::qWaitFor
 * spins. Tests that need a special sink or must free the transfer early build it themselves
 * instead of calling Run. The TLS tests add a second, secure server beside the plain one.
 */
#include "objects/interactive/downloader/download_transfer.h"

#include "loopback_http.h"

#include <QBuffer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

// Downloads from a server of the test's own on 127.0.0.1.
namespace kv::test {
namespace {

using TProgress = std::pair<qint64, qint64>;

// What one transfer told and stored, kept after the transfer itself is gone. The progress pairs
// are (position, length) in the order of the calls.
struct TOutcome {
    bool ok = false;
    QString error;
    std::vector<TProgress> progress;
    QByteArray body;
};

// The answer with a body, or a redirect to another path of the server.
THttpAnswer Body(const QByteArray& body)
{
    // The fourth value is true in tests where the server must not announce the body's length by
    // itself, the fifth where the connection has to stay open after the body.
    return {200, {}, body, false, false};
}
THttpAnswer Redirect(const QByteArray& to)
{
    return {302, {{"Location", to}}, {}, false, false};
}
THttpAnswer Missing()
{
    return {404, {}, "not here", false, false};
}

struct DownloadTransferTest : ::testing::Test {
    // Downloads url into memory; cancelAt cancels in that progress call (0: the first).
    TOutcome Run(const QString& url, qint64 cap = TDownloadTransfer::MaxBytes, std::optional<size_t> cancelAt = {})
    {
        // Locals are destroyed in reverse order, so the transfer goes first, while the outcome,
        // the sink and the flag that its callbacks use still exist.
        TOutcome out;
        QBuffer sink(&out.body);
        sink.open(QIODevice::WriteOnly);
        bool ended = false;
        TDownloadTransfer transfer(QUrl(url), sink, cap);
        transfer.OnProgress = [&](qint64 pos, qint64 max) {
            // The pair is stored before the size is compared, so cancelAt 0 matches size 1, the
            // first call. Returning true cancels; without cancelAt the answer is false each time.
            out.progress.emplace_back(pos, max);
            return cancelAt && out.progress.size() == *cancelAt + 1;
        };
        transfer.OnEnd = [&](bool ok, const QString& error) {
            EXPECT_FALSE(ended) << "ended twice";
            ended = true;
            out.ok = ok;
            out.error = error;
        };
        transfer.Start();
        // Even an address refused at once has to be reported from the event loop, so a caller
        // never sees OnEnd before Start returns.
        EXPECT_FALSE(ended) << "ended inside Start";
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000)) << "no end";
        EXPECT_FALSE(transfer.Running());
        return out;
    }

    TLoopbackHttp server;
};

TEST_F(DownloadTransferTest, TheHeadGivesTheLengthThenTheGetTheBody)
{
    server.Answer = [](const THttpRequest& r) { return r.Path == "/a.png" ? Body("0123456789") : Missing(); };
    const TOutcome out = Run(server.Url(QStringLiteral("/a.png")));
    EXPECT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.body, QByteArray("0123456789"));
    EXPECT_EQ(server.Log(), (QStringList{QStringLiteral("HEAD /a.png"), QStringLiteral("GET /a.png")}));
    ASSERT_GE(out.progress.size(), size_t(2));
    // This call comes from the head's answer: no byte is stored yet, but the length 10 is known.
    EXPECT_EQ(out.progress.front(), TProgress(0, 10));
    EXPECT_EQ(out.progress.back(), TProgress(10, 10));
}

TEST_F(DownloadTransferTest, ABodyOfManyReadChunksArrivesWholeAndOneOverTheCapStopsAtIt)
{
    // Three full chunks and 17 bytes, so that the last read is a short one.
    QByteArray big(int(3 * TDownloadTransfer::ReadChunk + 17), 'k');
    // The letters spread through the body make a lost or swapped chunk visible: 4099 % 26 is 17,
    // so neighbouring marks differ ('a', 'r', 'i').
    for (int i = 0; i < big.size(); i += 4099)
        big[i] = char('a' + i % 26);
    // No length is announced, so in the second run the cap can only be noticed while the body
    // arrives.
    server.Answer = [&big](const THttpRequest&) { return THttpAnswer{200, {}, big, true, false}; };
    const TOutcome whole = Run(server.Url(QStringLiteral("/big")));
    EXPECT_TRUE(whole.ok) << whole.error.toStdString();
    // Compared as a bool, so that a failure prints the size and not the whole body.
    EXPECT_TRUE(whole.body == big) << whole.body.size();
    ASSERT_FALSE(whole.progress.empty());
    EXPECT_EQ(whole.progress.back().first, big.size());

    const qint64 cap = 2 * TDownloadTransfer::ReadChunk;
    const TOutcome cut = Run(server.Url(QStringLiteral("/big")), cap);
    EXPECT_FALSE(cut.ok);
    EXPECT_LE(cut.body.size(), cap);
    for (const TProgress& p : cut.progress)
        EXPECT_LE(p.first, cap);
}

TEST_F(DownloadTransferTest, AServerThatAnnouncesNoLengthGivesMinusOneInEveryCall)
{
    // The body comes without a length, and the second number must stay -1 to the end, even when
    // all 3000 bytes are there.
    server.Answer = [](const THttpRequest&) { return THttpAnswer{200, {}, QByteArray(3000, 'x'), true, false}; };
    const TOutcome out = Run(server.Url(QStringLiteral("/stream")));
    EXPECT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.body.size(), 3000);
    ASSERT_GE(out.progress.size(), size_t(2));
    for (const TProgress& p : out.progress)
        EXPECT_EQ(p.second, -1);
    EXPECT_EQ(out.progress.back().first, 3000);
}

TEST_F(DownloadTransferTest, CancelledInTheFirstProgressCallNoGetIsMade)
{
    server.Answer = [](const THttpRequest&) { return Body("abc"); };
    const TOutcome out = Run(server.Url(QStringLiteral("/a")), TDownloadTransfer::MaxBytes, 0);
    EXPECT_FALSE(out.ok);
    // One pair only: the cancel takes effect between the head and the get, so no later call
    // follows.
    EXPECT_EQ(out.progress, (std::vector<TProgress>{{0, 3}}));
    EXPECT_EQ(server.Log(), QStringList{QStringLiteral("HEAD /a")});
    EXPECT_TRUE(out.body.isEmpty());
}

TEST_F(DownloadTransferTest, PositionsAndLengthsAreSixtyFourBit)
{
    // Above 2^32: cut to 32 bits it would be 705032704, and the comparison below would fail.
    const qint64 huge = 5'000'000'000;
    server.Answer = [](const THttpRequest&) {
        return THttpAnswer{200, {{"Content-Length", QByteArray::number(huge)}}, {}, true, false};
    };
    // The cap is twice the length, so the announcement is not refused, and the cancel in the first
    // call spares sending a body that does not exist.
    const TOutcome out = Run(server.Url(QStringLiteral("/big")), 2 * huge, 0);
    EXPECT_EQ(out.progress, (std::vector<TProgress>{{0, huge}}));
}

TEST_F(DownloadTransferTest, RedirectsAreFollowedFiveTimesAtMost)
{
    // "/r/n" sends on to "/r/n-1"; "/r/0" has the body.
    server.Answer = [](const THttpRequest& r) {
        // The number follows the three characters "/r/", so "/r/5" gives 5.
        const int n = r.Path.mid(3).toInt();
        return n == 0 ? Body("end") : Redirect("/r/" + QByteArray::number(n - 1));
    };
    // From 5 down to 0 are exactly five redirects, the last number that is still followed.
    const TOutcome five = Run(server.Url(QStringLiteral("/r/5")));
    EXPECT_TRUE(five.ok) << five.error.toStdString();
    EXPECT_EQ(five.body, QByteArray("end"));
    // The log must hold the second run only, as the first one did ask for "/r/0" and did make a
    // get.
    server.Requests.clear();
    const TOutcome six = Run(server.Url(QStringLiteral("/r/6")));
    EXPECT_FALSE(six.ok);
    // Redirects are followed while asking for the head, so a chain that is too long ends before a
    // length is known and before any get.
    EXPECT_TRUE(six.progress.empty());
    EXPECT_FALSE(server.Log().contains(QStringLiteral("HEAD /r/0")));
    EXPECT_FALSE(server.Log().join(u' ').contains(QStringLiteral("GET")));
}

TEST_F(DownloadTransferTest, FailuresEndWithoutSuccessAndWithoutTheGetWhenTheHeadFails)
{
    struct Case {
        const char* name;
        qint64 cap;
        std::function<THttpAnswer(const THttpRequest&)> answer;
        QStringList requests;
        const char* error;  // a part of the reason of ours; "" for Qt's
    };
    const QStringList headOnly{QStringLiteral("HEAD /f")};
    const QStringList both{QStringLiteral("HEAD /f"), QStringLiteral("GET /f")};
    const Case cases[] = {
        {"the head finds nothing", TDownloadTransfer::MaxBytes, [](const THttpRequest&) { return Missing(); },
         headOnly, "Not Found"},
        {"the get finds nothing", TDownloadTransfer::MaxBytes,
         [](const THttpRequest& r) { return r.Method == "HEAD" ? Body("x") : Missing(); }, both, "Not Found"},
        {"the head announces more than the cap", 1000,
         [](const THttpRequest&) {
             // One byte over the cap, announced in the head already, so the get is never made.
             return THttpAnswer{200, {}, QByteArray(1001, 'x'), false, false};
         },
         headOnly, "announces 1001 bytes"},
        {"the get announces more than the cap", 1000,
         [](const THttpRequest& r) {
             // The head gives no length and passes; the get's own announcement has to be checked
             // again.
             return r.Method == "HEAD" ? THttpAnswer{200, {}, {}, true, false}
                                       : THttpAnswer{200, {}, QByteArray(5000, 'x'), false, false};
         },
         both, "announces 5000 bytes"},
        {"the body passes the cap", 1000,
         [](const THttpRequest&) {
             // Neither answer announces a length, so only counting the bytes as they arrive can
             // stop this one.
             return THttpAnswer{200, {}, QByteArray(5000, 'x'), true, false};
         },
         both, "passes the 1000 bytes"},
        {"a redirect to a file", TDownloadTransfer::MaxBytes,
         [](const THttpRequest&) { return Redirect("file:///etc/passwd"); }, headOnly, ""},
        {"a redirect to ftp", TDownloadTransfer::MaxBytes,
         [](const THttpRequest&) { return Redirect("ftp://127.0.0.1/f"); }, headOnly, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one server, so its log has to start empty for each.
        server.Requests.clear();
        server.Answer = c.answer;
        const TOutcome out = Run(server.Url(QStringLiteral("/f")), c.cap);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.error.contains(QString::fromLatin1(c.error))) << out.error.toStdString();
        EXPECT_EQ(server.Log(), c.requests);
        // Whatever the failure, the sink never holds more than the cap.
        EXPECT_LE(out.body.size(), c.cap);
    }
}

TEST_F(DownloadTransferTest, OnlyHttpAndHttpsAddressesAreFetched)
{
    for (const QString& url : {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc/passwd"),
                               QStringLiteral("http://"), QStringLiteral("no address"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        const TOutcome out = Run(url);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.error.contains(QStringLiteral("not an http or https address"))) << out.error.toStdString();
        EXPECT_TRUE(out.progress.empty());
    }
    EXPECT_TRUE(server.Requests.empty());
}

TEST_F(DownloadTransferTest, ABodyTheSinkCannotTakeFails)
{
    server.Answer = [](const THttpRequest&) { return Body("abc"); };
    QByteArray bytes;
    QBuffer sink(&bytes);
    // A buffer opened for reading refuses writes, which stands for a full or failing disk. Run
    // opens its own writable sink and cannot be used here.
    sink.open(QIODevice::ReadOnly);
    TDownloadTransfer transfer(QUrl(server.Url(QStringLiteral("/a"))), sink);
    // Empty until OnEnd comes, which keeps "not ended yet" apart from "ended without success".
    std::optional<bool> ended;
    QString why;
    transfer.OnEnd = [&](bool ok, const QString& error) {
        ended = ok;
        why = error;
    };
    transfer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 10000));
    EXPECT_FALSE(*ended);
    EXPECT_TRUE(why.contains(QStringLiteral("cannot be stored"))) << why.toStdString();
}

TEST_F(DownloadTransferTest, ATransferFreedWhileTheServerIsSlowAbortsAndTellsNothing)
{
    server.Answer = [](const THttpRequest&) {
        // Announces 100000 bytes, sends four and holds the connection, so the transfer is surely
        // in the middle of the body when it is freed.
        return THttpAnswer{200, {{"Content-Length", "100000"}}, "part", false, true};
    };
    QByteArray bytes;
    QBuffer sink(&bytes);
    sink.open(QIODevice::WriteOnly);
    auto transfer = std::make_unique<TDownloadTransfer>(QUrl(server.Url(QStringLiteral("/slow"))), sink);
    int calls = 0;
    bool ended = false;
    transfer->OnProgress = [&](qint64, qint64) {
        ++calls;
        return false;
    };
    transfer->OnEnd = [&](bool, const QString&) { ended = true; };
    transfer->Start();
    // Once the four bytes are stored, the get is under way and its answer has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bytes == "part"; }, 10000));
    EXPECT_TRUE(transfer->Running());
    transfer.reset();
    // The server seeing its connection dropped proves that freeing the transfer aborts the request
    // rather than leaving it to run on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Dropped == 1; }, 10000)) << "the connection stays open";
    const int seen = calls;
    // Gives events that are still queued a chance to reach the callbacks before the counts are
    // compared.
    QTest::qWait(0);
    EXPECT_FALSE(ended);
    EXPECT_EQ(calls, seen);
}

// TLS with the platform's certificate checks: the test's certificate is
// trusted only where a test says so.
struct DownloadTlsTest : DownloadTransferTest {
    void SetUp() override
    {
        if (!TLoopbackHttp::TlsAvailable())
            GTEST_SKIP() << "Qt has no TLS backend here";
    }
    // The default configuration belongs to the whole process; left changed, it would let later
    // tests accept the test certificate.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(saved); }
    void TrustTheTestCertificate()
    {
        // Starts from the saved configuration, so the platform's own certificates stay. Call it
        // before a transfer starts.
        QSslConfiguration config = saved;
        config.addCaCertificate(QSslCertificate(TLoopbackHttp::CertificatePem()));
        QSslConfiguration::setDefaultConfiguration(config);
    }

    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    TLoopbackHttp secure{true};
};

TEST_F(DownloadTlsTest, AnUntrustedCertificateEndsTheDownload)
{
    secure.Answer = [](const THttpRequest&) { return Body("secret"); };
    const TOutcome out = Run(secure.Url(QStringLiteral("/a")));
    EXPECT_FALSE(out.ok);
    // The TLS handshake fails before a request can be sent, so the server has none to record.
    EXPECT_TRUE(secure.Requests.empty());
}

TEST_F(DownloadTlsTest, RedirectsStaySecure)
{
    TrustTheTestCertificate();
    const QByteArray plain = server.Url(QStringLiteral("/b")).toLatin1();
    const QByteArray same = secure.Url(QStringLiteral("/b")).toLatin1();
    // The plain server would answer "/b" with success, so the second download can fail only
    // because the step down from https is refused.
    server.Answer = [](const THttpRequest&) { return Body("plain"); };
    secure.Answer = [&](const THttpRequest& r) {
        // "/down" leads to the plain server, "/same" to "/b" on the secure one.
        return r.Path == "/b" ? Body("secure") : Redirect(r.Path == "/down" ? plain : same);
    };
    const TOutcome kept = Run(secure.Url(QStringLiteral("/same")));
    EXPECT_TRUE(kept.ok) << kept.error.toStdString();
    EXPECT_EQ(kept.body, QByteArray("secure"));
    const TOutcome down = Run(secure.Url(QStringLiteral("/down")));
    EXPECT_FALSE(down.ok);
    EXPECT_TRUE(server.Requests.empty()) << "followed to plain http";
}

}  // namespace
}  // namespace kv::test
