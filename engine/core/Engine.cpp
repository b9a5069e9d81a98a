#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {
// Cleared last in the destructor, so removal hooks that run during shutdown can still reach the
// engine through Get.
Engine* gCurrent = nullptr;
// Bounds the work of one slow frame, so that catching up cannot make the following frames slower
// still.
constexpr int kMaxFixedStepsPerFrame = 20;
}  // namespace

Engine::Engine() {
    assert(!gCurrent && "only one engine at a time");
    gCurrent = this;
    Time::Reset();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // Searches skip objects of scenes that are not loaded, so this one is marked at once.
    persistent_->loaded_ = true;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Remove every root, running the removal hooks, so singletons and listeners let go.
    for (int guard = 0; guard < 8; ++guard) {
        CompactObjects();
        if (objects_.empty()) break;
        // Held as Refs because removing one root can run a hook that removes another; the check
        // below then skips it.
        std::vector<Ref<GameObject>> roots;
        for (auto& o : objects_)
            if (!o->transform().parent()) roots.emplace_back(o.get());
        for (auto& r : roots)
            if (r) RemoveObjectNow(r.get());
    }
    // A suspended coroutine's frame is not freed by dropping its handle, so it is destroyed here
    // by hand.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
    gCurrent = nullptr;
}

Engine& Engine::Get() {
    assert(gCurrent && "no engine");
    return *gCurrent;
}

bool Engine::Exists() { return gCurrent != nullptr; }

// ---- frame -------------------------------------------------------------------------------------------

void Engine::Frame(float realDt) {
    if (realDt < 0) realDt = 0;
    FrameTiming::BeginFrame();
    Time::unscaledDeltaTime = std::min(realDt, Time::kMaxDelta);
    // Pausing and the time scale affect only the scaled clock: with realDt 0.01 and a scale of
    // 0.5, deltaTime is 0.005 and unscaledDeltaTime stays 0.01.
    Time::deltaTime = Time::paused ? 0.0f : std::min(realDt * Time::timeScale, Time::kMaxDelta);
    Time::frameCount++;
    Time::time += Time::deltaTime;
    Time::unscaledTime += Time::unscaledDeltaTime;

    for (auto* s : systems_) s->PollInput();

    fixedAccumulator_ += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, an empty accumulator and a frame of 0.05, two steps run and 0.01
    // carries over. The small tolerance keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        // Repeated before each step, so a component created in the step before gets its Start
        // before its first FixedUpdate.
        RunPendingStarts();
        Time::inFixedStep = true;
        // During a step deltaTime reads as the fixed step, so code using it works the same in
        // FixedUpdate and Update. The frame's value is put back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachRunning(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (auto* s : systems_) s->PhysicsStep(Time::fixedDeltaTime);
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }
    // At the cap the remaining backlog is dropped; game time then runs ahead of the fixed steps.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    for (auto* s : systems_) s->BeforeUpdate();
    RunPendingStarts();
    ForEachRunning(Component::kUpdate, [](Component& c) { c.Update(); });

    // Timed and next-frame waits resume here, between Update and LateUpdate. The second pass,
    // after drawing, serves only the end-of-frame waits.
    ResumeRoutines(false);
    RunInvokes();

    for (auto* s : systems_) s->AnimatorsAdvance(Time::deltaTime);

    ForEachRunning(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
    for (auto* s : systems_) s->LateAdvance(Time::deltaTime);

    for (auto* s : systems_) s->Draw();

    ResumeRoutines(true);
    // Destroy only queues, so an object destroyed during Update is still there for LateUpdate and
    // drawing, and is removed here.
    ProcessDestroyQueue(false);
    CompactComponents();
    for (auto* s : systems_) s->FrameEnd();
    FrameTiming::EndFrame();
}

namespace {
// Meant for the three per-frame hooks only; any other value would land on the LateUpdate list.
size_t HookRoll(unsigned hook) { return hook == Component::kFixedUpdate ? 0 : hook == Component::kUpdate ? 1 : 2; }
}  // namespace

void Engine::StillFrame(float realDt) {
    Time::unscaledDeltaTime = std::min(std::max(realDt, 0.0f), Time::kMaxDelta);
    const float deltaTime = Time::deltaTime;
    Time::deltaTime = 0;
    for (auto* s : systems_) s->PollInput();
    for (auto* s : systems_) s->BeforeUpdate();
    auto still = [](const Component* c) {
        return c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ && c->RunsWhileStill();
    };
    for (unsigned hook : {Component::kUpdate, Component::kLateUpdate}) {
        const std::vector<Component*>& roll = hookRolls_[HookRoll(hook)].items;
        for (size_t i = 0; i < roll.size(); ++i)
            if (Component* c = roll[i]; still(c)) hook == Component::kUpdate ? c->Update() : c->LateUpdate();
    }
    for (auto* s : systems_) s->Draw();
    Time::deltaTime = deltaTime;
}

// Drops the time saved up for fixed steps and sets the fixed clock level with the game clock, so
// the next frame does not catch up on old time.
void Engine::ResetFixedPhase() {
    fixedAccumulator_ = 0;
    Time::fixedTime = Time::time;
}


template <class F>
void Engine::ForEachRunning(unsigned hook, F&& f) {
    // Only classes that override the hook. Index loop: hooks may create components; those wait for their
    // Start next frame.
    const std::vector<Component*>& roll = hookRolls_[HookRoll(hook)].items;
    auto runs = [](const Component* c) { return c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_; };
    if (!(turnLayers_[0] | turnLayers_[1])) {
        for (size_t i = 0; i < roll.size(); ++i)
            if (Component* c = roll[i]; runs(c)) f(*c);
        return;
    }
    // The side going second waits by its places in the roll: an entry removed meanwhile reads null.
    const uint32_t later = turnLayers_[Random::OrderBits() & 1u];
    laterTurn_.clear();
    for (size_t i = 0; i < roll.size(); ++i) {
        Component* c = roll[i];
        if (!runs(c)) continue;
        if ((later >> (c->gameObject_->layer_ & 31)) & 1u)
            laterTurn_.push_back(i);
        else
            f(*c);
    }
    for (size_t k = 0; k < laterTurn_.size(); ++k)
        if (Component* c = roll[laterTurn_[k]]; runs(c)) f(*c);
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Components wait here while disabled or inactive; only a change of structure (enable, activate, a
    // new component) can let one start.
    // A walk that could start nothing only puts the list back as it was: skip it.
    if (startsCheckedAt_ == structureVersion_ || startableCheckedAt_ == startableVersion_) return;
    startsCheckedAt_ = structureVersion_;
    startableCheckedAt_ = startableVersion_;
    startingNow_.swap(pendingStart_);
    for (Component* c : startingNow_)
        if (c) c->startingNow_ = true;
    for (size_t i = 0; i < startingNow_.size(); ++i) {
        Component* c = startingNow_[i];
        if (!c) continue;
        startingNow_[i] = nullptr;
        c->startingNow_ = false;
        if (c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
            c->startSlot_ = -1;
            c->started_ = true;
            c->Start();
        } else {
            c->startSlot_ = static_cast<int32_t>(pendingStart_.size());
            pendingStart_.push_back(c);  // disabled or inactive: starts once it runs
        }
    }
    startingNow_.clear();
}

// ---- objects -----------------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent, Scene* scene, bool deferAwake) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    go->deferAwake_ = deferAwake;
    // A parent's scene wins over the one passed in, then comes the active scene, and last the
    // persistent one, so an object has a scene from the beginning.
    go->scene_ = parent ? parent->gameObject().scene_ : (scene ? scene : active_);
    if (!go->scene_) go->scene_ = persistent_.get();
    // The index of its owner in objects_, which lets a removal find it without a search.
    // CompactObjects renumbers it.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    Register(go->transform_);
    // With deferred awakening the transform stays unawoken, and its OnDestroy would not run if it
    // were removed in that state.
    go->transform_->awoken_ = !deferAwake;
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

void Engine::Register(Component* c) {
    ++structureVersion_;
    ++startableVersion_;
    if (c->gameObject_ && c->gameObject_->transform_) c->gameObject_->transform_->NoteSubtreeChange();
    c->serial_ = nextSerial_++;
    components_.Add(c, c->serial_);
    unsigned hooks = c->frameHooks();
    for (unsigned hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate})
        if (hooks & hook) hookRolls_[HookRoll(hook)].Add(c, c->serial_);
    c->startSlot_ = static_cast<int32_t>(pendingStart_.size());
    pendingStart_.push_back(c);
    for (uint32_t slot : TypeListsOf(c)) typeLists_[slot]->Offer(c, c->serial_);
    for (auto& [type, list] : namedLists_)
        if (c->GetType().IsA(*type)) list.push_back(c);
}

const std::vector<uint32_t>& Engine::TypeListsOf(Component* c) const {
    auto index = static_cast<size_t>(c->classIndex());
    if (index >= listsByClass_.size()) listsByClass_.resize(index + 1);
    ClassLists& lists = listsByClass_[index];
    // The lists a class belongs to are cached per class index and worked out again when the number
    // of lists made has changed.
    if (lists.listsMade != typeListsMade_) {
        lists.slots.clear();
        for (size_t slot = 0; slot < typeLists_.size(); ++slot)
            if (typeLists_[slot] && typeLists_[slot]->Accepts(c)) lists.slots.push_back(static_cast<uint32_t>(slot));
        lists.listsMade = typeListsMade_;
    }
    return lists.slots;
}

size_t Engine::NextTypeSlot() {
    // The counter is static, so a slot number is not handed out twice even when one engine
    // replaces another in the same process.
    static size_t next = 0;
    return next++;
}

const std::vector<Component*>& Engine::ComponentsOfTypeInfo(const TypeInfo& type) const {
    for (auto& [t, list] : namedLists_)
        if (t == &type) return list;
    // The first request for a type scans the components. Afterwards the list is maintained by
    // Register and Unregister, and it can hold nulls until the next compaction.
    std::vector<Component*> list;
    for (Component* c : components_.items)
        if (c && c->GetType().IsA(type)) list.push_back(c);
    namedLists_.emplace_back(&type, std::move(list));
    return namedLists_.back().second;
}

bool Engine::Searchable(const Component& c) {
    const GameObject& g = *c.gameObject_;
    // A disabled component, one on an inactive object and one in a scene still loading are all
    // passed over.
    return c.enabled_ && g.activeInHierarchy_ && g.scene_ && g.scene_->loaded_;
}

Component* Engine::FindObjectOfTypeName(const std::string& typeName) const {
    const TypeInfo* want = TypeRegistry::Find(typeName);
    // An unknown type name is not an error here: the search finds nothing.
    if (!want) return nullptr;
    for (Component* c : ComponentsOfTypeInfo(*want))
        if (c && Searchable(*c)) return c;
    return nullptr;
}

std::vector<Component*> Engine::FindObjectsOfTypeName(const std::string& typeName) const {
    std::vector<Component*> out;
    const TypeInfo* want = TypeRegistry::Find(typeName);
    if (!want) return out;
    for (Component* c : ComponentsOfTypeInfo(*want))
        if (c && Searchable(*c)) out.push_back(c);
    return out;
}

bool Engine::SendToFirst(const std::string& typeName, const std::string& method, const MethodArg& arg) {
    Component* c = FindObjectOfTypeName(typeName);
    // False when no searchable component of the type exists or when its class lacks the method.
    return c && CallMethod(*c, method, arg);
}

GameObject* Engine::FindObjectByName(const std::string& name) const {
    // Walks the transforms to reach the objects, since an object has its transform from creation.
    // Names need not be unique; the first match wins.
    for (Transform* t : ComponentsOfType<Transform>())
        if (t && Searchable(*t) && t->gameObject_->name == name) return t->gameObject_;
    return nullptr;
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || !go->IsAlive()) return;
    // Only an undelayed removal is flagged right away. One with a delay stays unflagged until it
    // is carried out.
    if (delay <= 0) go->destroyQueued_ = true;
    // A negative delay counts as 0. The Ref lets the entry lapse if the object is removed some
    // other way before it is due.
    destroyQueue_.push_back({Ref<GameObject>(go), {}, Time::time + static_cast<double>(std::max(0.0f, delay))});
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || !c->IsAlive()) return;
    // The engine reads transform_ of its objects without a null check, so an object must keep its
    // transform for life.
    if (ComponentAs<Transform>(c)) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay <= 0) c->destroyQueued_ = true;
    destroyQueue_.push_back({{}, Ref<Component>(c), Time::time + static_cast<double>(std::max(0.0f, delay))});
}

void Engine::DestroyImmediate(GameObject* go) {
    if (go && go->IsAlive()) RemoveObjectNow(go);
    // Closes the gaps now instead of at the end of the frame.
    CompactComponents();
}

void Engine::DestroyImmediate(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& go : objects)
        if (go) RemoveObjectNow(go.get());  // a child of one removed before stays removed
    CompactComponents();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole tree moves, starting at its root. UnloadScene removes root objects with everything
    // below them, so moving the child alone would not save it.
    GameObject* root = &go->transform().root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = persistent_.get();
        for (Transform* c : g->transform_->children()) stack.push_back(&c->gameObject());
    }
}

void Engine::ProcessDestroyQueue(bool all) {
    // Removal hooks may queue further removals; those due now are handled in the same pass.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        const double now = Time::time + Time::kDueSlack;
        auto isDue = [all, now](const DestroyEntry& e) { return all || e.due <= now; };
        // Most frames nothing is due: no lists are built then.
        if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(), isDue)) return;
        std::vector<DestroyEntry> due, later;
        for (auto& e : destroyQueue_) (isDue(e) ? due : later).push_back(e);
        // The queue is replaced before any hook runs, so a Destroy called from a hook adds to the
        // new queue and not to the list being walked.
        destroyQueue_ = std::move(later);
        for (auto& e : due) {
            // Empty when an earlier entry of this pass already took the object, as with a child
            // queued together with its parent.
            if (auto* go = e.object.get()) RemoveObjectNow(go);
            if (auto* c = e.component.get()) RemoveComponentNow(c);
        }
    }
}

void Engine::RemoveObjectNow(GameObject* go) {
    // The tree is gathered before any hook runs, parents ahead of their children.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* c : g->transform_->children()) stack.push_back(&c->gameObject());
    }
    for (GameObject* g : tree) g->destroyQueued_ = true;
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    // A separate pass, so that by the first OnDestroy the whole tree has had its OnDisable and all
    // its components still exist.
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) c->OnDestroy();
        }
    // Cut from the parent before anything is freed, so the parent keeps no pointer to a transform
    // that is gone.
    if (Transform* p = go->transform_->parent()) {
        p->NoteSubtreeChange();
        std::erase(p->children_, go->transform_);
    }
    go->transform_->parent_ = nullptr;
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            // Routines stop and systems are told while the component is still intact; it is marked
            // dead only after it has left the engine's lists.
            StopRoutines(c.get());
            for (auto* s : systems_) s->OnComponentRemoved(*c);
            Unregister(c.get());
            c->MarkDead();
        }
        g->MarkDead();
    }
    // Freed in creation order, as a sweep of the whole list would; the list closes its gaps at the frame's end.
    std::vector<size_t> slots;
    slots.reserve(tree.size());
    for (GameObject* g : tree) slots.push_back(g->slot_);
    std::sort(slots.begin(), slots.end());
    for (size_t slot : slots)
        if (objects_[slot]) {
            // Leaves a null gap, so the slots of the other objects stay right until
            // CompactObjects.
            objects_[slot].reset();
            ++freedObjects_;
        }
}

void Engine::CompactObjects() {
    if (freedObjects_ == 0) return;
    std::erase(objects_, nullptr);
    // With slot 1 freed, the objects in slots 0, 2 and 3 move to 0, 1 and 2, and their own slot
    // numbers must follow.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    freedObjects_ = 0;
}

void Engine::RemoveComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    StopRoutines(c);
    for (auto* s : systems_) s->OnComponentRemoved(*c);
    Unregister(c);
    c->MarkDead();
    // This frees the component, so it comes last and c must not be used afterwards.
    std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::Unregister(Component* c) {
    // A serial of 0 means it is not registered, which makes a second call harmless.
    if (c->serial_ == 0) return;
    ++structureVersion_;
    if (c->gameObject_ && c->gameObject_->transform_) c->gameObject_->transform_->NoteSubtreeChange();
    components_.Remove(c->serial_);
    // Gives the mask that Register used, so the component leaves the same lists it was entered in.
    unsigned hooks = c->frameHooks();
    for (unsigned hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate})
        if (hooks & hook) hookRolls_[HookRoll(hook)].Remove(c->serial_);
    componentsDirty_ = true;
    if (c->startSlot_ >= 0) {
        (c->startingNow_ ? startingNow_ : pendingStart_)[static_cast<size_t>(c->startSlot_)] = nullptr;
        c->startSlot_ = -1;
        c->startingNow_ = false;
    }
    if (c->hadInvoke_)
        for (auto& inv : invokes_)
            if (inv.owner.get() == c) inv.cancelled = true;
    for (uint32_t slot : TypeListsOf(c)) typeLists_[slot]->Drop(c->serial_);
    for (auto& [type, list] : namedLists_)
        if (c->GetType().IsA(*type))
            for (auto& p : list)
                if (p == c) p = nullptr;
    c->serial_ = 0;
}

void Engine::CompactComponents() {
    CompactObjects();
    if (!componentsDirty_) return;
    components_.CompactIfSparse();
    for (auto& roll : hookRolls_) roll.CompactIfSparse();
    size_t waiting = 0;
    for (Component* c : pendingStart_)
        if (c) {
            c->startSlot_ = static_cast<int32_t>(waiting);
            pendingStart_[waiting++] = c;
        }
    pendingStart_.resize(waiting);
    componentsDirty_ = false;
    if (iterating_ > 0) return;  // a walk of a registry is under way: its places stay
    for (auto& list : typeLists_)
        if (list) list->Compact();
    for (auto& [type, list] : namedLists_) std::erase(list, nullptr);
}

// ---- scenes ------------------------------------------------------------------------------------------

Scene* Engine::CreateScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
    return scenes_.back().get();
}

void Engine::SetSceneLoaded(Scene* s) {
    if (s) s->loaded_ = true;
}

void Engine::UnloadScene(Scene* s) {
    // The persistent scene holds what must outlive scene changes, so a request to unload it is
    // ignored.
    if (!s || s == persistent_.get()) return;
    for (GameObject* root : RootObjects(s)) RemoveObjectNow(root);
    CompactComponents();
    // Cleared before the scene is freed below, since CreateGameObject falls back to active_ and
    // would otherwise use a dangling pointer.
    if (active_ == s) active_ = nullptr;
    std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

std::vector<GameObject*> Engine::RootObjects(const Scene* s) const {
    // Returns a list of its own, so UnloadScene can remove objects while walking it.
    std::vector<GameObject*> out;
    for (Transform* t : ComponentsOfType<Transform>())
        if (t && !t->parent() && t->gameObject_->scene_ == s) out.push_back(t->gameObject_);
    return out;
}

// Systems are called in the order they were added. The engine does not own them, so one must be
// removed from here before it is deleted.
void Engine::AddSystem(EngineSystem* s) { systems_.push_back(s); }
void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

// ---- routines ----------------------------------------------------------------------------------------

Routine::Handle Engine::Launch(Component& owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return {};
    // Set before the first resume, because a routine that awaits another one at once needs the
    // owner for its child.
    h.promise().owner = &owner;
    owner.hadRoutine_ = true;
    // The routine runs to its first wait inside the call that starts it. One that finishes there
    // is destroyed and does not enter the list.
    h.resume();
    if (h.done()) {
        h.destroy();
        return {};
    }
    return h;
}

void Engine::StartRoutine(Component& owner, Routine r) {
    if (Routine::Handle h = Launch(owner, std::move(r))) routines_.push_back({Ref<Component>(&owner), h});
}

void Engine::StopRoutines(const Component* owner) {
    if (owner && !owner->hadRoutine_) return;
    for (auto& r : routines_)
        if (r.handle && r.handle.promise().owner == owner) {
            // Mark first, destroy after: destroying a frame may not touch the list.
            Routine::Handle h = r.handle;
            // The emptied entry stays in place so a running ResumeRoutines keeps its index; that
            // function erases it at its end.
            r.handle = {};
            h.destroy();
        }
}

void Engine::ResumeRoutines(bool endOfFrame) {
    using K = Routine::WaitKind;
    // An index loop, since a resumed routine may start others and make the list reallocate.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        if (!routines_[i].owner) {
            routines_[i].handle = {};
            h.destroy();
            continue;
        }
        auto& p = h.promise();
        // Keeps a wait from ending in the frame it began: a wait of 0 seconds made in frame 7
        // resumes in frame 8 at the earliest.
        bool laterFrame = p.frame < Time::frameCount;
        bool ready = false;
        switch (p.wait) {
            // Has no later-frame test, so a wait begun during Update is met at the end of that
            // same frame.
            case K::EndOfFrame: ready = endOfFrame; break;
            case K::NextFrame: ready = !endOfFrame && laterFrame; break;
            case K::Seconds: ready = !endOfFrame && laterFrame && Time::time + Time::kDueSlack >= p.until; break;
            case K::RealSeconds: ready = !endOfFrame && laterFrame && Time::unscaledTime + Time::kDueSlack >= p.until; break;
            // The flag is shared, so it can still be read after the child's own frame has been
            // destroyed.
            case K::Child: ready = !endOfFrame && p.childDone && *p.childDone; break;
            case K::None: ready = !endOfFrame; break;
        }
        if (!ready) continue;
        h.resume();
        // The routine may have stopped itself (StopAllCoroutines) while running.
        if (routines_[i].handle == h && h.done()) {
            routines_[i].handle = {};
            h.destroy();
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

bool Routine::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner;
    // Taken first, because the routine is moved into Launch and may be finished and destroyed when
    // that returns.
    std::shared_ptr<bool> childDone = h_.promise().done;
    Handle child = Engine::Get().Launch(*owner, std::move(*this));
    if (!child) return false;  // ended at once: carry on without waiting
    // The child gets an entry of its own under the same owner, so StopRoutines ends parent and
    // child alike.
    Engine::Get().routines_.push_back({Ref<Component>(owner), child});
    parent.promise().wait = WaitKind::Child;
    parent.promise().childDone = childDone;
    parent.promise().frame = Time::frameCount;
    return true;
}

void RoutineWait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount;
    // Two seconds asked for at time 10 end at 12. Real seconds count on the unscaled clock and so
    // pass while the game is paused.
    p.until = (kind == Routine::WaitKind::RealSeconds ? Time::unscaledTime : Time::time) + seconds;
}

// ---- delayed calls -----------------------------------------------------------------------------------

void Engine::AddInvoke(Component& owner, const std::string& method, float delay, float repeat) {
    // Checked when scheduling, so a wrong name is reported at the call that made it and not later
    // when the call is due.
    if (!owner.GetType().FindMethod(method)) {
        Log::Warning("Invoke: " + owner.GetType().name() + " has no method named " + method);
        return;
    }
    owner.hadInvoke_ = true;
    invokes_.push_back({Ref<Component>(&owner), method, Time::time + static_cast<double>(std::max(0.0f, delay)), repeat});
}

void Engine::CancelInvoke(const Component* owner, const std::string* method) {
    // Cancelling only marks the entry, so a method called by RunInvokes may cancel calls, its own
    // repeat included, without disturbing the walk.
    for (auto& inv : invokes_)
        if (inv.owner.get() == owner && (!method || inv.method == *method)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& method) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner.get() == owner && inv.method == method) return true;
    return false;
}

void Engine::RunInvokes() {
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (Time::time + Time::kDueSlack < invokes_[i].due) continue;
        Component* c = invokes_[i].owner.get();
        // A copy, because the called method may add entries and move the one it came from.
        std::string method = invokes_[i].method;
        // The next time counts from the due time, not from now, so late frames do not add up: due
        // at 1.0 with a repeat of 0.5 gives 1.5 even when it ran at 1.02. A single call is marked
        // finished before it runs, so the method can schedule itself again.
        if (invokes_[i].repeat > 0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        CallMethod(*c, method);  // may add invokes: the index loop copes
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

bool Engine::CallMethod(Component& c, const std::string& method, const MethodArg& arg) {
    // Looked up by the component's concrete type. A missing method is logged and returns false,
    // and nothing is called.
    const MethodInfo* m = c.GetType().FindMethod(method);
    if (!m) {
        Log::Warning(c.GetType().name() + " has no method named " + method);
        return false;
    }
    m->call(c, arg);
    return true;
}

}  // namespace engine
