/*
 * Stores effect values by name, in one ordered table for each type. Setters insert or overwrite,
 * while getters copy the value out or give a default. The Find methods return a pointer into the
 * table instead, which lets a caller tell an unset value from one set to the default. Both kinds
 * of lookup go through the same private Find.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Vector4.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// Named values for a material's effect: colours, floats, textures, vectors and matrices. Materials
// hold one for their own values; a renderer may hold one more that overrides them for it alone.
class MaterialPropertyBlock {
public:
    // The tables are independent: setting a colour and a float under one name keeps both.
    void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    // Integers share the float table, so SetInt and SetFloat on one name overwrite each other. A
    // float holds integers exactly only up to 16777216; 16777217 is stored as 16777216.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    // A null texture is still an entry: HasTexture then gives true although GetTexture returns
    // null.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { textures_[std::string(name)] = value; }
    void SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { matrices_[std::string(name)] = value; }

    // The value, or the type's default when the block lacks it.
    Color GetColor(std::string_view name) const { return Get(colors_, name, Color::clear()); }
    float GetFloat(std::string_view name) const { return Get(floats_, name, 0.0f); }
    // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return Get(textures_, name, {}); }
    Vector4 GetVector(std::string_view name) const { return Get(vectors_, name, Vector4{}); }
    // The fallback is the identity matrix, not zeros.
    Matrix4x4 GetMatrix(std::string_view name) const { return Get(matrices_, name, Matrix4x4{}); }

    // nullptr when absent: lookups that fall through to the next source use these.
    const Color* FindColor(std::string_view name) const { return Find(colors_, name); }
    // The pointer stays valid while other names are added, since map nodes do not move, but not
    // after Clear or the block's destruction.
    const float* FindFloat(std::string_view name) const { return Find(floats_, name); }
    const std::shared_ptr<Texture>* FindTexture(std::string_view name) const { return Find(textures_, name); }
    const Vector4* FindVector(std::string_view name) const { return Find(vectors_, name); }
    const Matrix4x4* FindMatrix(std::string_view name) const { return Find(matrices_, name); }

    bool HasColor(std::string_view name) const { return FindColor(name) != nullptr; }
    bool HasFloat(std::string_view name) const { return FindFloat(name) != nullptr; }
    bool HasTexture(std::string_view name) const { return FindTexture(name) != nullptr; }
    bool HasVector(std::string_view name) const { return FindVector(name) != nullptr; }

    bool isEmpty() const {
        return colors_.empty() && floats_.empty() && textures_.empty() && vectors_.empty() && matrices_.empty();
    }
    void Clear() { *this = MaterialPropertyBlock{}; }

private:
    // std::less<> lets find compare a string_view with the keys directly, without building a
    // std::string for each lookup.
    template <typename T> using Table = std::map<std::string, T, std::less<>>;
    template <typename T> static const T* Find(const Table<T>& table, std::string_view name) {
        auto it = table.find(name);
        return it == table.end() ? nullptr : &it->second;
    }
    // Returns a copy, so changing the result does not change the block.
    template <typename T> static T Get(const Table<T>& table, std::string_view name, T fallback) {
        const T* v = Find(table, name);
        return v ? *v : fallback;
    }

    Table<Color> colors_;
    Table<float> floats_;
    Table<std::shared_ptr<Texture>> textures_;
    Table<Vector4> vectors_;
    Table<Matrix4x4> matrices_;
};

} // namespace engine
