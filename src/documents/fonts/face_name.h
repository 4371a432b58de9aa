#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace kv {

class TFieldIo;

// A face name field of the stored formats (fonts, bullets): 8-bit text in
// the code page of stored names, NUL-ended, at most 50 characters.
struct TFaceName {
    std::array<char, 51> Bytes{};

    void Fields(TFieldIo& io);
    QString Text() const;
    // Cut to 50 characters; a character beyond the code page becomes '?'.
    void SetText(QStringView name);
    // Equal without regard to case.
    bool SameAs(const TFaceName& other) const;
};

}  // namespace kv
