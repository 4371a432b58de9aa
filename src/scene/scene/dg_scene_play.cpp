/*
 * Starts, ends, pauses and resumes play, and carries values between the host and the scene's
 * scripts. Values for a script are placed in FEvents just before it runs, and a script can answer
 * by changing them. Questions to the host go through callbacks, with a default answer where none
 * is set.
 */
#include "platform/rounding.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"

namespace kv {

void TDGScene::BeforePlay()
{
    // A scene whose file name failed the check made at loading runs no scripts and starts no
    // objects.
    if (!FValidFilename)
        return;
    AttachSceneScripts();
    ResetParents();
    // The size is asked again on every turn, as a call to an object may change the list. Object
    // indexes count from 1.
    for (size_t i = 0; i < FObjList.size(); ++i) {
        TDGObjBase* obj = FObjList[i].get();
        obj->SetObjIndex(int32_t(i + 1));
        obj->BeforePlay();
    }
    // A second pass, so that every object has gone through BeforePlay before the first is
    // initialized; the init script comes last and finds them all set up.
    for (size_t i = 0; i < FObjList.size(); ++i)
        FObjList[i]->Initialize();
    if (TMacroList* m = FScripts.Get(smOnInit)) {
        FEvents.Value1 = 0;
        FEvents.Value2 = 0;
        m->Execute(nullptr, smOnInit);
    }
}

void TDGScene::EndPlay()
{
    if (TMacroList* m = FScripts.Get(smOnClose)) {
        FEvents.Value1 = 0;
        FEvents.Value2 = 0;
        m->Execute(nullptr, smOnClose);
    }
    FSoundManager->StopAllNonNotify();
}

void TDGScene::Pause()
{
    FSoundManager->Pause();
    for (const auto& obj : FObjList)
        obj->Pause();
}

void TDGScene::Resume()
{
    FSoundManager->Resume();
    for (const auto& obj : FObjList)
        obj->Resume();
}

void TDGScene::SetAppData(int32_t id, int32_t value)
{
    SetAppDataEx(id, value);
}

int32_t TDGScene::SetAppDataEx(int32_t id, int32_t value)
{
    TMacroList* m = FSceneReady ? FScripts.Get(smOnApp) : nullptr;
    if (!m)
        return 0;
    FEvents.Value1 = id;
    FEvents.Value2 = value;
    FEvents.String.clear();
    m->Execute(nullptr, smOnApp);
    // The script answers by overwriting Value2; if it does not, the caller gets its own value
    // back. Halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    return RoundHalfEven<int32_t>(FEvents.Value2);
}

void TDGScene::SetAppString(int32_t id, const QString& text)
{
    TMacroList* m = FSceneReady ? FScripts.Get(smOnApp) : nullptr;
    if (!m)
        return;
    FEvents.Value1 = id;
    // The same script also serves SetAppDataEx, so a number left from an earlier call is cleared.
    FEvents.Value2 = 0;
    FEvents.String = text;
    m->Execute(nullptr, smOnApp);
}

void TDGScene::GoBack()
{
    if (TMacroList* m = FScripts.Get(smOnGoBack))
        m->Execute(nullptr, smOnGoBack);
}

float TDGScene::QueryValue(const QString& id)
{
    float value = 0;
    if (OnQueryValue)
        OnQueryValue(this, id, value);
    return value;
}

QString TDGScene::QueryString(const QString& id)
{
    QString value;
    if (OnQueryString)
        OnQueryString(this, id, value);
    return value;
}

bool TDGScene::CursorVisible()
{
    return OnCRSVisible ? OnCRSVisible(this) : true;
}

int32_t TDGScene::CursorCount()
{
    return OnCRSCount ? OnCRSCount(this) : 2;
}

int32_t TDGScene::AddCursor(int32_t dibID, int32_t frames, int32_t speed, int32_t hotX, int32_t hotY)
{
    TDibObject* picture = GetDib(dibID);
    // Stays -1 when there is no picture or the host adds no cursor.
    int32_t id = -1;
    if (picture && OnCRSAdd)
        OnCRSAdd(this, picture, frames, speed, hotX, hotY, id);
    return id;
}

void TDGScene::ReplaceCursor(int32_t id, int32_t dibID, int32_t frames, int32_t speed, int32_t hotX, int32_t hotY)
{
    TDibObject* picture = GetDib(dibID);
    if (picture && OnCRSReplace)
        OnCRSReplace(this, id, picture, frames, speed, hotX, hotY);
}

}  // namespace kv
