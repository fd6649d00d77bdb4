/*
 * Numbers the keys and mouse buttons without gaps from 0, so a key can index an array of kKeyCount
 * entries.
 */
#pragma once
// Keys and mouse buttons a host can report.
#include "engine/core/enum_names.h"

namespace engine::input {

// With no explicit values, the order sets the numbers: A is 0, Alpha0 is 26, and Count comes to
// 71.
enum class KeyCode {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  Count  // not a key: the number of keys
};
// A new key goes into this list as well as the enum; Count stays out, being a number and not a
// key.
ENGINE_ENUM(KeyCode, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0, Alpha1,
            Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Space, Return, Escape, Tab, Backspace,
            Delete, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, UpArrow, DownArrow, LeftArrow,
            RightArrow, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Mouse0, Mouse1,
            Mouse2)

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

}  // namespace engine::input
