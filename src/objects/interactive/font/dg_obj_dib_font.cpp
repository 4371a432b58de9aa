/*
 * Keeps one font for a scene object and loads it anew when a setting it depends on changes.
 * Activation, a new text id and the property setters lead to LoadFont, which releases the old font
 * and takes the next from the font manager or from a file. FFont and FFromFile belong together:
 * ReleaseFont reads the flag to know whether the manager must be told. After some changes
 * NotifyDibFontChanged tells the scene's objects, so that they can react.
 */
#include "objects/interactive/font/dg_obj_dib_font.h"

#include "graphics/files/data_file_name.h"
#include "graphics/font/dib_font.h"
#include "graphics/font/font_manager.h"
#include "graphics/font/font_package.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcFontObjects, "kv.fonts")

bool Exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Objects that hold a list of their own are told first and their members after them, to any depth.
void NotifyList(TDGObjectList& list)
{
    for (const auto& obj : list) {
        obj->DibFontChanged();
        if (TDGObjectList* members = obj->ProvideObjectList())
            NotifyList(*members);
    }
}

}  // namespace

QString FindFontFile(const QString& scenePath, const QString& dataPath, const QString& name)
{
    QString wanted = name;
    wanted.replace(u'\\', u'/');
    // Folders in the name are dropped: "C:\fonts\Big.dfp" becomes "Big.dfp". Without a slash
    // lastIndexOf gives -1 and the whole name is kept; a name that ends in a slash leaves nothing
    // to look for.
    const QString filePart = wanted.mid(wanted.lastIndexOf(u'/') + 1);
    if (filePart.isEmpty())
        return {};
    // The scene folder is tried first, so a font there hides one of the same name in the data
    // folder.
    for (const QString& path :
         {ResolveDataFileName(scenePath, filePart), ResolveDataFileName(dataPath, filePart)}) {
        if (Exists(path))
            return path;
    }
    return {};
}

TDGObjDibFont* UseFontObject(TDGSceneServices& scene, const QString& name)
{
    // Null when the name belongs to no object or to one of another kind. Activating an object that
    // is already active loads nothing again.
    auto* fontObj = dynamic_cast<TDGObjDibFont*>(scene.GetObjectName(name));
    if (fontObj) {
        fontObj->ChangeActive(true);
        fontObj->Update();
    }
    return fontObj;
}

void NotifyDibFontChanged(TDGSceneServices& scene)
{
    NotifyList(scene.ObjectList());
}

TDGObjDibFont::TDGObjDibFont() : TDGObjBase(BlankObject)
{
    TDGObjDibFont::Create();
}

TDGObjDibFont::TDGObjDibFont(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjDibFont::~TDGObjDibFont()
{
    // After BeforeFree this finds no font and tells the manager nothing.
    ReleaseFont();
}

void TDGObjDibFont::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    FActive = false;
    FFromFile = true;
    FFont.reset();
    FPath.clear();
    FFileName.clear();
    FFontColor = 0;
    FOutline = false;
    FOutColor = 0xFFFFFF;
    FShadow = false;
    FShadColor = 0;
    FKerning = 0;
    FUseSystem = false;
    FFontname = QStringLiteral("Arial");
    FFontSize = 12;
    FFontBold = false;
    FFontItalic = false;
}

void TDGObjDibFont::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    // The clone holds no font until it is activated, as LoadFont stops for an inactive object.
    FActive = false;
    FFromFile = true;
    FUseSystem = false;
    FFontname.clear();
    FFontSize = 0;
    FFontBold = false;
    FFontItalic = false;
    // The path is no part of KindProps, so it is carried over separately.
    if (const auto* font = dynamic_cast<const TDGObjDibFont*>(&source))
        FPath = font->FPath;
}

bool TDGObjDibFont::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    // Forced off so that ChangeActive(true) sees a change and loads the font with the settings
    // just read.
    FActive = false;
    ChangeActive(true);
    return ok;
}

void TDGObjDibFont::BeforeFree()
{
    TDGObjBase::BeforeFree();
    // Released before the others are told, so that none of them finds the old font here.
    ReleaseFont();
    if (FParent)
        NotifyDibFontChanged(*FParent);
}

// --- the property text ---

void TDGObjDibFont::KindProps(TPropTextIo& io)
{
    io.Text({u"Filename", pnFilename}, FFileName);
    io.Color({u"FontColor", pnFontColor}, FFontColor);
    io.Bool({u"Outline", pnOutline}, FOutline);
    io.Color({u"OColor", pnOutlineColor}, FOutColor);
    io.Bool({u"Shadow", pnShadow}, FShadow);
    io.Color({u"SColor", pnShadowColor}, FShadColor);
    io.Int16({u"Kerning", pnKerning}, FKerning, 0);
    io.Bool({u"UseSystem", pnUseSystem}, FUseSystem);
    io.Text({u"FontName", pnFontName}, FFontname);
    io.Int({u"Size", pnSize}, FFontSize, 10);
    io.Bool({u"Bold", pnBold}, FFontBold);
    io.Bool({u"Italic", pnItalic}, FFontItalic);
}

void TDGObjDibFont::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them: the path first,
    // the kerning not at all.
    for (const int number : {pnPath, pnFilename, pnFontColor, pnOutlineColor, pnShadowColor, pnShadow, pnOutline,
                             pnUseSystem, pnFontName, pnBold, pnItalic, pnSize})
        AddPropertyName(list, number);
}

// --- scripts ---

template <typename Change> void TDGObjDibFont::Reload(Change change)
{
    // The old font is released before the change and the new one loaded after it, with the objects
    // told last. An object that was inactive comes out active.
    ChangeActive(false);
    change();
    ChangeActive(true);
    if (FParent)
        NotifyDibFontChanged(*FParent);
}

void TDGObjDibFont::KindPropChanged(uint16_t number)
{
    switch (number) {
    case pnUseSystem: LoadFont(); break;
    // A font-manager setting reloads only while the font comes from the manager.
    case pnFontName:
    case pnBold:
    case pnItalic:
    case pnSize:
        // With a font from a file, a new size of 20 is just stored and takes effect once UseSystem
        // is switched on.
        if (FUseSystem)
            LoadFont();
        break;
    default: break;
    }
}

void TDGObjDibFont::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The file reloads on any other name than its own, case aside, the path
    // on every write; the kerning goes to the font at once.
    switch (number) {
    case pnFilename:
        // For "Big.dfp" a write of "BIG.DFP" counts as the same file and the stored spelling
        // stays.
        if (FFileName.compare(text, Qt::CaseInsensitive) != 0)
            Reload([&] { FFileName = text; });
        break;
    // A slash is added where it is missing: "fonts" is stored as "fonts/", while an empty path
    // stays empty.
    case pnPath: Reload([&] { FPath = text.isEmpty() || text.endsWith(u'/') ? text : text + u'/'; }); break;
    case pnKerning:
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        FKerning = RoundHalfEven<int16_t>(value);
        Update();
        break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjDibFont::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    // The path lives outside the property text.
    if (number == pnPath) {
        text = FPath;
        return vkText;
    }
    return TDGObjBase::GetValue(number, value, text, obj);
}

// --- the font ---

void TDGObjDibFont::ChangeActive(bool value)
{
    if (value == FActive)
        return;
    // Set before LoadFont, which loads for an active object and merely releases for an inactive
    // one.
    FActive = value;
    LoadFont();
}

void TDGObjDibFont::ChangeInfo(const QString& text)
{
    if (text == FTextID)
        return;
    // The text id selects the entry of a font package, so another id needs another load.
    FTextID = text;
    LoadFont();
}

void TDGObjDibFont::BeforePlay()
{
    TDGObjBase::BeforePlay();
    // A second try for a font that could not be loaded earlier; an inactive object still gets
    // none.
    if (!FFont)
        LoadFont();
}

void TDGObjDibFont::Update()
{
    // Without a font the value waits in FKerning, and LoadFontFile passes it on after its next
    // load.
    if (FFont)
        FFont->Kerning = FKerning;
}

void TDGObjDibFont::ReleaseFont()
{
    // The manager is told while the pointer is still held. The flag goes back to true below, so a
    // repeated release does not reach the manager.
    if (FFont && !FFromFile)
        FontManager().DeleteFont(FFont.get());
    FFont.reset();
    FFromFile = true;
}

void TDGObjDibFont::LoadFont()
{
    // Must come before FFromFile is set for the new font, since it relies on the value that
    // belongs to the old one.
    ReleaseFont();
    FLastError.clear();
    if (!FActive)
        return;
    if (FUseSystem) {
        FFont = FontManager().CreateFont(FFontname, FFontSize, FFontBold, FFontItalic);
        FFromFile = false;
        return;
    }
    LoadFontFile();
}

void TDGObjDibFont::LoadFontFile()
{
    const QString scenePath = FParent ? FParent->ScenePath() : QString();
    const QString dataPath = FParent ? FParent->DataFolder() : QString();
    const QString path = FindFontFile(scenePath, dataPath, FFileName);
    FFromFile = true;
    if (path.isEmpty()) {
        // A missing file leaves its reason in FLastError without a log line; the warning below is
        // for a file that was found but gave no font.
        FLastError = QStringLiteral("\"%1\" is in none of the font folders").arg(FFileName);
        return;
    }
    const QFileInfo file(path);
    // A font file the reader rejects leaves the object without a font: the
    // scene still loads, and its labels draw as they do without one.
    if (file.suffix().compare(u"dfp", Qt::CaseInsensitive) == 0) {
        FFont = CreateFontFromPackage(file.absolutePath(), file.fileName(), FTextID, &FLastError);
        // No font and no error text means the package was read but has no entry for this id.
        if (!FFont && FLastError.isEmpty())
            FLastError = file.fileName() + QStringLiteral(": no entry for \"") + FTextID + u'"';
    } else {
        // Loaded into a local first, so a font that failed halfway never becomes FFont.
        auto font = std::make_shared<TDibFont>();
        if (font->LoadFromFile(file.absolutePath(), file.fileName()))
            FFont = std::move(font);
        else
            FLastError = file.fileName() + QStringLiteral(": ") + font->LastError();
    }
    if (!FFont)
        qCWarning(lcFontObjects).noquote() << "font object" << FName << ":" << FLastError;
    Update();
}

}  // namespace kv
