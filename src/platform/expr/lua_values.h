#pragma once

#include "platform/expr/functions.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace quendral {

/// Teaches Lua to show, compare and calculate with dates; once for each state.
void declareValueType(lua_State* lua);

void pushValue(lua_State* lua, const Value& value);
/// Raises TypeError for a table or a function.
Value valueAt(lua_State* lua, int index);
/// Anything, as Lua would print it.
QString textAt(lua_State* lua, int index);

/// Pushes a Lua function that calls `body`, which must outlive it, with its arguments from `firstArgument` on.
void pushClosure(lua_State* lua, const FunctionBody& body, int firstArgument = 1);

/// Runs C++ that Lua called, turning what it raises into a Lua error at the script's line.
int raisingInLua(lua_State* lua, const std::function<int()>& work);

} // namespace quendral
