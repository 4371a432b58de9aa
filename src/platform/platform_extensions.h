#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QFont;

namespace kv {

// A few services of the desktop behind one interface: installed font
// families, running programs, metrics of a text and opening a document or
// address with its default handler. The lessons never depend on them.
class TPlatformExtensions {
public:
    virtual ~TPlatformExtensions() = default;
    // Appends every installed family, skipping one equal (case aside) to the
    // list's last entry.
    virtual void GetSystemFonts(QStringList& fontList) = 0;
    // The same, fixed-pitch families only.
    virtual void GetFixFonts(QStringList& fontList) = 0;
    // Appends the executable file name of every running process that can be
    // seen.
    virtual void GetRunningAplications(QStringList& appList) = 0;
    // The text's box moved to (0, 0), and the font's ascent, descent, capital
    // height and x-height in pixels; nothing changes for an empty text.
    virtual void GetTextMetrics(const QString& text, const QFont& font, QRectF& textRect, float& ascent,
                                float& descent, float& capHeight, float& xHeight) = 0;
    virtual void ShellOpen(const QString& url) = 0;
};

// The implementation for this desktop; the program makes one at start-up.
std::unique_ptr<TPlatformExtensions> CreatePlatformExtensions();

}  // namespace kv
