#include "platform/core/scene_dump.h"

#include "platform/core/json.h"
#include "platform/core/scene.h"

namespace cf {

namespace {

// Writes plain fields; handles are written as the name of the object they point at.
class DumpVisitor : public FieldVisitor {
 public:
  explicit DumpVisitor(JsonWriter& w) : w_(w) {}
  void visit(const char* name, bool& v) override { w_.key(name).value(v); }
  void visit(const char* name, int& v) override { w_.key(name).value(v); }
  void visit(const char* name, float& v) override { w_.key(name).value(static_cast<double>(v)); }
  void visit(const char* name, std::string& v) override { w_.key(name).value(v); }
  void visit(const char* name, Vec3& v) override { vec(name, {v.x, v.y, v.z}); }
  void visit(const char* name, Color& c) override { vec(name, {c.r, c.g, c.b, c.a}); }
  void visitRef(const char* name, RefBase& ref) override {
    w_.key(name);
    Object* o = ref.object();
    if (auto* go = dynamic_cast<GameObject*>(o)) w_.value(go->name());
    else if (auto* c = dynamic_cast<Component*>(o); c && c->hasOwner()) w_.value(c->name());
    else w_.null();
  }

 private:
  void vec(const char* name, std::initializer_list<float> values) {
    w_.key(name).beginArray();
    for (float f : values) w_.value(static_cast<double>(f));
    w_.endArray();
  }
  JsonWriter& w_;
};

void writeObject(JsonWriter& w, const GameObject& o) {
  w.beginObject();
  w.key("name").value(o.name());
  w.key("active").value(o.activeSelf());
  const Vec3 p = o.transform().position();
  w.key("position").beginArray().value(double(p.x)).value(double(p.y)).value(double(p.z)).endArray();
  if (o.tag() != "Untagged") w.key("tag").value(o.tag());
  w.key("components").beginArray();
  for (std::size_t i = 1; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    w.beginObject();
    w.key("type").value(c.typeName());
    w.key("enabled").value(c.enabled());
    DumpVisitor v(w);
    c.fields(v);
    w.endObject();
  }
  w.endArray();
  w.key("children").beginArray();
  for (Transform* child : o.transform().children()) writeObject(w, child->gameObject());
  w.endArray();
  w.endObject();
}

}  // namespace

std::string dumpObject(const GameObject& object) {
  JsonWriter w;
  writeObject(w, object);
  return w.str();
}

std::string dumpScene(const Scene& scene) {
  JsonWriter w;
  w.beginObject();
  w.key("scene").value(scene.index());
  w.key("roots").beginArray();
  for (Transform* root : scene.roots()) writeObject(w, root->gameObject());
  w.endArray();
  w.endObject();
  return w.str();
}

}  // namespace cf
