/*
 * Checks that fontconfig resolves the patterns of a font table to the files that the table names.
 * The table is read whole before the first lookup, so a malformed line anywhere is reported ahead
 * of a missing face. A parse error travels back in a string argument and becomes the text of the
 * failed assertion; after that, the first face that resolves to another file ends the check.
 */
#include "font_faces.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kv::test {

namespace {

struct TFace {
    QString Package;
    QString File;
    QString Pattern;
};

// "package file pattern", the pattern to the end of the line (face names
// hold spaces); blank lines and lines from "#" are notes.
std::vector<TFace> ReadFontTable(QString& error)
{
    QFile table(QStringLiteral(KV_FONT_TABLE));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("the font table %1 cannot be read").arg(table.fileName());
        return {};
    }
    std::vector<TFace> faces;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 3) {
            error = QStringLiteral("%1: the line \"%2\" has no pattern").arg(table.fileName(), line);
            return {};
        }
        // The split drops empty fields, so a run of spaces inside a pattern comes back as one: the
        // fields "Some", "Face:bold" rejoin as "Some Face:bold".
        faces.push_back({fields[0], fields[1], fields.mid(2).join(u' ')});
    }
    return faces;
}

struct TPatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternFree>;

// The file fontconfig matches to a pattern, as a program asking for that face
// gets it; empty when it matches none.
QString MatchedFile(const QString& pattern)
{
    const QByteArray name = pattern.toUtf8();
    const TPattern asked(FcNameParse(reinterpret_cast<const FcChar8*>(name.constData())));
    if (!asked)
        return {};
    // Both substitutions have to come before the match: first the rules of the configuration, then
    // defaults for what is still unset. A null configuration means the current one.
    FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    const TPattern match(FcFontMatch(nullptr, asked.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    // The string belongs to the matched pattern, which is freed on return, so it is copied here.
    return QString::fromUtf8(reinterpret_cast<const char*>(file));
}

}  // namespace

::testing::AssertionResult TheFacesOfTheFontTableAreInstalled()
{
    QString error;
    const std::vector<TFace> faces = ReadFontTable(error);
    if (!error.isEmpty())
        return ::testing::AssertionFailure() << error.toStdString();
    for (const TFace& face : faces) {
        const QString file = MatchedFile(face.Pattern);
        // Just the file name counts, as the directory may differ between machines. An empty result
        // has an empty name and so fails too.
        if (QFileInfo(file).fileName() != face.File)
            return ::testing::AssertionFailure()
                << "fontconfig gives " << (file.isEmpty() ? QStringLiteral("no file") : file).toStdString()
                << " for the face \"" << face.Pattern.toStdString() << "\", where the drawing expects "
                << face.File.toStdString() << ": install the package " << face.Package.toStdString()
                << " (scripts/setup installs every package of scripts/fonts)";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kv::test
