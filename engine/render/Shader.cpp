/*
 * Holds one property block of shader values shared by the whole process. Setters reach it through
 * ChangingGlobals, which registers a callback that clears the block, while getters use Globals
 * directly and so register nothing.
 */
#include "engine/render/Shader.h"

#include "engine/base/Statics.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

namespace {
MaterialPropertyBlock& Globals() {
    static MaterialPropertyBlock globals;
    return globals;
}
MaterialPropertyBlock& ChangingGlobals() {
    Statics::Register(&Globals(), [] { Globals().Clear(); });
    return Globals();
}
} // namespace

void Shader::SetGlobalColor(std::string_view name, Color value) {
    ChangingGlobals().SetColor(name, value);
}
Color Shader::GetGlobalColor(std::string_view name) {
    return Globals().GetColor(name);
}
std::optional<Color> Shader::FindGlobalColor(std::string_view name) {
    const Color* c = Globals().FindColor(name);
    // The value is copied out, so a caller keeps no pointer into the shared block that a later set
    // or clear could disturb.
    return c ? std::optional<Color>(*c) : std::nullopt;
}
void Shader::SetGlobalFloat(std::string_view name, float value) {
    ChangingGlobals().SetFloat(name, value);
}
float Shader::GetGlobalFloat(std::string_view name) {
    return Globals().GetFloat(name);
}
std::optional<float> Shader::FindGlobalFloat(std::string_view name) {
    const float* f = Globals().FindFloat(name);
    return f ? std::optional<float>(*f) : std::nullopt;
}

} // namespace engine
