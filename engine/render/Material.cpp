/*
 * Keeps the table of shared materials and answers lookups on a material's own values. Shared finds
 * or makes an entry by name, while property queries go to the material's property block.
 */
#include "engine/render/Material.h"

#include "engine/base/Statics.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<Material>>& SharedMaterials() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> materials;
    return materials;
}
} // namespace

Material::Material(std::string shaderName, std::string name)
    : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

// An empty name and "Sprites/Default" give the same material. The key is fixed at creation:
// renaming the material or changing its shader later does not move its entry.
std::shared_ptr<Material> Material::Shared(std::string_view name) {
    auto& materials = SharedMaterials();
    std::string key(name.empty() ? std::string_view(kDefaultShader) : name);
    auto it = materials.find(key);
    if (it != materials.end())
        return it->second;
    // Clearing drops only the table's references; a material still held elsewhere lives on, but
    // the next request for its name makes a new one.
    Statics::Register(&materials, [] { SharedMaterials().clear(); });
    auto material = std::make_shared<Material>(key, key);
    materials[key] = material;
    return material;
}

// True if a value of any type has this name; integers are found among the floats.
bool Material::HasProperty(std::string_view name) const {
    return properties_.HasColor(name) || properties_.HasFloat(name) || properties_.HasTexture(name) ||
           properties_.HasVector(name) || properties_.FindMatrix(name) != nullptr;
}

Color Material::color() const {
    const Color* c = properties_.FindColor("_Color");
    return c ? *c : Color::white();
}

} // namespace engine
