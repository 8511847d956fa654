/*
 * Writes a scene or a single object as JSON text for reading or comparing. objectJson walks the
 * tree from parent to child, and for each component a DumpVisitor receives the fields and stores
 * them under their names. Nothing is changed on the way, although the visitor interface passes
 * fields by non-const reference.
 */
#include "platform/core/scene_dump.h"

#include <set>
#include <string>

#include "platform/core/json.h"
#include "platform/core/scene.h"

namespace cf {

namespace {

// Plain fields as values; handles as the name of the object they point at. A
// list field visits each element under its own name: the second visit turns
// the value into a list (an empty list writes nothing).
class DumpVisitor : public FieldVisitor {
 public:
  explicit DumpVisitor(Json& out) : out_(out) {}
  void visit(const char* name, bool& v) override { put(name, v); }
  void visit(const char* name, int& v) override { put(name, v); }
  void visit(const char* name, float& v) override { put(name, jsonNumber(v)); }
  void visit(const char* name, std::string& v) override { put(name, v); }
  void visit(const char* name, Vec3& v) override { put(name, numbers({v.x, v.y, v.z})); }
  void visit(const char* name, Color& c) override { put(name, numbers({c.r, c.g, c.b, c.a})); }
  void visitRef(const char* name, RefBase& ref) override {
    Object* o = ref.object();
    // A cast of null gives null, so an empty handle, or one whose object was destroyed, falls
    // through to the null at the end.
    if (auto* go = dynamic_cast<GameObject*>(o)) put(name, go->name());
    else if (auto* c = dynamic_cast<Component*>(o); c && c->hasOwner()) put(name, c->name());
    else put(name, nullptr);
  }

  static Json numbers(std::initializer_list<float> values) {
    Json list = Json::array();
    for (float f : values) list.push_back(jsonNumber(f));
    return list;
  }

 private:
  // A field visited with 1, 2 and 3 is stored as 1, then [1, 2], then [1, 2, 3]. A list with one
  // element therefore looks like a plain value.
  void put(const char* name, Json value) {
    if (!out_.contains(name)) {
      out_[name] = std::move(value);
      return;
    }
    Json& old = out_[name];
    // The names are tracked because the value's own type can't tell: a Vec3 is already an array,
    // and two of them must become [[0, 1, 2], [3, 4, 5]] rather than one flat list.
    if (!lists_.contains(name)) {
      lists_.insert(name);
      old = Json::array({std::move(old)});
    }
    old.push_back(std::move(value));
  }
  Json& out_;
  std::set<std::string> lists_;
};

Json objectJson(const GameObject& o) {
  Json j = Json::object();
  j["name"] = o.name();
  j["active"] = o.activeSelf();
  const Vec3 p = o.transform().position();
  j["position"] = DumpVisitor::numbers({p.x, p.y, p.z});
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  // Only where it is not 1: most objects keep theirs, and the dump stays short.
  if (const Vec3 s = o.transform().localScale(); s != Vec3(1)) j["scale"] = DumpVisitor::numbers({s.x, s.y, s.z});
  Json& components = j["components"] = Json::array();
  // Skips the transform in slot 0, whose position and scale are written above.
  for (std::size_t i = 1; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    Json fields = Json::object();
    fields["type"] = c.typeName();
    fields["enabled"] = c.enabled();
    DumpVisitor v(fields);
    c.fields(v);
    components.push_back(std::move(fields));
  }
  Json& children = j["children"] = Json::array();
  // Inactive children are written too, with their own active flag rather than the one that results
  // from their parents.
  for (Transform* child : o.transform().children()) children.push_back(objectJson(child->gameObject()));
  return j;
}

}  // namespace

std::string dumpObject(const GameObject& object) { return jsonText(objectJson(object)); }

std::string dumpScene(const Scene& scene) {
  Json j = Json::object();
  j["scene"] = scene.index();
  Json& roots = j["roots"] = Json::array();
  // Only roots are walked, so templates don't appear in the dump.
  for (Transform* root : scene.roots()) roots.push_back(objectJson(root->gameObject()));
  return jsonText(j);
}

}  // namespace cf
