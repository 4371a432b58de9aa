#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace kv {

class TDEXImage;

// An image component of one of the engine's data modules: the picture is the
// program's resource ":/pictures/<name>.dex", read through the DEX reader, and
// the component gets its scale and picture count as the module gives them (a
// picture with a frame list counts its frames itself). The module owns it.
TDEXImage& MakeBuiltInImage(QObject& module, const char* name, float scale, int count);

// The one instance of a data module, made on first use and owned by the
// application, so that it lives until the application ends. Should it be
// freed before, the reference empties and the next use makes a new one.
template <typename TModule> TModule& DataModule()
{
    static QPointer<TModule> instance;
    if (!instance)
        instance = new TModule(QCoreApplication::instance());
    return *instance;
}

}  // namespace kv
