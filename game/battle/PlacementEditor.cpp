/*
 * Turns keyboard, mouse and touch input into undo, redo and removal calls on the scene's
 * PlacementHistory, once per frame. Queued button presses run first, then keys, right clicks and
 * the long press, so edits within one frame have a fixed order. While a replay plays, its own
 * edits take this slot and live input is not read here.
 */
#include "game/battle/PlacementEditor.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/PlacementHistory.h"
#include "game/input/TouchEventManager.h"
#include "game/replay/ReplayTrack.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

REFLECT(PlacementEditor, engine::Component) {
    t.Field("longPress", &PlacementEditor::longPress).Field("stillPixels", &PlacementEditor::stillPixels);
}

void PlacementEditor::Update() {
    // Nobody edits a replay's battle: it does again what the player did in this turn.
    if (ReplayTrack::Playing()) return ReplayTrack::PlayEdits();
    if (PlacementHistory* history = PlacementHistory::Find()) history->RunButtonPresses();
    Keys();
    RightClicks();
    LongPress();
}

void PlacementEditor::Keys() {
    PlacementHistory* history = PlacementHistory::Find();
    if (!history || !Input::ctrl()) return;
    bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    // Redo is tested first because Ctrl+Shift+Z would also pass the plain Ctrl+Z test below.
    if (Input::GetKeyDown(SDLK_y) || (shift && Input::GetKeyDown(SDLK_z)))
        history->Redo();
    else if (Input::GetKeyDown(SDLK_z))
        history->Undo();
}

void PlacementEditor::RightClicks() {
    for (Vec2 p : Input::rightClicks()) RemoveAtScreen(p);
}

// A finger that stays still on the field for a while removes what is under it, once per press.
void PlacementEditor::LongPress() {
    engine::Touch first{-1};
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == 0) first = Input::GetTouch(i);
    bool down = first.fingerId == 0 && first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
    // A second finger drops the press; if the first is still down afterwards, its timing starts
    // again from zero.
    if (!down || Input::touchCount() > 1) {
        press_.reset();
        return;
    }
    if (first.phase == TouchPhase::Began || !press_) {
        press_ = Press{first.position, engine::Time::unscaledTime};
        if (TouchEventManager::IsOverUIElement(first.position)) press_->done = true;
        return;
    }
    // Wandering is final: with the limit at 12, a finger that strays 13 pixels and comes back does
    // not revive the press.
    if ((first.position - press_->at).Length() > stillPixels) press_->done = true;
    if (press_->done || engine::Time::unscaledTime - press_->since < longPress) return;
    press_->done = true;
    RemoveAtScreen(first.position);
}

void PlacementEditor::RemoveAtScreen(Vec2 screen) {
    PlacementHistory* history = PlacementHistory::Find();
    engine::Camera* cam = engine::Camera::main();
    if (!history || !cam || TouchEventManager::IsOverUIElement(screen)) return;
    history->RemoveAt(cam->ScreenToWorldPoint(screen));
}
