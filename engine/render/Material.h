#pragma once

#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader name, which picks the draw effect, and the values it reads. Renderers share materials;
// changing a shared one changes every renderer that uses it. Renderer::material() gives a
// renderer its own copy instead.
class Material {
public:
    static constexpr const char* kDefaultShader = "Sprites/Default";

    explicit Material(std::string shaderName = kDefaultShader, std::string name = {});

    // The material shared by everything asking for that name, made on first use with the name as
    // its shader. Forgotten at engine shutdown.
    static std::shared_ptr<Material> Shared(std::string_view name);
    static std::shared_ptr<Material> Default() { return Shared(kDefaultShader); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetInt(std::string_view name, int value) { properties_.SetInt(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { properties_.SetTexture(name, value); }
    void SetVector(std::string_view name, Vector4 value) { properties_.SetVector(name, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { properties_.SetMatrix(name, value); }
    Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
    float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
    int GetInt(std::string_view name) const { return properties_.GetInt(name); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
    Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
    bool HasProperty(std::string_view name) const;

    // "_Color", white when unset: the tint the default effect applies.
    Color color() const;

    const MaterialPropertyBlock& properties() const { return properties_; }

private:
    std::string shaderName_;
    std::string name_;
    MaterialPropertyBlock properties_;
};

} // namespace engine
