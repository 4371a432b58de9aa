/*
 * Reads and writes files that join several font packages behind a directory of positions and
 * sizes. Reading checks the directory as a whole and then each package by itself; registering
 * passes the good ones to the manager with their offsets, so a font can later be loaded straight
 * from the container. Writing measures its inputs first, because the directory comes before the
 * data.
 */
#include "graphics/font/font_container.h"

#include "graphics/files/data_file_name.h"
#include "graphics/font/font_manager.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kv {

namespace {

// Four bytes of magic and two of count; each entry then takes eight bytes of position and four of
// size.
constexpr qint64 ContainerHeadBytes = 6;
constexpr qint64 ContainerEntryBytes = 12;

// Where one package lies in the container.
struct TDibFontPackageFileInfo {
    int64_t Position = 0;
    uint32_t Size = 0;
};

}  // namespace

std::vector<TContainedFontPackage> ReadFontContainer(QIODevice& device, QString& error)
{
    error.clear();
    std::vector<TContainedFontPackage> found;
    const qint64 deviceSize = device.size();
    if (!device.seek(0)) {
        error = QStringLiteral("the container cannot be read from its start");
        return found;
    }
    TByteReader head(device);
    head.Skip(4);  // the magic, written but never tested
    const uint16_t count = head.U16();
    // The directory has to be there in full before a count taken from the file sizes the vector:
    // 65535 entries need 786420 bytes.
    if (head.Ok())
        head.Require(uint64_t(count) * ContainerEntryBytes, QStringLiteral("%1 package entries").arg(count));
    if (!head.Ok()) {
        error = head.Error();
        return found;
    }
    std::vector<TDibFontPackageFileInfo> places(count);
    for (TDibFontPackageFileInfo& place : places) {
        place.Position = head.I64();
        place.Size = head.U32();
    }
    const auto leaveOut = [&error](size_t i, const QString& why) {
        if (error.isEmpty())
            error = QStringLiteral("package %1: %2").arg(i).arg(why);
    };
    for (size_t i = 0; i < places.size(); ++i) {
        const auto [position, size] = places[i];
        // Subtracting the size, rather than adding it to the position, keeps a huge position from
        // overflowing. In a container of 100 bytes, a package of 30 may start at 70 but not at 71.
        if (position < 0 || position > deviceSize - qint64(size) || !device.seek(position)) {
            leaveOut(i,
                     QStringLiteral("%1 bytes at %2 lie outside the %3 bytes of the container")
                         .arg(size)
                         .arg(position)
                         .arg(deviceSize));
            continue;
        }
        // The reader is given the package's own size, so entries are checked against the package
        // and not the whole container.
        TByteReader in(device, size);
        TContainedFontPackage package{uint64_t(position), {}};
        if (ReadFontPackage(in, package.Package))
            found.push_back(std::move(package));
        else
            leaveOut(i, in.Error());
    }
    return found;
}

void TDibFontManager::RegisterFromContainer(const QString& AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly)) {
        FLastError = QStringLiteral("cannot open %1").arg(AFilename);
        return;
    }
    // Fonts are opened again by this path when they are first asked for.
    const QString fontFile = QFileInfo(AFilename).absoluteFilePath();
    QString error;
    // The good packages are registered even when others were left out and an error is reported
    // below.
    for (const TContainedFontPackage& p : ReadFontContainer(file, error))
        RegisterPackage(p.Package, fontFile, p.Position);
    if (!error.isEmpty())
        FLastError = QStringLiteral("%1: %2").arg(AFilename, error);
}

bool TDibFontManager::CreateContainer(const QString& AFilename, const QStringList& AFileList)
{
    if (AFileList.size() > UINT16_MAX)
        return false;
    std::vector<qint64> sizes;
    for (const QString& name : AFileList) {
        const QFileInfo info(name);
        if (!info.isFile() || info.size() > qint64(UINT32_MAX))
            return false;
        sizes.push_back(info.size());
    }
    // The target is replaced only on commit, so an early return leaves an existing file as it was.
    QSaveFile out(AFilename);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    TByteWriter w(out);
    w.Bytes("CPFD", 4);
    w.U16(uint16_t(AFileList.size()));
    // With two files of 100 and 50 bytes, the data starts at 6 + 24 = 30 and the second file at
    // 130.
    qint64 position = ContainerHeadBytes + ContainerEntryBytes * AFileList.size();
    for (qint64 size : sizes) {
        w.I64(position);
        w.U32(uint32_t(size));
        position += size;
    }
    for (qsizetype i = 0; i < AFileList.size(); ++i) {
        QFile in(AFileList[i]);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = in.readAll();
        // The directory is already written, so a file that changed its length since it was
        // measured would put every later position wrong.
        if (bytes.size() != sizes[size_t(i)])
            return false;
        w.Bytes(bytes);
    }
    return w.Ok() && CommitFile(out);
}

bool TDibFontManager::CreateContainerFromPath(const QString& APath, const QString& AFilename)
{
    if (APath.isEmpty())
        return false;
    const QString path = DataFolderPath(APath);
    QStringList files;
    for (const QString& name :
         QDir(path).entryList({QStringLiteral("*.dfp")}, QDir::Files | QDir::Readable, QDir::Name))
        files.append(path + name);
    return CreateContainer(AFilename, files);
}

}  // namespace kv
