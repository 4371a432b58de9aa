#include "scene/resources/built_in_image.h"

#include "scene/images/dex_image.h"

#include <QFile>

namespace kv {

TDEXImage& MakeBuiltInImage(QObject& module, const char* name, float scale, int count)
{
    auto* image = new TDEXImage(&module);
    image->setObjectName(QString::fromLatin1(name));
    image->SetScale(scale);
    QFile data(QStringLiteral(":/pictures/%1.dex").arg(QLatin1String(name)));
    const bool loaded = data.open(QIODevice::ReadOnly) && image->DEXBitmap().LoadFromStream(data);
    // The pictures are built with the program; one that is missing is a
    // fault of the build, not of any data.
    Q_ASSERT_X(loaded, "MakeBuiltInImage", name);
    Q_UNUSED(loaded);
    image->SetCount(count);
    return *image;
}

}  // namespace kv
