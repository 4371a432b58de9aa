/*
 * Answers the desktop queries through Qt's font, file and URL classes, and finds running programs
 * by walking /proc. The class keeps no state, so each call asks the system afresh, and the list
 * methods add to whatever the caller's list already holds.
 */
#include "platform/platform_extensions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QUrl>

namespace kv {

namespace {

void AppendFamilies(QStringList& fontList, bool fixedOnly)
{
    for (const QString& family : QFontDatabase::families()) {
        if (fixedOnly && !QFontDatabase::isFixedPitch(family))
            continue;
        // Only the last entry is compared, so "Arial" followed by "ARIAL" gives one entry, while a
        // repeat further up the list stays.
        if (!fontList.isEmpty() && fontList.last().compare(family, Qt::CaseInsensitive) == 0)
            continue;
        fontList.append(family);
    }
}

class TPlatformExtensionsDesktop final : public TPlatformExtensions {
public:
    void GetSystemFonts(QStringList& fontList) override { AppendFamilies(fontList, false); }
    void GetFixFonts(QStringList& fontList) override { AppendFamilies(fontList, true); }

    void GetRunningAplications(QStringList& appList) override
    {
        const QDir processes(QStringLiteral("/proc"));
        for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isProcess = false;
            // A process is a directory named by its number: "1234" passes, "sys" does not.
            entry.toUInt(&isProcess);
            if (!isProcess)
                continue;
            // The exe link leads to the program's binary. It reads empty for kernel threads and
            // for processes this user may not inspect. A program running twice is listed twice.
            const QString program = QFileInfo(processes.filePath(entry) + QStringLiteral("/exe")).symLinkTarget();
            if (!program.isEmpty())
                appList.append(QFileInfo(program).fileName());
        }
    }

    // The em box is the font's pixel size; the capital height is what is left
    // of it above the base line.
    void GetTextMetrics(const QString& text, const QFont& font, QRectF& textRect, float& ascent, float& descent,
                        float& capHeight, float& xHeight) override
    {
        if (text.isEmpty())
            return;
        const QFontMetricsF metrics(font);
        textRect = QRectF(QPointF(0, 0), metrics.size(Qt::TextSingleLine, text));
        const QRawFont raw = QRawFont::fromFont(font);
        ascent = float(metrics.ascent());
        descent = float(metrics.descent());
        // With a pixel size of 20 and a descent of 4, the capital height is 16 and the x-height
        // 11.2.
        capHeight = float(raw.isValid() ? raw.pixelSize() - metrics.descent() : metrics.capHeight());
        xHeight = capHeight * 0.7f;
    }

    void ShellOpen(const QString& url) override { QDesktopServices::openUrl(QUrl::fromUserInput(url)); }
};

}  // namespace

std::unique_ptr<TPlatformExtensions> CreatePlatformExtensions()
{
    return std::make_unique<TPlatformExtensionsDesktop>();
}

}  // namespace kv
