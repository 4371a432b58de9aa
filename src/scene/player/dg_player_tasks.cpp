#include "platform/rounding.h"
#include "scene/player/dg_player.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

void TDGPlayer::DoSceneTask(TDGScene* sender, uint8_t taskId, double p1, double p2, const QString& text)
{
    if (taskId == stClearSubScene) {
        ClearSubScene();
        return;
    }
    TDGSceneTaskInfo task;
    task.FSender = sender;
    task.FTaskEvent = taskId;
    const bool forSub = taskId == stSetSubData || taskId == stSetSubDataString;
    switch (taskId) {
    case stSetData:
    case stSetSubData:
        task.FTaskDataNum1 = RoundHalfEven<int32_t>(p1);
        task.FTaskDataNum2 = RoundHalfEven<int32_t>(p2);
        break;
    case stSetDataString:
    case stSetSubDataString:
        task.FTaskDataNum1 = RoundHalfEven<int32_t>(p1);
        task.FTaskData = text;
        break;
    default: task.FTaskData = text; break;
    }
    task.FSceneFilename = forSub ? FSubScene->SceneFilename : FMainScene->RealSceneFilename;
    FTaskList.push_back(std::move(task));
}

void TDGPlayer::ClearSubScene()
{
    // At once, inside the script that asked: out of play from here on. The
    // objects are freed later, since that script may be one of them.
    FSubScene->EndPlay();
    FSubScene->SceneFilename.clear();
    FSubScene->Closed = true;
    FModalSub = false;
    FMainScene->NoKeyboardProcess = false;
    FFullRedraw = true;
}

void TDGPlayer::FreeClearedSubScene()
{
    if (!FSubScene->Closed || FLoopDepth > 0)
        return;
    FSubScene->Empty();
    FSubScene->Closed = false;
}

void TDGPlayer::ProcessTasks()
{
    // A frame nested in a waiting script leaves the tasks to the outermost
    // one: a load would free the scene that script belongs to.
    if (FLoopDepth > 0)
        return;
    // Tasks that the tasks' own scripts queue are worked off in this pass.
    for (size_t i = 0; i < FTaskList.size(); ++i) {
        FreeClearedSubScene();
        const TDGSceneTaskInfo task = FTaskList[i];
        RunTask(task);
    }
    FTaskList.clear();
    HideWaiting();
}

void TDGPlayer::RunTask(const TDGSceneTaskInfo& task)
{
    switch (task.FTaskEvent) {
    case stLoadScene:
        if (!task.FTaskData.isEmpty())
            LoadMainScene(ResolveSceneName(task.FTaskData));
        break;
    case stLoadSubScene:
        if (!task.FTaskData.isEmpty())
            LoadSubScene(ResolveSceneName(task.FTaskData));
        break;
    case stScenePause: FMainScene->SetPaused(true); break;
    case stSceneResume: FMainScene->SetPaused(false); break;
    case stSetData: FMainScene->SetAppData(task.FTaskDataNum1, task.FTaskDataNum2); break;
    case stSetSubData: FSubScene->SetAppData(task.FTaskDataNum1, task.FTaskDataNum2); break;
    case stSetDataString: FMainScene->SetAppString(task.FTaskDataNum1, task.FTaskData); break;
    case stSetSubDataString: FSubScene->SetAppString(task.FTaskDataNum1, task.FTaskData); break;
    default: break;
    }
}

// The scene that asked stops only once the new one has been read: a file
// that does not read leaves it playing, with its sounds and its state.
bool TDGPlayer::LoadMainScene(const QString& file)
{
    bool canLoad = true;
    if (OnPrepareLoad)
        OnPrepareLoad(this, file, canLoad);
    if (!canLoad)
        return false;
    ShowWaiting();
    std::unique_ptr<TDGScene> next = ReadPlayableScene(*FMainScene, file);
    if (!next)
        return false;
    // Its close script runs while the scene is still whole and in place.
    Switch(false, false);
    ReplaceScene(FMainScene, std::move(next));
    FSubScene->SetFocus(nullptr);
    Switch(true, false);
    if (OnLoaded)
        OnLoaded(this, file);
    ControlChanged();
    return true;
}

// A scene taken in place of one that plays must be one that can start: a
// scene under a name its digest does not match would load and never start,
// and the pupil would be left before a still picture.
std::unique_ptr<TDGScene> TDGPlayer::ReadPlayableScene(const TDGScene& like, const QString& file)
{
    std::unique_ptr<TDGScene> next = ReadScene(like, file);
    if (!next || next->ValidFilename())
        return next;
    const QString why = QStringLiteral("its name does not match the name it was made for");
    if (OnError)
        OnError(this, like.ThisIsSubScene ? 2 : 1, next->SceneFilename + QStringLiteral(": ") + why);
    if (OnLog)
        OnLog(this, QStringLiteral("%1 is not loaded: %2").arg(next->SceneFilename, why));
    return nullptr;
}

void TDGPlayer::LoadSubScene(const QString& file)
{
    if (file.compare(FSubScene->SceneFilename, Qt::CaseInsensitive) == 0)
        return;
    std::unique_ptr<TDGScene> next = ReadPlayableScene(*FSubScene, file);
    if (!next)
        return;
    FSubScene->EndPlay();
    ReplaceScene(FSubScene, std::move(next));
    FMainScene->SetFocus(nullptr);
    FModalSub = !FMainScene->SubSceneBelow;
    FSubScene->SetPlaying(FAction);
    FSubScene->BeforePlay();
    FSubScene->NoKeyboardProcess = true;
    ControlChanged();
}

QString TDGPlayer::ResolveSceneName(const QString& name) const
{
    QString path = name;
    path.replace(u'\\', u'/');
    const QFileInfo info(path);
    const QString folder =
        info.path() == QStringLiteral(".") && !path.startsWith(u'.') ? QString() : info.path() + u'/';
    QString resolved = folder + info.completeBaseName() + FFileExtension;
    if (!QFileInfo::exists(resolved))
        resolved = FMainScene->ScenePath() + info.completeBaseName() + FFileExtension;
    return resolved;
}

}  // namespace kv
