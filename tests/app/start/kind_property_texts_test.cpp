// What every kind the program plays says of itself, held against the texts
// it said when they were written down (tests/expected/kind_property_texts.txt):
// the property text of a new object; of one with every line of its text
// read back changed, with what scripts read of it by number, its clone's
// text, its record and the text of that record read back; and of one with
// every number the kind offers written by script, with what scripts read of
// it then and its clone's text. A change to how kinds keep their settings
// must leave every byte of it as it was.
//
// KV_WRITE_KIND_TEXTS=1 writes the file anew from the code as it stands.
#include "app/start_up.h"

#include "file_bytes.h"
#include "graphics/text/data_string_list.h"
#include "objects/support/kind_harness.h"
#include "objects/support/picture_scene.h"
#include "platform/byte_reader.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/scene/scene_file_head.h"
#include "test_support.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace kv::test {
namespace {

// Outside tests/data, whose files seed the fuzzers: a text this long is no
// input any of them reads, and the document harness would spend its time on it.
const QString FixturePath = QStringLiteral(KV_TEST_EXPECTED_DIR "/kind_property_texts.txt");

// A value of the property text that differs from the one given, of the same
// form where the form shows: whole numbers, two-decimal numbers, colours,
// rectangles; any other text gets a letter more.
QString ChangedTextValue(const QString& value)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    static const QRegularExpression colour(QStringLiteral("^\\$00[0-9A-Fa-f]{6}$"));
    static const QRegularExpression rect(QStringLiteral("^-?\\d+\\.\\d\\d(,-?\\d+\\.\\d\\d){3}$"));
    if (whole.match(value).hasMatch()) {
        const qlonglong n = value.toLongLong();
        return QString::number(n == 0 ? 1 : n == 1 ? 0 : n + 3);
    }
    if (decimal.match(value).hasMatch())
        return QString::number(value.toDouble() + 1.25, 'f', 2);
    if (colour.match(value).hasMatch())
        return QStringLiteral("$00%1")
            .arg(value.mid(3).toUInt(nullptr, 16) ^ 0x123456u, 6, 16, QChar(u'0'))
            .toUpper();
    if (rect.match(value).hasMatch()) {
        QStringList parts = value.split(u',');
        for (QString& part : parts)
            part = QString::number(part.toDouble() + 1, 'f', 2);
        return parts.join(u',');
    }
    return value + u'x';
}

// The numbers the base offers every kind: a kind's own follow them.
std::set<int> BaseNumbers(TDGScene& scene)
{
    TDGObjBase base(BlankObject);
    base.Create();
    base.ChangeParent(&scene);
    TDataStringList list;
    base.GetPropsToList(list);
    std::set<int> numbers;
    for (int i = 0; i < list.Count(); ++i)
        numbers.insert(list.Data(i));
    return numbers;
}

// Every line of the property text read again with a changed value.
void ChangeEveryLine(TDGObjBase& obj)
{
    ForEachPropLine(obj.PropsToText(), [&obj](QStringView key, QStringView value) {
        obj.SetPropFromText(key, ChangedTextValue(value.toString()));
    });
}

// Every number the kind itself offers written by number with another value.
void ChangeEveryNumber(TDGObjBase& obj, const std::set<int>& baseNumbers)
{
    TDataStringList list;
    obj.GetPropsToList(list);
    for (int i = 0; i < list.Count(); ++i) {
        const auto number = uint16_t(list.Data(i));
        if (baseNumbers.count(number))
            continue;
        double value = 0;
        QString text;
        TDGObjBase* ref = nullptr;
        if (obj.GetValue(number, value, text, ref) == vkText)
            obj.SetValue(number, 0, text + u'y', nullptr);
        else
            obj.SetValue(number, value == 0 ? 1 : value == 1 ? 0 : value + 3, {}, nullptr);
    }
}

// What scripts read of each offered number, one line each, in list order.
QString ValuesOf(TDGObjBase& obj)
{
    TDataStringList list;
    obj.GetPropsToList(list);
    QString lines;
    for (int i = 0; i < list.Count(); ++i) {
        const auto number = uint16_t(list.Data(i));
        double value = 0;
        QString text;
        TDGObjBase* ref = nullptr;
        const uint8_t kind = obj.GetValue(number, value, text, ref);
        lines += QStringLiteral("%1 %2 %3 %4 %5\r")
                     .arg(number)
                     .arg(list.Items(i))
                     .arg(kind)
                     .arg(QString::number(value, 'g', 17))
                     .arg(text);
    }
    return lines;
}

// The record's bytes in lines of 32 hexadecimal digits.
QString HexLines(const QByteArray& bytes)
{
    QString lines;
    for (qsizetype at = 0; at < bytes.size(); at += 16)
        lines += QString::fromLatin1(bytes.mid(at, 16).toHex()) + u'\r';
    return lines;
}

using TSections = std::map<QString, QString>;

// The fixture's form: a line "@@ <section>", then the section's text with
// each CR written as a line break (the texts hold no line breaks of their
// own: a value's are escaped).
QString Joined(const TSections& sections)
{
    QString out;
    for (const auto& [name, text] : sections)
        out += QStringLiteral("@@ ") + name + u'\n' + QString(text).replace(u'\r', u'\n');
    return out;
}

TSections Split(const QString& file)
{
    TSections sections;
    QString* current = nullptr;
    QStringList lines = file.split(u'\n');
    // The line break that ends the file starts no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("@@ ")))
            current = &sections[line.mid(3)];
        else if (current)
            *current += line + u'\r';
    }
    return sections;
}

struct KindPropertyTexts : TKindHarness {
    KindPropertyTexts() : TKindHarness(&RegisterProgramKinds) {}

    TSections Describe()
    {
        Load({});
        const std::set<int> baseNumbers = BaseNumbers(Scene());
        TSections sections;
        for (int code = 0; code < 256; ++code) {
            if (!registry.Find(uint8_t(code)))
                continue;
            const QString kind = QStringLiteral("%1 ").arg(code, 3, 10, QChar(u'0'));
            // Kinds that start a random move take it from the scene's
            // source: each kind's from the same seed.
            const auto create = [this, code] {
                Scene().RandomSource().seed(1);
                std::unique_ptr<TDGObjBase> obj = Scene().CreateObject(uint8_t(code));
                obj->SetStyle(uint8_t(code));
                obj->SetObjName(QStringLiteral("Kind%1").arg(code));
                return obj;
            };
            const std::unique_ptr<TDGObjBase> obj = create();
            sections[kind + QStringLiteral("new")] = obj->PropsToText();
            ChangeEveryLine(*obj);
            sections[kind + QStringLiteral("changed")] = obj->PropsToText();
            sections[kind + QStringLiteral("changed values")] = ValuesOf(*obj);
            sections[kind + QStringLiteral("changed clone")] = Scene().CreateNewFrom(*obj)->PropsToText();
            const QByteArray record = RecordOf(*obj);
            sections[kind + QStringLiteral("changed record")] = HexLines(record);
            TByteReader in(record.constData(), record.size());
            const std::unique_ptr<TDGObjBase> read = Scene().ReadAnObject(in, TSceneFileHead::Version9);
            sections[kind + QStringLiteral("changed read")] =
                read ? read->PropsToText() : QStringLiteral("unread\r");

            const std::unique_ptr<TDGObjBase> set = create();
            ChangeEveryNumber(*set, baseNumbers);
            sections[kind + QStringLiteral("set")] = set->PropsToText();
            sections[kind + QStringLiteral("set values")] = ValuesOf(*set);
            sections[kind + QStringLiteral("set clone")] = Scene().CreateNewFrom(*set)->PropsToText();
        }
        return sections;
    }
};

TEST_F(KindPropertyTexts, EveryKindSaysWhatItSaidWhenWrittenDown)
{
    const TSections now = Describe();
    if (qEnvironmentVariableIntValue("KV_WRITE_KIND_TEXTS") == 1) {
        ASSERT_TRUE(WriteFile(FixturePath, Joined(now).toUtf8()));
        GTEST_SKIP() << "written";
    }
    const TSections written = Split(QString::fromUtf8(ReadAll(FixturePath)));
    ASSERT_FALSE(written.empty());
    std::set<QString> names;
    for (const auto& [name, text] : written)
        names.insert(name);
    for (const auto& [name, text] : now) {
        EXPECT_TRUE(names.count(name)) << name.toStdString() << " is not written down";
        const auto at = written.find(name);
        if (at == written.end())
            continue;
        // Line by line, so that a failure names the key.
        const QStringList expected = at->second.split(u'\r'), actual = text.split(u'\r');
        EXPECT_EQ(actual.size(), expected.size()) << name.toStdString();
        for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
            EXPECT_EQ(actual[i], expected[i]) << name.toStdString() << ", line " << i + 1;
        names.erase(name);
    }
    EXPECT_TRUE(names.empty()) << names.size() << " written sections no kind gives now";
}

// The fixture's own form keeps every text as it was.
TEST(KindPropertyTextFile, SectionsReadBackAsWritten)
{
    const TSections sections = {{QStringLiteral("a"), QStringLiteral("X:1\rY:2\r")},
                                {QStringLiteral("b"), QString()},
                                {QStringLiteral("c"), QStringLiteral("Text:a&#13#b\r")}};
    EXPECT_EQ(Split(Joined(sections)), sections);
}

}  // namespace
}  // namespace kv::test
