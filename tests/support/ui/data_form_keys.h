/*
 * Names the key combinations that work a data form, modifiers included, as constants that go
 * straight to FormDriver::press.
 */
#pragma once

#include <Qt>

/// The keys of every data form, by what they do: `form.press(keys::edit)`.
namespace quendral::keys {

// These keys all lie outside the printable range that FormDriver::press tests for, Key_Space to
// Key_AsciiTilde, so each is sent with empty text and puts no character into the field that has
// the focus.
inline constexpr QKeyCombination search = Qt::Key_F2;
inline constexpr QKeyCombination filter = Qt::CTRL | Qt::Key_F2;
inline constexpr QKeyCombination print = Qt::Key_F3;
inline constexpr QKeyCombination actions = Qt::Key_F7;
inline constexpr QKeyCombination create = Qt::Key_F5;
inline constexpr QKeyCombination edit = Qt::Key_F6;
inline constexpr QKeyCombination save = Qt::Key_PageDown;
inline constexpr QKeyCombination undo = Qt::Key_Escape;
inline constexpr QKeyCombination first = Qt::CTRL | Qt::Key_Home;
inline constexpr QKeyCombination previous = Qt::CTRL | Qt::Key_Left;
inline constexpr QKeyCombination next = Qt::CTRL | Qt::Key_Right;
inline constexpr QKeyCombination last = Qt::CTRL | Qt::Key_End;
inline constexpr QKeyCombination newLine = Qt::CTRL | Qt::Key_PageUp;
inline constexpr QKeyCombination insertLine = Qt::CTRL | Qt::Key_Insert;
inline constexpr QKeyCombination deleteLine = Qt::CTRL | Qt::Key_Delete;

} // namespace quendral::keys
