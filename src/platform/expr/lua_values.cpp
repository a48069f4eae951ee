/*
 * Carries values between C++ and a Lua stack, and lets Lua call C++ function bodies. A script's
 * call lands in callBody, which reads the arguments with valueAt, runs the body and pushes its
 * result with pushValue, within raisingInLua so that a C++ exception becomes a Lua error. Dates
 * travel as userdata under a metatable that declareValueType fills; it has to run on a state
 * before a date is pushed there, or that date has no operators and valueAt does not recognise it.
 */
#include "platform/expr/lua_values.h"

#include "platform/base/error.h"
#include "platform/base/os/deferred.h"
#include "platform/expr/syntax.h"

namespace quendral {
namespace {

// Lua is loaded at the first script.
QUENDRAL_DEFERRED(luaL_error);
QUENDRAL_DEFERRED(luaL_newmetatable);
QUENDRAL_DEFERRED(luaL_setmetatable);
QUENDRAL_DEFERRED(luaL_testudata);
QUENDRAL_DEFERRED(luaL_tolstring);
QUENDRAL_DEFERRED(lua_gettop);
QUENDRAL_DEFERRED(lua_isinteger);
QUENDRAL_DEFERRED(lua_newuserdatauv);
QUENDRAL_DEFERRED(lua_pushboolean);
QUENDRAL_DEFERRED(lua_pushcclosure);
QUENDRAL_DEFERRED(lua_pushinteger);
QUENDRAL_DEFERRED(lua_pushlightuserdata);
QUENDRAL_DEFERRED(lua_pushlstring);
QUENDRAL_DEFERRED(lua_pushnil);
QUENDRAL_DEFERRED(lua_pushnumber);
QUENDRAL_DEFERRED(lua_setfield);
QUENDRAL_DEFERRED(lua_settop);
QUENDRAL_DEFERRED(lua_toboolean);
QUENDRAL_DEFERRED(lua_tointegerx);
QUENDRAL_DEFERRED(lua_tonumberx);
QUENDRAL_DEFERRED(lua_touserdata);
QUENDRAL_DEFERRED(lua_type);
QUENDRAL_DEFERRED(lua_typename);

constexpr const char* dateType = "date";

/// A date or date-time inside Lua, which frees it without a destructor.
struct LuaDate {
    DateTime moment;
    // Tells a Date from a DateTime at midnight on the way back, as `moment` holds both.
    bool hasTime;
};

// The upvalues are those that pushClosure stored: the address of the body and the index of its
// first argument. With index 2, the object that Lua passes first to `__index` is skipped and a[0]
// is the key.
int callBody(lua_State* lua)
{
    return raisingInLua(lua, [&] {
        const auto& body = *static_cast<const FunctionBody*>(lua_touserdata(lua, lua_upvalueindex(1)));
        std::vector<Value> arguments;
        for (auto index = static_cast<int>(lua_tointeger(lua, lua_upvalueindex(2))); index <= lua_gettop(lua); ++index)
            arguments.push_back(valueAt(lua, index));
        pushValue(lua, body(Arguments(arguments)));
        return 1;
    });
}

void pushNumber(lua_State* lua, Decimal number)
{
    // 3 goes in as an integer and prints as 3, where a float would print as 3.0; 2.5 goes in as a
    // float.
    if (number == number.truncated() && number.abs() <= std::numeric_limits<lua_Integer>::max())
        lua_pushinteger(lua, number.toInt64());
    else
        lua_pushnumber(lua, number.toDouble());
}

void pushBytes(lua_State* lua, const QByteArray& bytes)
{
    lua_pushlstring(lua, bytes.data(), bytes.size());
}

} // namespace

void declareValueType(lua_State* lua)
{
    using A = Arguments;
    // Static, because the closures keep the addresses of these bodies for as long as a state
    // lives.
    static const std::pair<const char*, FunctionBody> operators[] = {
        {"__tostring", [](A a) { return a[0].toString(); }},
        {"__concat", [](A a) { return a[0].toString() + a[1].toString(); }},
        {"__eq", [](A a) { return compareValues(a[0], a[1]) == 0; }},
        {"__lt", [](A a) { return compareValues(a[0], a[1]) < 0; }},
        {"__le", [](A a) { return compareValues(a[0], a[1]) <= 0; }},
        {"__add", [](A a) { return addValues(a[0], a[1]); }},
        {"__sub", [](A a) { return subtractValues(a[0], a[1]); }}};
    luaL_newmetatable(lua, dateType);
    for (const auto& [name, body] : operators) {
        pushClosure(lua, body);
        lua_setfield(lua, -2, name);
    }
    lua_pop(lua, 1);
}

void pushValue(lua_State* lua, const Value& value)
{
    switch (value.type()) {
    case ValueType::Null: return lua_pushnil(lua);
    case ValueType::Logical: return lua_pushboolean(lua, value.logical());
    case ValueType::Number: return pushNumber(lua, value.number());
    case ValueType::Text: return pushBytes(lua, value.text().toUtf8());
    case ValueType::Bytes: return pushBytes(lua, value.bytes());
    case ValueType::Date:
    case ValueType::DateTime:
        new (lua_newuserdatauv(lua, sizeof(LuaDate), 0)) LuaDate{value.dateTime(), value.type() == ValueType::DateTime};
        luaL_setmetatable(lua, dateType);
    }
}

Value valueAt(lua_State* lua, int index)
{
    switch (lua_type(lua, index)) {
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
        // An integer skips the detour over double, which has 53 bits: 9007199254740993 would come
        // back as 9007199254740992.
        return lua_isinteger(lua, index) ? lua_tointeger(lua, index) : Decimal::fromDouble(lua_tonumber(lua, index));
    case LUA_TSTRING: return textAt(lua, index);
    default:
        // Userdata with another metatable gives null here, and so ends in the TypeError.
        if (const auto* date = static_cast<const LuaDate*>(luaL_testudata(lua, index, dateType)))
            return date->hasTime ? Value(date->moment) : Value(date->moment.date());
        throw TypeError(QString("Verkeerd type\n%1").arg(luaL_typename(lua, index)));
    }
}

QString textAt(lua_State* lua, int index)
{
    size_t length = 0;
    const char* bytes = luaL_tolstring(lua, index, &length);
    const QString text = QString::fromUtf8(bytes, static_cast<qsizetype>(length));
    // luaL_tolstring pushed a string of its own; it may be collected once popped, so the copy is
    // made first.
    lua_pop(lua, 1);
    return text;
}

void pushClosure(lua_State* lua, const FunctionBody& body, int firstArgument)
{
    lua_pushlightuserdata(lua, const_cast<FunctionBody*>(&body));
    lua_pushinteger(lua, firstArgument);
    lua_pushcclosure(lua, callBody, 2);
}

int raisingInLua(lua_State* lua, const std::function<int()>& work)
{
    try {
        return work();
    } catch (const std::exception& failure) {
        // The text is an argument of %s, so that a percent sign in it is not read as a format.
        return luaL_error(lua, "%s", failure.what());
    }
}

} // namespace quendral
