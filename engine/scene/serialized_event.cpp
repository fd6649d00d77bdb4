/*
 * Binds the calls an event lists in content to live components and runs them when the event fires.
 * ReadPersistentCall resolves object, component and method while content is read, so
 * InvokePersistent does no lookup by name. Between them, PersistentCall carries the type and
 * method entries that lead from a Component pointer to the pointer the method expects.
 */
#include "engine/scene/serialized_event.h"

#include "engine/core/log.h"
#include "engine/scene/content_database.h"

namespace engine::detail {

PersistentCall ReadPersistentCall(ContentReader& reader, const Json& entry, const std::string& path) {
  if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") || !entry["method"].is_string())
    reader.Fail(path, "a call names its \"target\" and \"method\"");
  if (const std::string* unknown = UnknownMember(entry, {"target", "method", "argument"}))
    reader.Fail(path + "." + *unknown, "unknown field");
  GameObject& go = reader.ResolveObject(entry["target"], path + ".target");
  std::string method = entry["method"].get<std::string>();
  const TypeRegistry& types = reader.Context().database.Types();
  PersistentCall call;
  for (auto& c : go.Components()) {
    // The lookup is by exact dynamic class, so a component whose own class is unregistered is
    // skipped even when its base is registered.
    const TypeInfo* type = types.FindDynamic(typeid(*c));
    if (!type) continue;
    if (const TypeMethod* m = type->FindMethod(method)) {
      call.target = Ref<Component>(c.get());
      call.type = type;
      call.method = m;
      break;
    }
  }
  if (!call.method) reader.Fail(path, "no component of '" + go.Path() + "' has a method " + method);
  if (entry.contains("argument")) {
    const Json& a = entry["argument"];
    std::string where = path + ".argument";
    // The cases are positions in MethodArgument, as stored by TypeRegistry::Method, so the
    // variant's order and these numbers must change together.
    switch (call.method->argumentIndex) {
      case 1: {
        bool b = false;
        reader.Read(a, b, where);
        call.argument = b;
        break;
      }
      case 2: {
        int n = 0;
        reader.Read(a, n, where);
        call.argument = n;
        break;
      }
      case 3: {
        float f = 0;
        reader.Read(a, f, where);
        call.argument = f;
        break;
      }
      case 4: {
        std::string s;
        reader.Read(a, s, where);
        call.argument = s;
        break;
      }
      default:
        reader.Fail(where, method + " takes no argument");
    }
    call.hasArgument = true;
  }
  return call;
}

void InvokePersistent(const PersistentCall& call, const MethodArgument& dynamic) {
  Component* target = call.target.Get();
  if (!target || target->IsDestroying()) return;
  const MethodArgument* argument = call.hasArgument ? &call.argument : &dynamic;
  // Alternatives must match exactly, with no conversion: an event that gives an int (2) cannot
  // feed a float method (3).
  if (call.method->argumentIndex != 0 && argument->index() != call.method->argumentIndex) {
    Log::Error("{0}.{1} needs an argument the event does not give", target->gameObject().Name(), call.method->name);
    return;
  }
  // The method may belong to a base class whose part lies at another address, hence the second
  // cast.
  void* instance = call.type->CastTo(call.type->fromComponent(target), call.method->owner);
  ComponentCallbacks::Guard(target->gameObject(), call.method->name.c_str(), [&] { call.method->call(instance, *argument); });
}

void LogEventException(const char* what) { Log::Error("Exception in an event listener: {0}", what); }

}  // namespace engine::detail
