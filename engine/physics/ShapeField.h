#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/FieldTraits.h"

#include <string>
#include <utility>

namespace engine {

class Collider2D;

// Tells the collider's physics world that the collider's shape must be rebuilt before the next query.
void NoteShapeFieldChange(Collider2D* owner);

// A field that shapes a collider (offset, size, radius, points). It reads as its value; assigning
// it tells the collider, so the physics world re-syncs only the colliders that changed instead of
// checking every one before each query. Change it by assigning a whole value.
template <typename T> class ShapeField {
public:
    ShapeField(Collider2D* owner, T value) : owner_(owner), value_(std::move(value)) {}
    // A copy is detached: it tells no collider. A copied collider builds its fields from the values.
    ShapeField(const ShapeField& other) : owner_(nullptr), value_(other.value_) {}
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(T value) {
        value_ = std::move(value);
        NoteShapeFieldChange(owner_);
        return *this;
    }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }

    auto size() const requires requires(const T& t) { t.size(); }
    { return value_.size(); }
    bool empty() const requires requires(const T& t) { t.empty(); }
    { return value_.empty(); }
    auto begin() const requires requires(const T& t) { t.begin(); }
    { return value_.begin(); }
    auto end() const requires requires(const T& t) { t.end(); }
    { return value_.end(); }
    decltype(auto) operator[](size_t i) const requires requires(const T& t) { t[i]; }
    { return value_[i]; }

    friend bool operator==(const ShapeField& a, const ShapeField& b) { return a.value_ == b.value_; }
    friend bool operator==(const ShapeField& a, const T& b) { return a.value_ == b; }

private:
    Collider2D* owner_;
    T value_;
};

// Vectors read their coordinates as plain vectors do; only whole assignments are seen.
template <> class ShapeField<Vector2> : public Vector2 {
public:
    ShapeField(Collider2D* owner, Vector2 value) : Vector2(value), owner_(owner) {}
    ShapeField(const ShapeField& other) : Vector2(other), owner_(nullptr) {}
    ShapeField& operator=(const ShapeField& other) { return *this = other.get(); }
    ShapeField& operator=(Vector2 value) {
        Vector2::operator=(value);
        NoteShapeFieldChange(owner_);
        return *this;
    }
    ShapeField& operator+=(Vector2 o) { return *this = get() + o; }
    ShapeField& operator-=(Vector2 o) { return *this = get() - o; }
    ShapeField& operator*=(float s) { return *this = get() * s; }

    const Vector2& get() const { return *this; }

private:
    Collider2D* owner_;
};

template <typename T> struct FieldTraits<ShapeField<T>> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, ShapeField<T>& v, FieldContext* ctx, std::string& err) {
        T value = v.get();
        if (!FieldTraits<T>::Read(j, value, ctx, err))
            return false;
        v = std::move(value);
        return true;
    }
    static Json Write(const ShapeField<T>& v) { return FieldTraits<T>::Write(v.get()); }
};

} // namespace engine
