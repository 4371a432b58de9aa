#pragma once

class QString;

namespace kv {

// What the script layer keeps with one scene: its view of the scene that
// running scripts see, with the scene's script globals and its callable
// procedures. The scene owns it and frees it with itself, and never looks
// inside; it only says when it binds its scripts anew.
class TScriptBinding {
public:
    virtual ~TScriptBinding() = default;
    // The scene starts playing and binds every script it holds again: what
    // scripts left in the scene before goes, and the procedures as stored
    // now are the ones scripts call.
    virtual void BindingScripts() = 0;
    // The scene is being emptied: procedure runs still under way end.
    virtual void SceneEmptied() = 0;
    // One line of every procedure run that a script started to go on by
    // itself; the player calls it once per frame for each scene.
    virtual void StepThreads() = 0;
    // A line of the scene's handle table, which only scripts use: it goes
    // out as the messages of the running script do, naming its line.
    virtual void HandleLog(const QString& msg) = 0;
};

}  // namespace kv
