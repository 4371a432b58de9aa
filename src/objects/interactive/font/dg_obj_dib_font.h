#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <QStringView>
#include <memory>

namespace kv {

class TDibFont;
class TDGSceneServices;

// The bitmap-font object: draws nothing and holds one bitmap font for the
// labels and text objects of its scene, which name it in their font name,
// activate it and take its Font. The font comes from a bitmap font file, from
// one entry of a font package (".dfp") that Info picks ("24B": size 24, bold),
// or, with UseSystem, from the shared font manager by name and size; nothing
// registers packages with the manager in this program, so that way yields
// none. An inactive object holds no font.
class TDGObjDibFont : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 40;

    TDGObjDibFont();
    explicit TDGObjDibFont(TBlankObject blank);
    ~TDGObjDibFont() override;

    void Create() override;
    // The base copy and the path; the clone is inactive, without
    // a font, and in file mode with empty font-manager settings.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record, then activated, which loads the font.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    // The font given back, then every object of the scene told, so that none
    // keeps drawing with it.
    void BeforeFree() override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // Loads when switched on, gives the font back when switched off.
    void ChangeActive(bool value) override;
    void ChangeInfo(const QString& text) override;
    void BeforePlay() override;
    void Draw(TDGDibContext&) override {}

    // Gives the kerning to the font; users call it after activating.
    void Update() override;
    TDibFont* Font() const { return FFont.get(); }
    bool FromFile() const { return FFromFile; }
    // Why the last load found no font; empty after a load that found one.
    const QString& LastError() const { return FLastError; }

protected:
    void KindProps(TPropTextIo& io) override;
    // The font-manager settings load the font again.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void ReleaseFont();
    void LoadFont();
    void LoadFontFile();
    // Deactivated, changed, activated again, and the scene told.
    template <typename Change> void Reload(Change change);

    bool FFromFile = false;
    // Owned when FFromFile, else one use of a shared font of the manager.
    std::shared_ptr<TDibFont> FFont;
    QString FPath;
    QString FFileName;
    TColor FFontColor = 0;
    bool FOutline = false;
    TColor FOutColor = 0;
    bool FShadow = false;
    TColor FShadColor = 0;
    int16_t FKerning = 0;
    bool FUseSystem = false;
    QString FFontname;
    int32_t FFontSize = 0;
    bool FFontBold = false;
    bool FFontItalic = false;
    QString FLastError;
};

// Where a font object's file is: the file part of the name ("\" counts as a
// separator) in the scene's folder, then in the data folder; empty when
// neither exists. A name from data reaches no other folder.
QString FindFontFile(const QString& scenePath, const QString& dataPath, const QString& name);

// The font object of that name in the scene, activated and updated for an
// object that draws with its font; nullptr when the name names no font object.
TDGObjDibFont* UseFontObject(TDGSceneServices& scene, const QString& name);

// Tells every object of the scene, group members included, that the bitmap
// fonts changed.
void NotifyDibFontChanged(TDGSceneServices& scene);

}  // namespace kv
