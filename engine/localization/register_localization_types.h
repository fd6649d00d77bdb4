#pragma once
// Registers the localisation module's content types.
namespace engine {
class TypeRegistry;
void RegisterLocalizationTypes(TypeRegistry& types);
}  // namespace engine
