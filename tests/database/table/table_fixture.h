#pragma once

#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/struct_item.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "file_bytes.h"
#include "test_support.h"

namespace kv::test {

inline uint32_t U32At(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

inline void PutU32At(QByteArray& b, qsizetype at, uint32_t v)
{
    qToLittleEndian(v, b.data() + at);
}

// One field of every type, in type order.
inline std::unique_ptr<TODFStructure> EveryType()
{
    auto s = std::make_unique<TODFStructure>();
    s->Add(ftAnsiString, u"NAME", 8);
    s->Add(ftChar, u"CH");
    s->Add(ftByte, u"BY");
    s->Add(ftWord, u"WO");
    s->Add(ftSmallInt, u"SI");
    s->Add(ftLongInt, u"LI");
    s->Add(ftReal, u"RE", 0, 2);
    s->Add(ftLogical, u"LO");
    s->Add(ftDate, u"DA");
    s->Add(ftMemo, u"ME");
    s->Add(ftFloat, u"FL", 0, 3);
    s->Add(ftWideString, u"WS", 6);
    s->UpdatePosition();
    return s;
}

// A structure of a text field NAME of 10 bytes, a long integer N and a memo M.
inline std::unique_ptr<TODFStructure> NameNumberMemo()
{
    auto s = std::make_unique<TODFStructure>();
    s->Add(ftAnsiString, u"NAME", 10);
    s->Add(ftLongInt, u"N");
    s->Add(ftMemo, u"M");
    s->UpdatePosition();
    return s;
}

// A folder for the files of one test.
class TableDir : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // A new table of NAME/N/M with `count` records: NAME "R<k>", N = k, and
    // a memo "memo <k>" of kind text when withMemos.
    void MakeNumbered(const QString& name, int count, bool withMemos = false)
    {
        auto t = TODFFile::CreateNew(Path(name), NameNumberMemo());
        ASSERT_EQ(t->State(), odfOk);
        for (int k = 1; k <= count; ++k) {
            ASSERT_TRUE(t->AppendBlank());
            t->SetFs(u"NAME", "R" + QByteArray::number(k));
            t->SetFl(u"N", k);
            if (withMemos) {
                ASSERT_EQ(t->SaveToMemo(u"M", "memo " + QByteArray::number(k), 1), 0);
            }
        }
    }

    QTemporaryDir dir;
};

}  // namespace kv::test
