#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace engine {

class Scene;

// A template (or scene) compiled once into a flat pre-order table, then instantiated many times.
struct CompiledTree {
    struct ComponentPlan {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<FieldSetter> setters;
    };
    struct Node {
        std::string name, tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{};
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        int parent = -1;  // index into nodes; -1 for a root
        std::vector<ComponentPlan> components;
    };
    std::string file;
    std::vector<Node> nodes;
    std::vector<int> slotNode;  // object-reference slot -> node index

    // Compiles a tree whose top is one object (templates) or a list of roots (scenes).
    static CompiledTree CompileObject(const json& node, const std::string& file);
    static CompiledTree CompileRoots(const json& roots, const std::string& file);
    // Builds the objects. Creation hooks run at once unless `deferAwake`. Returns the roots.
    std::vector<GameObject*> Instantiate(Transform* parent, Scene* scene, bool deferAwake) const;

    // The same in steps, for loading over several frames: objects first, then fields once all exist.
    struct Building {
        std::vector<GameObject*> made;
        std::vector<GameObject*> roots;
        size_t next = 0;
    };
    void BuildNodes(Building& b, size_t count, Transform* parent, Scene* scene) const;
    void ApplyFields(Building& b) const;
};

// A stored object tree from which copies are made: content/templates/<name>.json.
// A template may "extend" another and patch it: object fields replace, components merge by type
// (an "index" picks among several of one type, "remove": true drops one), children merge by name, and
// "override" patches descendants by path ({"Body/Head": {...}}).
class Template : public Object {
public:
    const std::string& name() const { return name_; }
    const CompiledTree& tree() const { return tree_; }
    static std::shared_ptr<Template> FromFile(const std::string& file, const std::string& name);
    // The template's document with its extends resolved (what was compiled).
    static json ResolveDocument(const std::string& name, std::vector<std::string>& chain);

private:
    std::string name_;
    CompiledTree tree_;
};

template <>
struct AssetTraits<Template> {
    static constexpr const char* kind = "templates";
    static constexpr const char* ext = ".json";
};

// Makes a copy of a template; null (with a warning) for an empty template.
GameObject* Instantiate(const Template* t, Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Vec3 position, float rotation, Transform* parent = nullptr);

// Merges a patch into an object node as templates' "extend" does.
void MergeNode(json& base, const json& patch, CompileContext& ctx);
// The node under `root` at a path of child names ("Canvas/EndScreen"); null when there is none.
json* FindNodeByPath(json& root, const std::string& path);

}  // namespace engine
