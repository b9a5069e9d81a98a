/*
 * Turns JSON object trees into a flat table of nodes and builds live objects from that table.
 * ResolveDocument reads a template's document and folds its "extend" base, own fields and
 * overrides into one tree through MergeNode. TreeCompiler then checks that tree, appends its nodes
 * parent before child and queues object references, which ResolveRequests turns into node indices
 * once the table is complete. Building must keep the order BuildNodes, ApplyFields, AwakeTree:
 * fields may refer to objects anywhere in the tree, and creation hooks should find their fields
 * set.
 */
#include "engine/data/Template.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace engine {
namespace {

// A key outside this set fails the compile, so a new object field has to be added here as well as
// read in CompileNode.
const std::set<std::string> kNodeKeys = {"name",  "tag",        "layer",    "active",  "position",
                                         "rotation", "scale", "components", "children", "template"};

// One compile run over one tree. Nodes are appended depth-first, so a parent's index is lower than
// its children's, which BuildNodes relies on. References are only queued during the walk, because
// a path may name a node that is not in the table yet.
class TreeCompiler : public CompileContext {
public:
    TreeCompiler(CompiledTree& out, bool virtualRoot) : CompileContext(out.file), out_(out), virtualRoot_(virtualRoot) {}

    // The returned slot is the request's position in the queue, and later its position in slotNode
    // and in the objects ApplyFields hands to setters. Where() and base_ are stored now because
    // both will have changed by the time ResolveRequests runs.
    int RequestObject(const std::string& path, const TypeInfo* component) override {
        requests_.push_back({path, component, Where(), base_});
        return static_cast<int>(requests_.size() - 1);
    }

    void CompileNode(const json& n, int parent, const std::string& where) {
        Scope scope(*this, where);
        if (!n.is_object()) Fail("expected an object, found " + JsonKind(n));
        // This comes before the key check: an instance's fields are checked after merging, when
        // CompileInstance calls back with the combined node.
        if (n.contains("template")) return CompileInstance(n, parent);
        for (auto& [key, _] : n.items())
            if (!kNodeKeys.count(key)) Fail("unknown object field \"" + key + "\"");
        CompiledTree::Node node;
        node.parent = parent;
        node.name = n.contains("name") ? StringAt(n, "name") : "GameObject";
        if (n.contains("tag")) node.tag = StringAt(n, "tag");
        if (n.contains("layer")) node.layer = LayerAt(n["layer"]);
        if (n.contains("active")) {
            Scope s(*this, "active");
            if (!n["active"].is_boolean()) Fail("expected true or false, found " + JsonKind(n["active"]));
            node.active = n["active"].get<bool>();
        }
        if (n.contains("position")) {
            Scope s(*this, "position");
            node.position = FieldCodec<Vec3>::Parse(n["position"], *this);
            // Written as a negated "within range" test so that NaN, which fails every comparison,
            // is refused too. Exactly 10000 on an axis passes.
            if (!(std::fabs(node.position.x) <= kMaxOffset && std::fabs(node.position.y) <= kMaxOffset &&
                  std::fabs(node.position.z) <= kMaxOffset))
                Fail("a position must be within 10000 of its parent");
        }
        if (n.contains("rotation")) {
            Scope s(*this, "rotation");
            if (!n["rotation"].is_number()) Fail("expected a number, found " + JsonKind(n["rotation"]));
            node.rotation = ContentFloat(n["rotation"], *this);
        }
        if (n.contains("scale")) {
            Scope s(*this, "scale");
            // A single number scales x and y and leaves z at 1, so 2 gives {2, 2, 1}. A list of
            // two gets the same z: [2, 3] gives {2, 3, 1}.
            if (n["scale"].is_number()) {
                float k = ContentFloat(n["scale"], *this);
                node.scale = {k, k, 1};
            } else {
                node.scale = FieldCodec<Vec3>::Parse(n["scale"], *this);
                if (n["scale"].size() == 2) node.scale.z = 1;
            }
        }
        // The index is taken before the push and passed on instead of a reference, since compiling
        // children grows out_.nodes and may move its elements.
        int index = static_cast<int>(out_.nodes.size());
        // Templates of templates multiply: a tree this large is a content fault, not a battle.
        if (out_.nodes.size() >= kMaxNodes) Fail("more than " + std::to_string(kMaxNodes) + " objects in one tree");
        out_.nodes.push_back(std::move(node));
        if (n.contains("components")) CompileComponents(n["components"], index);
        if (n.contains("children")) {
            const json& kids = n["children"];
            if (!kids.is_array()) Fail("\"children\" must be a list");
            for (size_t i = 0; i < kids.size(); ++i) {
                // This name only labels error locations. A child without a usable name is labelled
                // by its position, such as children[2], and CompileNode reports what is wrong with
                // it.
                std::string name = kids[i].is_object() && kids[i].contains("name") && kids[i]["name"].is_string()
                                       ? kids[i]["name"].get<std::string>()
                                       : "children[" + std::to_string(i) + "]";
                CompileNode(kids[i], index, name);
            }
        }
    }

    // An object made from a template, with this node's fields as overrides. Paths inside it start at
    // the instance's own root, as they do in the template file.
    void CompileInstance(const json& n, int parent) {
        json doc;
        {
            Scope s(*this, "template");
            if (!n["template"].is_string()) Fail("\"template\" must name a template");
            const std::string name = n["template"].get<std::string>();
            if (!Resources::Exists<Template>(name)) Fail("no template named \"" + name + "\"");
            // Stops endless expansion through children; cycles through "extend" are caught by the
            // chain in ResolveDocument. The template being compiled at the top is not in this
            // list, so if A holds a child made from A, the first nested A is expanded and the
            // second one is refused.
            if (std::find(instances_.begin(), instances_.end(), name) != instances_.end())
                Fail("template \"" + name + "\" contains itself among its children");
            std::vector<std::string> chain;
            doc = Template::ResolveDocument(name, chain);
            instances_.push_back(name);
        }
        // "template" must go before the merge, or the combined node would still name it and
        // CompileNode would come straight back here.
        json patch = n;
        patch.erase("template");
        MergeNode(doc, patch, *this);
        // The instance's root will be the next node pushed, so with 5 nodes in the table base_
        // becomes 5. References in fields patched by the instance also start there, because they
        // are compiled as part of the merged node. The old base is restored for the siblings that
        // follow.
        int saved = base_;
        base_ = static_cast<int>(out_.nodes.size());
        CompileNode(doc, parent, ".");
        base_ = saved;
        instances_.pop_back();
    }

    // Call once, after the last node is compiled. Entries are pushed in request order, so slot i
    // of a setter matches slotNode[i]; a path that finds nothing throws instead of leaving a gap.
    void ResolveRequests() {
        out_.slotNode.clear();
        for (auto& r : requests_) {
            int node = FindNode(r.path, r.base);
            auto fail = [&](const std::string& what) {
                throw ContentError(file() + ": " + r.where + ": " + what);
            };
            if (node < 0) fail("no object at path \"" + r.path + "\"");
            // A Transform never appears in the component plans, as CompileComponents refuses it,
            // so asking for one needs no check. For other classes a derived component also
            // satisfies the request.
            if (r.component && !r.component->IsA(Transform::StaticType())) {
                auto& comps = out_.nodes[static_cast<size_t>(node)].components;
                bool has = std::any_of(comps.begin(), comps.end(), [&](auto& c) { return c.type->IsA(*r.component); });
                if (!has) fail("the object at \"" + r.path + "\" has no " + r.component->name());
            }
            out_.slotNode.push_back(node);
        }
    }

private:
    // Counts the whole tree, expanded instances included.
    static constexpr size_t kMaxNodes = 100000;
    static constexpr float kMaxOffset = 10000;  // the battlefield is 70 units wide
    std::vector<std::string> instances_;  // templates being expanded, outermost first

    struct Request {
        std::string path;
        const TypeInfo* component;
        std::string where;
        int base;  // node the path starts from; -1 for the file's own root
    };

    // The caller must have checked that the key exists, since reading a missing key from a const
    // json is undefined.
    std::string StringAt(const json& n, const char* key) {
        Scope s(*this, key);
        if (!n[key].is_string()) Fail("expected a string, found " + JsonKind(n[key]));
        return n[key].get<std::string>();
    }

    // Accepts a layer name or a number from 0 to 31; an unknown name fails rather than falling
    // back to layer 0.
    int LayerAt(const json& v) {
        Scope s(*this, "layer");
        if (v.is_string()) {
            int l = Layers::NameToLayer(v.get<std::string>());
            if (l < 0) Fail("unknown layer name \"" + v.get<std::string>() + "\"");
            return l;
        }
        int l = FieldCodec<int>::Parse(v, *this);
        if (l < 0 || l > 31) Fail("layer must be 0..31");
        return l;
    }

    // Appends one plan for each listed component, in list order. That order matters: BuildNodes
    // attaches in it and ApplyFields finds the components again by position.
    void CompileComponents(const json& list, int nodeIndex) {
        if (!list.is_array()) Fail("\"components\" must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            Scope scope(*this, "components[" + std::to_string(i) + "]");
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail("a component needs \"type\" naming its class");
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || !type->IsA(Component::StaticType()) || !type->CanCreate())
                Fail("unknown component class \"" + typeName + "\"");
            if (type == &Transform::StaticType()) Fail("position, rotation and scale are object fields, not a component");
            Scope typeScope(*this, typeName);
            CompiledTree::ComponentPlan plan;
            plan.type = type;
            for (auto& [key, value] : c.items()) {
                if (key == "type") continue;
                Scope s(*this, key);
                if (key == "enabled") {
                    if (!value.is_boolean()) Fail("expected true or false, found " + JsonKind(value));
                    plan.enabled = value.get<bool>();
                    continue;
                }
                // The value is parsed once here, and the resulting setter runs for each copy made
                // later. Compiling a field may call RequestObject through this context.
                const FieldInfo* f = type->FindField(key);
                if (!f) Fail("unknown field of " + typeName);
                plan.setters.push_back(f->compile(value, *this));
            }
            out_.nodes[static_cast<size_t>(nodeIndex)].components.push_back(std::move(plan));
        }
    }

    // Walks down by child name. Empty parts and "." are dropped, so "./Body//Head" becomes Body,
    // Head. In a scene, a path outside any instance starts at -1, whose children are the roots; in
    // a template it starts at node 0. A bare "." in a scene therefore gives -1, which
    // ResolveRequests reports as no object. Among siblings with the same name the first in the
    // table wins.
    int FindNode(const std::string& path, int base) const {
        std::vector<std::string> parts;
        std::stringstream ss(path);
        for (std::string p; std::getline(ss, p, '/');)
            if (!p.empty() && p != ".") parts.push_back(p);
        int cur = base >= 0 ? base : (virtualRoot_ ? -1 : 0);
        for (auto& part : parts) {
            int found = -1;
            for (size_t i = 0; i < out_.nodes.size(); ++i)
                if (out_.nodes[i].parent == cur && out_.nodes[i].name == part) {
                    found = static_cast<int>(i);
                    break;
                }
            if (found < 0) return -1;
            cur = found;
        }
        return cur;
    }

    CompiledTree& out_;
    bool virtualRoot_;
    int base_ = -1;
    std::vector<Request> requests_;
};

// Returns the first match, as a pointer into the children array, so adding or removing children
// makes it invalid. A child that takes its name from its template has none written here and is not
// found by it.
json* FindChildByName(json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (auto& c : node["children"])
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

// Applies patches in list order to the same list, so a later patch sees what earlier ones added or
// removed, and its "index" counts accordingly.
void MergeComponents(json& list, const json& patches, CompileContext& ctx) {
    if (!patches.is_array()) ctx.Fail("\"components\" must be a list");
    if (!list.is_array()) list = json::array();
    for (const json& p : patches) {
        if (!p.is_object() || !p.contains("type")) ctx.Fail("a component patch needs \"type\"");
        int want = p.value("index", 0);
        json* target = nullptr;
        size_t at = 0;
        // seen advances only on components of the wanted type. With types A, B, A and a patch for
        // A with index 1, the first A is number 0, B is passed over, and the third entry is
        // chosen, so at is 2.
        for (size_t i = 0, seen = 0; i < list.size(); ++i)
            if (list[i].value("type", "") == p["type"] && static_cast<int>(seen++) == want) {
                target = &list[i];
                at = i;
                break;
            }
        if (p.value("remove", false)) {
            if (!target) ctx.Fail("no " + p["type"].get<std::string>() + " to remove");
            list.erase(at);
            continue;
        }
        // Without an "index" a patch that matches nothing is a new component; with one it meant an
        // existing component, so that is an error.
        if (!target) {
            if (p.contains("index")) ctx.Fail("no " + p["type"].get<std::string>() + " at that index to patch");
            list.push_back(p);
            continue;
        }
        // Each field is replaced whole, nested values included. "index" only selects the target
        // and is not stored as a field.
        for (auto& [k, v] : p.items())
            if (k != "index") (*target)[k] = v;
    }
}

// A patch whose name matches a child is merged into it or removes it; an unnamed or unmatched one
// is appended as a new child. A malformed entry is appended too and fails later in CompileNode.
void MergeChildren(json& node, const json& patches, CompileContext& ctx) {
    if (!patches.is_array()) ctx.Fail("\"children\" must be a list");
    if (!node.contains("children")) node["children"] = json::array();
    for (const json& p : patches) {
        std::string name = p.is_object() ? p.value("name", "") : "";
        json* existing = name.empty() ? nullptr : FindChildByName(node, name);
        if (existing && p.value("remove", false)) {
            auto& kids = node["children"];
            for (size_t i = 0; i < kids.size(); ++i)
                if (&kids[i] == existing) {
                    kids.erase(i);
                    break;
                }
        } else if (existing) {
            MergeNode(*existing, p, ctx);
        } else {
            node["children"].push_back(p);
        }
    }
}

}  // namespace

// Plain fields are replaced whole, so a patched position discards the old one entirely; only
// components and children are merged piece by piece. "remove" is an instruction to the parent's
// merge and is not copied into the node.
void MergeNode(json& base, const json& patch, CompileContext& ctx) {
    for (auto& [key, value] : patch.items()) {
        if (key == "components")
            MergeComponents(base["components"], value, ctx);
        else if (key == "children")
            MergeChildren(base, value, ctx);
        else if (key != "remove")
            base[key] = value;
    }
}

// Empty parts are skipped, so an empty path gives the root itself. Unlike in FindNode, "." is an
// ordinary name here. The search covers only what is written in the document: children that an
// instance will get from its template are not found.
json* FindNodeByPath(json& root, const std::string& path) {
    json* node = &root;
    std::stringstream ss(path);
    for (std::string part; std::getline(ss, part, '/');)
        if (!part.empty() && !(node = FindChildByName(*node, part))) return nullptr;
    return node;
}

CompiledTree CompiledTree::CompileObject(const json& node, const std::string& file) {
    CompiledTree t;
    t.file = file;
    TreeCompiler c(t, false);
    c.CompileNode(node, -1, node.is_object() && node.contains("name") && node["name"].is_string()
                                ? node["name"].get<std::string>()
                                : "root");
    c.ResolveRequests();
    return t;
}

// References are resolved once, after the last root, so an object under one root can refer to
// objects under another.
CompiledTree CompiledTree::CompileRoots(const json& roots, const std::string& file) {
    CompiledTree t;
    t.file = file;
    TreeCompiler c(t, true);
    if (!roots.is_array()) c.Fail("\"objects\" must be a list");
    for (size_t i = 0; i < roots.size(); ++i) {
        const json& r = roots[i];
        c.CompileNode(r, -1, r.is_object() && r.contains("name") && r["name"].is_string() ? r["name"].get<std::string>()
                                                                                          : "objects[" + std::to_string(i) + "]");
    }
    c.ResolveRequests();
    return t;
}

// Makes up to count nodes and resumes from b.next on the next call: 150 nodes at 64 a call take
// calls of 64, 64 and 22. The tree is finished when b.next reaches nodes.size(). Use the same
// Building, parent and scene throughout.
void CompiledTree::BuildNodes(Building& b, size_t count, Transform* parent, Scene* scene) const {
    Engine& engine = Engine::Get();
    b.made.resize(nodes.size(), nullptr);
    for (size_t end = std::min(nodes.size(), b.next + count); b.next < end; ++b.next) {
        const Node& n = nodes[b.next];
        // The parent has a lower index, so it is already in made, even if an earlier call created
        // it.
        Transform* p = n.parent >= 0 ? &b.made[static_cast<size_t>(n.parent)]->transform() : parent;
        GameObject* go = engine.CreateGameObject(n.name, p, scene, true);
        go->tag = n.tag;
        go->SetLayer(n.layer);
        go->transform().SetLocalPosition(n.position);
        go->transform().SetLocalRotation(n.rotation);
        go->transform().SetLocalScale(n.scale);
        go->SetActive(n.active);
        for (auto& plan : n.components) {
            // The downcast holds because CompileComponents accepts only types derived from
            // Component.
            auto* comp = static_cast<Component*>(plan.type->Create().release());
            go->Attach(std::unique_ptr<Component>(comp));
            if (!plan.enabled) comp->SetEnabled(false);
        }
        b.made[b.next] = go;
        if (n.parent < 0) b.roots.push_back(go);
    }
}

// Needs BuildNodes to have finished, since it reads made for the whole table.
void CompiledTree::ApplyFields(Building& b) const {
    InstanceContext ic;
    for (int node : slotNode) ic.objects.push_back(b.made[static_cast<size_t>(node)]);
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Plan 0 belongs to comps[1], as the transform sits at 0. Attaching anything ahead of the
        // planned components would shift the setters onto the wrong ones.
        auto& comps = b.made[i]->components();
        // Components follow the transform in the order the plan lists them.
        for (size_t k = 0; k < nodes[i].components.size(); ++k)
            for (auto& set : nodes[i].components[k].setters) set(*comps[k + 1], ic);
    }
}

// With deferAwake the caller has to call AwakeTree on each returned root itself.
std::vector<GameObject*> CompiledTree::Instantiate(Transform* parent, Scene* scene, bool deferAwake) const {
    Building b;
    BuildNodes(b, nodes.size(), parent, scene);
    ApplyFields(b);
    if (!deferAwake)
        for (GameObject* r : b.roots) r->AwakeTree();
    return b.roots;
}

// Calls itself for the base, so the deepest base is complete, with its own overrides applied,
// before the next document patches it. chain holds the names still waiting for their base: if A
// extends B and B extends A, the third call finds A in [A, B] and throws before reading the file
// again.
json Template::ResolveDocument(const std::string& name, std::vector<std::string>& chain) {
    std::string file = Resources::FilePath(AssetTraits<Template>::kind, name, AssetTraits<Template>::ext);
    if (std::find(chain.begin(), chain.end(), name) != chain.end())
        throw ContentError(file + ": \"extend\" makes a cycle through " + name);
    if (!Resources::Exists<Template>(name)) {
        std::string from = chain.empty() ? "" : Resources::FilePath("templates", chain.back(), ".json") + ": extend: ";
        throw ContentError(from + "no template named \"" + name + "\"");
    }
    json doc = ReadJsonFile(file);
    CompileContext ctx(file);
    if (!doc.is_object()) ctx.Fail("expected an object, found " + JsonKind(doc));
    json result = doc;
    if (doc.contains("extend")) {
        if (!doc["extend"].is_string()) ctx.Fail("\"extend\" must name a template");
        chain.push_back(name);
        result = ResolveDocument(doc["extend"].get<std::string>(), chain);
        chain.pop_back();
        json patch = doc;
        // Both keys are directions for this function; left in, they would be merged into the
        // result as object fields and CompileNode would refuse them.
        patch.erase("extend");
        patch.erase("override");
        MergeNode(result, patch, ctx);
    }
    result.erase("override");
    // Overrides come last so their paths can reach children added by this document as well as
    // inherited ones. A path that finds nothing is an error.
    if (doc.contains("override")) {
        CompileContext::Scope s(ctx, "override");
        if (!doc["override"].is_object()) ctx.Fail("expected an object of path: patch");
        for (auto& [path, patch] : doc["override"].items()) {
            CompileContext::Scope ps(ctx, path);
            json* node = FindNodeByPath(result, path);
            if (!node) ctx.Fail("no object at this path");
            MergeNode(*node, patch, ctx);
        }
    }
    return result;
}

// The document is looked up by name; file only labels compile errors.
std::shared_ptr<Template> Template::FromFile(const std::string& file, const std::string& name) {
    std::vector<std::string> chain;
    json doc = ResolveDocument(name, chain);
    auto t = std::make_shared<Template>();
    t->name_ = name;
    t->tree_ = CompiledTree::CompileObject(doc, file);
    return t;
}

namespace {
// Initialising this constant registers the loader during static initialisation; its value carries
// no meaning.
[[maybe_unused]] const bool kTemplateLoader = [] {
    Resources::RegisterLoader(AssetTraits<Template>::kind, [](const std::string& file, const std::string& name) {
        return std::static_pointer_cast<Object>(Template::FromFile(file, name));
    });
    return true;
}();
}  // namespace

GameObject* Instantiate(const Template* t, Transform* parent) {
    if (!t) {
        Log::Warning("Instantiate: the template is empty");
        return nullptr;
    }
    auto roots = t->tree().Instantiate(parent, nullptr, false);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const Template* t, Vec3 position, float rotation, Transform* parent) {
    if (!t) {
        Log::Warning("Instantiate: the template is empty");
        return nullptr;
    }
    // Waking is deferred so that creation hooks find the root at the position and rotation given
    // here, not at those stored in the template.
    auto roots = t->tree().Instantiate(parent, nullptr, true);
    GameObject* root = roots.front();
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    root->AwakeTree();
    return root;
}

}  // namespace engine
