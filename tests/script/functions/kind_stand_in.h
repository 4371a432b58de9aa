/*
 * Stands in for many object kinds at once, so that formula functions can be tested without the
 * real tables, labels or players. A function finds the object in the scene, looks at its kind code
 * and reaches the wanted interface through one of the As... hooks. The table hooks work on real
 * rows held in memory; several of the others give fixed answers or add a line to "asked", which a
 * test reads afterwards. A test keeps a reference to the object while the scene owns it.
 */
#pragma once

#include "graphics/image/dib_object.h"
#include "scene/handles/held_objects.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"
#include "scene/object/value_kind.h"

#include <QStringList>
#include <vector>

namespace kv::test {

// An object that serves every hook the formula functions reach kinds by; the
// kind code it is given decides which functions take it. It records what it
// was asked.
class TKindStandIn final : public TDGObjBase,
                           public TObjDataTable,
                           public TObjFrameDraw,
                           public TObjWords,
                           public TObjMediaLoad,
                           public TObjExercises,
                           public TObjImage {
public:
    // The style is the kind code. It does not limit the hooks below, which answer for every kind.
    explicit TKindStandIn(uint8_t kind) { SetStyle(kind); }

    // Each hook returns this object whatever its kind. When a function refuses it, the kind code
    // must be the reason and not a missing interface. The pointers own nothing and end with the
    // object.
    TObjDataTable* AsDataTable() override { return this; }
    TObjFrameDraw* AsFrameDraw() override { return this; }
    TObjWords* AsWords() override { return this; }
    TObjMediaLoad* AsMediaLoad() override { return this; }
    TObjExercises* AsExercises() override { return this; }
    TObjImage* AsImage() override { return this; }

    // A table of two columns, "Name" (texts) and "Score" (numbers).
    struct TRow {
        QString name;
        double score = 0;
    };
    // Rows and columns are numbered from 1 in the calls, so row n is kept at index n - 1.
    std::vector<TRow> rows;

    // 0 means that there is no such column. GetData and SetData reject column 0, so an unknown
    // name can be passed on to them.
    int32_t ColumnOfName(const QString& name) const override
    {
        return name.compare(u"name", Qt::CaseInsensitive) == 0 ? 1
            : name.compare(u"score", Qt::CaseInsensitive) == 0 ? 2
                                                               : 0;
    }
    // The returned kind tells which output was filled: a text for column 1, a number for column 2.
    // The other output is left as it was, and with a result of 0 both are.
    uint8_t GetData(int32_t column, int32_t row, double& value, QString& text) const override
    {
        if (row < 1 || row > int32_t(rows.size()) || column < 1 || column > 2)
            return 0;
        if (column == 1) {
            text = rows[size_t(row - 1)].name;
            return vkText;
        }
        value = rows[size_t(row - 1)].score;
        return vkNumber;
    }
    // Uses only the value that belongs to the column and ignores the other one. Outside the table
    // it changes nothing and returns false.
    bool SetData(int32_t column, int32_t row, double value, const QString& text) override
    {
        if (row < 1 || row > int32_t(rows.size()) || column < 1 || column > 2)
            return false;
        if (column == 1)
            rows[size_t(row - 1)].name = text;
        else
            rows[size_t(row - 1)].score = value;
        return true;
    }
    // The new count is also the number of the new row: with two rows the result is 3.
    int32_t AddNewRow() override
    {
        rows.emplace_back();
        return int32_t(rows.size());
    }
    // The row after the last is allowed and appends: with two rows, 1 to 3 are accepted. The rows
    // from the given one on move down by one.
    int32_t InsertNewRowAt(int32_t row) override
    {
        if (row < 1 || row > int32_t(rows.size()) + 1)
            return 0;
        rows.insert(rows.begin() + (row - 1), TRow{});
        return row;
    }
    bool DeleteRow(int32_t row) override
    {
        if (row < 1 || row > int32_t(rows.size()))
            return false;
        rows.erase(rows.begin() + (row - 1));
        return true;
    }
    void ClearData() override { rows.clear(); }
    // Gives the number of the first match, or 0. Names are compared without case, scores as exact
    // numbers, so "7.5" finds a score of 7.5.
    int32_t IndexOf(int32_t column, const QString& value) const override
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool same = column == 1 ? rows[i].name.compare(value, Qt::CaseInsensitive) == 0
                                          : rows[i].score == value.toDouble();
            // The column is checked only here; for any other column the comparison above used the
            // score and must not count.
            if (column >= 1 && column <= 2 && same)
                return int32_t(i + 1);
        }
        return 0;
    }

    // Records just the place and the opacity, enough to see that the arguments arrived in the
    // right order.
    void DrawEx(TDibCanvas&, float x, float y, float, float, float, float, float, float, float opacity) override
    {
        asked << QStringLiteral("draw %1 %2 %3").arg(x).arg(y).arg(opacity);
    }
    QString WordAt(int32_t x, int32_t) override { return x < 10 ? QStringLiteral("first") : QString(); }
    // Three characters stand for a full label, so "abc" fits and "abcd" does not.
    bool CanAddText(const QString& text) override { return text.size() <= 3; }
    // Opens nothing. The recorded path is the one the function worked out from the script's name,
    // which lets a test check that step.
    bool OpenFromFile(const QString& path) override
    {
        asked << QStringLiteral("open ") + path;
        return true;
    }
    bool LoadFromODFMemo(TODFFile&, const QString&) override { return true; }
    // The call is recorded even when it fails. Empty data returns false, so a test can follow what
    // the caller does with data that was not taken.
    bool AddExerciseFromID(const TDGData& data, const QString& help) override
    {
        asked << QStringLiteral("exercise %1 %2").arg(data.Size()).arg(help);
        return data.Size() > 0;
    }
    void SetImage(const TDibObject& picture) override { asked << QStringLiteral("image %1").arg(picture.Width()); }

    // One line per recorded call, in the order of the calls. A test that expects a refusal checks
    // that the list stayed empty.
    QStringList asked;
};

}  // namespace kv::test
