#include "engine/platform/sdl/RedrawFilter.h"

#include <utility>

namespace engine {

bool RedrawFilter::Command::operator==(const Command& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::BeginFrame:
    case Kind::Output:
    case Kind::NoClip:
        return true;
    case Kind::Clear:
        return color == other.color;
    case Kind::Clip:
        return clip == other.clip;
    case Kind::Fill:
        return rect == other.rect && color == other.color && blend == other.blend;
    case Kind::Draw: {
        const TextureQuad& a = quad;
        const TextureQuad& b = other.quad;
        return a.texture == b.texture && a.source == b.source && a.dest == b.dest && a.center == b.center &&
               a.angle == b.angle && a.flipX == b.flipX && a.flipY == b.flipY && a.tint == b.tint && a.blend == b.blend;
    }
    }
    return false;
}

RedrawFilter::RedrawFilter(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}

RedrawFilter::~RedrawFilter() = default;

int RedrawFilter::outputWidth() const {
    return inner_->outputWidth();
}

int RedrawFilter::outputHeight() const {
    return inner_->outputHeight();
}

TextureHandle RedrawFilter::CreateTexture(int width, int height, bool renderTarget) {
    // A new texture cannot change what the held commands draw; only its later contents count.
    texturesChanged_ = true;
    return inner_->CreateTexture(width, height, renderTarget);
}

bool RedrawFilter::UpdateTexture(TextureHandle texture, RectInt area, const uint8_t* rgba, int pitch) {
    // Held quads drawing this texture must be drawn with what it held when they were asked for.
    PassThrough();
    texturesChanged_ = true;
    return inner_->UpdateTexture(texture, area, rgba, pitch);
}

void RedrawFilter::DestroyTexture(TextureHandle texture) {
    PassThrough();
    texturesChanged_ = true;
    inner_->DestroyTexture(texture);
}

void RedrawFilter::BeginFrame() {
    frame_.clear();
    sent_ = 0;
    inFrame_ = true;
    holding_ = true;
    comparable_ = true;
    Record(Command{});
}

bool RedrawFilter::SetTarget(TextureHandle target) {
    if (target != 0) {
        // Whatever is drawn into a texture stays there, so such a frame is never taken as a repeat.
        PassThrough();
        comparable_ = false;
        return inner_->SetTarget(target);
    }
    Command command;
    command.kind = Command::Kind::Output;
    if (!holding_) {
        if (inFrame_)
            frame_.push_back(command);
        sent_ = frame_.size();
        return inner_->SetTarget(0);
    }
    // Held, the target is the output already; the change still resets the clip when replayed.
    Record(command);
    return true;
}

TextureHandle RedrawFilter::target() const {
    return holding_ ? 0 : inner_->target();
}

int RedrawFilter::targetWidth() const {
    return holding_ ? inner_->outputWidth() : inner_->targetWidth();
}

int RedrawFilter::targetHeight() const {
    return holding_ ? inner_->outputHeight() : inner_->targetHeight();
}

void RedrawFilter::Clear(Color color) {
    Command command;
    command.kind = Command::Kind::Clear;
    command.color = color;
    Record(command);
}

void RedrawFilter::SetClip(const RectInt* clip) {
    Command command;
    command.kind = clip ? Command::Kind::Clip : Command::Kind::NoClip;
    if (clip)
        command.clip = *clip;
    Record(command);
}

void RedrawFilter::FillRect(Rect rect, Color color, BlendMode blend) {
    Command command;
    command.kind = Command::Kind::Fill;
    command.rect = rect;
    command.color = color;
    command.blend = blend;
    Record(command);
}

void RedrawFilter::DrawTexture(const TextureQuad& quad) {
    Command command;
    command.kind = Command::Kind::Draw;
    command.quad = quad;
    Record(command);
}

bool RedrawFilter::ReadPixels(RectInt area, Image& out) {
    PassThrough();
    return inner_->ReadPixels(area, out);
}

void RedrawFilter::Present() {
    if (!inFrame_) {
        inner_->Present();
        ++shown_;
        return;
    }
    inFrame_ = false;
    if (holding_ && comparable_ && shownValid_ && !texturesChanged_ && frame_ == shownFrame_) {
        holding_ = false;
        ++skipped_;
        return;
    }
    PassThrough();
    inner_->Present();
    ++shown_;
    texturesChanged_ = false;
    shownValid_ = comparable_;
    std::swap(shownFrame_, frame_);
}

void RedrawFilter::Record(const Command& command) {
    if (inFrame_)
        frame_.push_back(command);
    if (!holding_) {
        Replay(command);
        sent_ = frame_.size();
    }
}

void RedrawFilter::Replay(const Command& command) {
    switch (command.kind) {
    case Command::Kind::BeginFrame:
        inner_->BeginFrame();
        break;
    case Command::Kind::Clear:
        inner_->Clear(command.color);
        break;
    case Command::Kind::Clip:
        inner_->SetClip(&command.clip);
        break;
    case Command::Kind::Output:
        inner_->SetTarget(0);
        break;
    case Command::Kind::NoClip:
        inner_->SetClip(nullptr);
        break;
    case Command::Kind::Fill:
        inner_->FillRect(command.rect, command.color, command.blend);
        break;
    case Command::Kind::Draw:
        inner_->DrawTexture(command.quad);
        break;
    }
}

void RedrawFilter::PassThrough() {
    if (!holding_)
        return;
    holding_ = false;
    for (; sent_ < frame_.size(); ++sent_)
        Replay(frame_[sent_]);
}

} // namespace engine
