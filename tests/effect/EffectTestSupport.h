#pragma once
// Small helpers of the effect tests: reading the uniform values a shader
// node has set, and counting the steps an action gets.
#include <gtest/gtest.h>

#include "frost/base/Geometry.h"
#include "frost/render/ProgramState.h"

namespace effecttest {

inline constexpr float FRAME = 1.0f / 60;

// A float uniform as stored on the state; NaN when it was never set.
inline float uniformFloat(const frost::ProgramState* state, const char* name) {
    const frost::ProgramState::Value* value = state ? state->find(name) : nullptr;
    return value ? value->numbers[0] : __builtin_nanf("");
}

inline frost::Vec4 uniformVec4(const frost::ProgramState* state, const char* name) {
    const frost::ProgramState::Value* value = state ? state->find(name) : nullptr;
    if (!value) return {-1, -1, -1, -1};
    return {value->numbers[0], value->numbers[1], value->numbers[2], value->numbers[3]};
}

}  // namespace effecttest
