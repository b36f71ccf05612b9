#pragma once
// A setting that the interface's layout reads (whether a picture takes the pointer, a canvas's
// order): it reads and assigns as its value, and an assignment that changes it counts as a change to
// the layout (Engine::layoutVersion).
#include "platform/core/engine.h"

namespace qv {

template <class T>
class LayoutField {
public:
    LayoutField(T value = T{}) : value_(value) {}  // NOLINT: reads as the value it holds
    LayoutField(const LayoutField&) = default;
    LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }
    LayoutField& operator=(T value) {
        if (!(value == value_)) {
            value_ = value;
            Engine::Get().LayoutChanged();
        }
        return *this;
    }
    operator T() const { return value_; }  // NOLINT
    T get() const { return value_; }

private:
    T value_;
};

}  // namespace qv
