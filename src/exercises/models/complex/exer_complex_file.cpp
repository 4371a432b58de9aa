// The data buffer of a picture with items kept as a file of its own, and a
// picture file made the exercise's picture. The host gives paths it has
// resolved inside the data folder.
#include "exercises/models/base/data_file.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/complex/exer_complex_model.h"
#include "graphics/image/large_image.h"

#include <QImageReader>
#include <algorithm>

namespace kv {

bool TExerComplexModel::SaveToFile(const QString& file) const
{
    const QByteArray bytes = GetDataBuffer(100);
    return !bytes.isEmpty() && WriteDataFile(file, bytes, QStringLiteral("complex exercise"));
}

bool TExerComplexModel::LoadFromFile(const QString& file)
{
    QByteArray bytes;
    if (!ReadDataFile(file, bytes))
        return false;
    // A buffer that does not read still counts as loaded: the model says why.
    SetDataBuffer(bytes);
    return true;
}

void TExerComplexModel::LoadImageFromFile(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcExercises).noquote()
            << QStringLiteral("complex exercise: picture %1 does not decode: %2").arg(path, reader.errorString());
        return;
    }
    // Tiles as wide as the picture, so that a tall picture is cut only
    // across.
    auto picture = std::make_unique<TLargeImage>(std::max(image.width(), 1024));
    picture->SplitFromBitmap(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    SetPicture(std::move(picture));
}

}  // namespace kv
