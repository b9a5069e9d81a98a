#pragma once
#include <memory>
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Owns every scene object and runs the frame. One engine exists at a time; tests make a fresh one each.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // One whole frame of `realDt` seconds, in the documented order.
    void Frame(float realDt);
    // The next frame's physics steps fall as if the run had just begun: nothing carried over from the
    // frames before, so a battle restarted here steps on the same frames each time.
    void ResetFixedPhase();
    // A frame in which the world stands still: input is read, the UI answers it, the components that run
    // while still update, and the picture is drawn. No time passes and nothing else runs (no steps, routines,
    // delayed calls, animation or removals), so the frames around it play as if it had not been there.
    void StillFrame(float realDt);

    // Objects. `deferAwake` leaves the creation hooks to a later AwakeTree (templates, scene loads).
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr,
                                 bool deferAwake = false);
    void Destroy(GameObject* go, float delaySeconds = 0);
    void Destroy(Component* c, float delaySeconds = 0);
    // Removes at once, running the removal hooks (scene unloads, tests, shutdown).
    void DestroyImmediate(GameObject* go);
    // Many at once (clearing a battlefield): the registries are tidied once, not once per object.
    void DestroyImmediate(const std::vector<Ref<GameObject>>& objects);
    void DontDestroyOnLoad(GameObject* go);

    // Scenes. The persistent scene holds the objects that survive loads and is never unloaded.
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    Scene* CreateScene(const std::string& name, int buildIndex);
    void SetSceneLoaded(Scene* s);  // its objects join the frame
    void SetActiveScene(Scene* s) { active_ = s; }
    void UnloadScene(Scene* s);
    std::vector<GameObject*> RootObjects(const Scene* s) const;

    // Scene searches: active components in load order. Objects still being built by an async load are skipped.
    // They walk a registry of the class's components kept as components come and go, not the whole scene.
    template <class T>
    T* FindObjectOfType() const {
        for (T* t : ComponentsOfType<T>())
            if (t && Searchable(*ComponentOf(t))) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (T* t : ComponentsOfType<T>())
            if (t && Searchable(*ComponentOf(t))) out.push_back(t);
        return out;
    }
    // Calls f(T&) for each component FindObjectsOfType would return, without building a list. Components made
    // meanwhile are not visited; removed ones are skipped.
    template <class T, class F>
    void ForEachObjectOfType(F&& f) const {
        ForEachObjectOfTypeWhere<T>([](const T&) { return true; }, std::forward<F>(f));
    }
    // The same for those of them `wanted(const T&)` picks; it is asked first, so it can spare the look at
    // the component's object where it turns most away.
    template <class T, class P, class F>
    void ForEachObjectOfTypeWhere(P&& wanted, F&& f) const {
        const std::vector<T*>& all = ComponentsOfType<T>();
        size_t end = all.size();
        ++iterating_;
        for (size_t i = 0; i < end && i < all.size(); ++i)
            if (T* t = all[i]; t && wanted(*t) && Searchable(*ComponentOf(t))) f(*t);
        --iterating_;
    }
    // Every component of class T or a subclass, in creation order, whatever its state; entries of removed
    // components read null until the end of the frame.
    template <class T>
    const std::vector<T*>& ComponentsOfType() const {
        size_t slot = TypeSlot<T>();
        if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
        if (!typeLists_[slot]) {
            auto list = std::make_unique<TypeList<T>>();
            for (size_t i = 0; i < components_.items.size(); ++i)
                if (Component* c = components_.items[i]; c && list->Accepts(c)) list->Offer(c, components_.serials[i]);
            typeLists_[slot] = std::move(list);
            ++typeListsMade_;
        }
        return static_cast<TypeList<T>&>(*typeLists_[slot]).roll.items;
    }
    // First searchable component whose class is `typeName` or derives from it; null when that class
    // is unknown (a subsystem this build does not have) or absent from the scene.
    Component* FindObjectOfTypeName(const std::string& typeName) const;
    std::vector<Component*> FindObjectsOfTypeName(const std::string& typeName) const;
    // Calls a named method on the first such component; false when there is none.
    bool SendToFirst(const std::string& typeName, const std::string& method, const MethodArg& arg = {});
    GameObject* FindObjectByName(const std::string& name) const;
    size_t objectCount() const { return objects_.size() - freedObjects_; }

    // Goes up whenever a component is added or removed, an object is (de)activated or re-parented or moved
    // among its siblings, or a component is enabled or disabled: a cache of what a subtree holds stays right
    // while this stays the same.
    uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }
    // Something a waiting component needs to start may have come true (a component added, enabled or woken,
    // an object activated). Removals and switching off never let one start, so only these send the
    // waiting list through another walk.
    void NoteStartable() { ++startableVersion_; }

    // Objects on the layers of `a` and those on the layers of `b` (bit masks) are two sides that take turns: in
    // each fixed step and each frame a draw from the order stream decides which side's components run their
    // hook in their usual place and which side's run after every other component. Whoever was made first
    // then does not act first every time. Both 0 (the default): everything runs in creation order.
    void SetTurnTaking(uint32_t a, uint32_t b) { turnLayers_[0] = a; turnLayers_[1] = b; }

    void AddSystem(EngineSystem* s);
    void RemoveSystem(EngineSystem* s);

    // Routines and delayed calls (reached through Component).
    void StartRoutine(Component& owner, Routine r);
    void StopRoutines(const Component* owner);
    void AddInvoke(Component& owner, const std::string& method, float delay, float repeat);
    void CancelInvoke(const Component* owner, const std::string* method);
    bool IsInvoking(const Component* owner, const std::string& method) const;
    // Calls a named method from the component's class table; false (with a warning) when there is none.
    static bool CallMethod(Component& c, const std::string& method, const MethodArg& arg = {});

private:
    friend class GameObject;
    friend class Component;
    friend class Routine;

    struct DestroyEntry {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        std::string method;
        double due;
        float repeat;
        bool cancelled = false;
    };

    // Components in registration order with their serials, so one can be found by binary search; removed ones
    // leave a null until Compact.
    template <class T>
    struct Roll {
        std::vector<T*> items;
        std::vector<uint64_t> serials;
        bool dirty = false;
        size_t holes = 0;
        void Add(T* t, uint64_t serial) {
            items.push_back(t);
            serials.push_back(serial);
        }
        void Remove(uint64_t serial) {
            auto it = std::lower_bound(serials.begin(), serials.end(), serial);
            if (it == serials.end() || *it != serial) return;
            T*& item = items[static_cast<size_t>(it - serials.begin())];
            if (item) ++holes;
            item = nullptr;
            dirty = true;
        }
        // Walks skip the holes, so a roll that is mostly full keeps them until they are an eighth of it:
        // a few removals a frame do not each move the whole roll.
        void CompactIfSparse() {
            if (holes * 8 > items.size()) Compact();
        }
        void Compact() {
            if (!dirty) return;
            holes = 0;
            size_t kept = 0;
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i]) {
                    items[kept] = items[i];
                    serials[kept++] = serials[i];
                }
            items.resize(kept);
            serials.resize(kept);
            dirty = false;
        }
    };
    // A registry of one class's components, filled as they are registered.
    struct TypeListBase {
        virtual ~TypeListBase() = default;
        virtual bool Accepts(Component* c) const = 0;
        virtual void Offer(Component* c, uint64_t serial) = 0;  // one it accepts
        virtual void Drop(uint64_t serial) = 0;
        virtual void Compact() = 0;
    };
    template <class T>
    struct TypeList : TypeListBase {
        Roll<T> roll;
        bool Accepts(Component* c) const override { return ComponentAs<T>(c) != nullptr; }
        void Offer(Component* c, uint64_t serial) override { roll.Add(ComponentAs<T>(c), serial); }
        void Drop(uint64_t serial) override { roll.Remove(serial); }
        void Compact() override { roll.Compact(); }
    };
    // The type lists that take components of one concrete class, worked out once per class (and again after
    // a new list was made), so registering or removing a component asks only those.
    struct ClassLists {
        size_t listsMade = ~size_t{0};
        std::vector<uint32_t> slots;
    };
    const std::vector<uint32_t>& TypeListsOf(Component* c) const;
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    static const Component* ComponentOf(const T* t) {
        if constexpr (std::is_base_of_v<Component, T>)
            return t;
        else
            return dynamic_cast<const Component*>(t);
    }
    const std::vector<Component*>& ComponentsOfTypeInfo(const TypeInfo& type) const;

    static bool Searchable(const Component& c);
    void Register(Component* c);
    void RunPendingStarts();
    template <class F> void ForEachRunning(unsigned hook, F&& f);
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void ProcessDestroyQueue(bool all);
    void RemoveObjectNow(GameObject* go);
    void RemoveComponentNow(Component* c);
    void Unregister(Component* c);
    void CompactComponents();
    void CompactObjects();
    Routine::Handle Launch(Component& owner, Routine r);  // runs to the first wait; null when it already ended

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where freed until compacted
    size_t freedObjects_ = 0;
    Roll<Component> components_;  // creation order, null where removed
    Roll<Component> hookRolls_[3];  // those whose class overrides FixedUpdate, Update, LateUpdate
    uint64_t nextSerial_ = 1;
    uint64_t structureVersion_ = 0;
    std::vector<Component*> pendingStart_;
    // The list being started; kept between calls so that its room is reused.
    std::vector<Component*> startingNow_;
    // The structure version when the waiting list was last walked: until it moves, nothing on it can start.
    uint64_t startsCheckedAt_ = ~uint64_t{0};
    uint64_t startableVersion_ = 0;
    uint64_t startableCheckedAt_ = ~uint64_t{0};
    mutable std::vector<std::unique_ptr<TypeListBase>> typeLists_;  // by TypeSlot<T>()
    mutable size_t typeListsMade_ = 0;
    mutable std::vector<ClassLists> listsByClass_;  // by class index
    mutable std::vector<std::pair<const TypeInfo*, std::vector<Component*>>> namedLists_;  // searches by class name
    mutable int iterating_ = 0;  // ForEachObjectOfType in progress: registries keep their places
    bool componentsDirty_ = false;
    std::vector<DestroyEntry> destroyQueue_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    uint32_t turnLayers_[2] = {0, 0};
    std::vector<size_t> laterTurn_;  // roll places of the side that goes second in this pass
    float fixedAccumulator_ = 0;
    bool shuttingDown_ = false;
};

// Shorthands in the style of the game code.
inline void Destroy(GameObject* go, float delay = 0) { Engine::Get().Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0) { Engine::Get().Destroy(c, delay); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Get().DontDestroyOnLoad(go); }
template <class T> T* FindObjectOfType() { return Engine::Get().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() { return Engine::Get().FindObjectsOfType<T>(); }

}  // namespace engine
