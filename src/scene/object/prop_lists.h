#pragma once

// Settings beyond the plain forms: lists of any element kept one line of
// their key per element, and a value of a type of its own kept as its text.

#include <QString>
#include <QStringView>
#include <any>
#include <cstdint>
#include <utility>
#include <vector>

namespace kv {

// A setting a clone copies whole: the value it holds, and the setting set
// to such a value.
class TPropWhole {
public:
    virtual std::any Copy() const = 0;
    virtual void Assign(const std::any& copy) = 0;

protected:
    ~TPropWhole() = default;
};

// A list setting as the visitors see it, whatever its elements: each
// element is one line of the list's key.
class TPropLineList : public TPropWhole {
public:
    virtual size_t Count() const = 0;
    virtual QString Line(size_t index) const = 0;
    // Appends the element a line's value gives; false, with nothing
    // appended, for a value that gives none.
    virtual bool Add(QStringView value) = 0;

protected:
    ~TPropLineList() = default;
};

// The list behind a TPropLineList: write(element) gives an element's line,
// read(value, element) fills a fresh element from one, false for none.
template <typename T, typename Write, typename Read> class TPropLinesOf final : public TPropLineList {
public:
    TPropLinesOf(std::vector<T>& field, Write& write, Read& read) : FField(field), FWrite(write), FRead(read) {}

    size_t Count() const override { return FField.size(); }
    QString Line(size_t index) const override { return FWrite(FField[index]); }
    bool Add(QStringView value) override
    {
        T element{};
        if (!FRead(value, element))
            return false;
        FField.push_back(std::move(element));
        return true;
    }
    std::any Copy() const override { return FField; }
    void Assign(const std::any& copy) override { FField = *std::any_cast<std::vector<T>>(&copy); }

private:
    std::vector<T>& FField;
    Write& FWrite;
    Read& FRead;
};

// A setting of a type of its own as the visitors see it: one line of its
// key, its value the text form the kind gives.
class TPropTextual : public TPropWhole {
public:
    virtual QString Text() const = 0;
    virtual void ReadText(QStringView value) = 0;

protected:
    ~TPropTextual() = default;
};

// The field behind a TPropTextual: write(field) gives its text, read(value,
// field) sets it from one.
template <typename T, typename Write, typename Read> class TPropTextualOf final : public TPropTextual {
public:
    TPropTextualOf(T& field, Write& write, Read& read) : FField(field), FWrite(write), FRead(read) {}

    QString Text() const override { return FWrite(FField); }
    void ReadText(QStringView value) override { FRead(value, FField); }
    std::any Copy() const override { return FField; }
    void Assign(const std::any& copy) override { FField = *std::any_cast<T>(&copy); }

private:
    T& FField;
    Write& FWrite;
    Read& FRead;
};

}  // namespace kv
