/*
 * Runs Lua scripts under a memory and a step limit, and gives them the program's functions,
 * objects and records. The constructor prepares one state, the bind methods store values and proxy
 * objects in its globals, and run compiles and calls a source; the state lives on, so a global
 * that one run sets is there in the next. Machine is what the allocator gets as its owner, and the
 * static callbacks find it back through that. A failure in Lua leaves run as a ScriptError.
 */
#include "platform/expr/script.h"

#include "platform/base/os/deferred.h"
#include "platform/db/record.h"
#include "platform/expr/expression.h"
#include "platform/expr/lua_values.h"
#include "platform/expr/syntax.h"

#include <QRegularExpression>

#include <deque>
#include <utility>

namespace quendral {
namespace {

// Lua is loaded at the first script.
QUENDRAL_DEFERRED(luaL_error);
QUENDRAL_DEFERRED(luaL_getsubtable);
QUENDRAL_DEFERRED(luaL_loadbufferx);
QUENDRAL_DEFERRED(luaL_requiref);
QUENDRAL_DEFERRED(lua_close);
QUENDRAL_DEFERRED(lua_createtable);
QUENDRAL_DEFERRED(lua_getallocf);
QUENDRAL_DEFERRED(lua_getinfo);
QUENDRAL_DEFERRED(lua_gettop);
QUENDRAL_DEFERRED(lua_newstate);
QUENDRAL_DEFERRED(lua_newuserdatauv);
QUENDRAL_DEFERRED(lua_pcallk);
QUENDRAL_DEFERRED(lua_pushcclosure);
QUENDRAL_DEFERRED(lua_pushnil);
QUENDRAL_DEFERRED(lua_pushvalue);
QUENDRAL_DEFERRED(lua_rawgeti);
QUENDRAL_DEFERRED(lua_rawset);
QUENDRAL_DEFERRED(lua_rotate);
QUENDRAL_DEFERRED(lua_setfield);
QUENDRAL_DEFERRED(lua_setglobal);
QUENDRAL_DEFERRED(lua_sethook);
QUENDRAL_DEFERRED(lua_setmetatable);
QUENDRAL_DEFERRED(lua_settop);
QUENDRAL_DEFERRED(luaopen_base);
QUENDRAL_DEFERRED(luaopen_math);
QUENDRAL_DEFERRED(luaopen_string);
QUENDRAL_DEFERRED(luaopen_table);
QUENDRAL_DEFERRED(luaopen_utf8);

constexpr int stepsPerCheck = 1000;
/// A library function is one step to Lua, however much it does. The memory that it asks for is the measure we have.
constexpr size_t bytesPerStep = 256;

void openLibraries(lua_State* lua)
{
    const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const auto& [name, open] : libraries) {
        // Also sets the library as a global, and leaves it on the stack, hence the pop. Libraries
        // not listed, such as io and os, are not opened.
        luaL_requiref(lua, name, open, true);
        lua_pop(lua, 1);
    }
    // These would load other code, or let a script outlive its limits by catching the error or in a finalizer.
    for (const char* name :
         {"dofile", "loadfile", "load", "pcall", "xpcall", "setmetatable", "getmetatable", "collectgarbage", "warn"}) {
        lua_pushnil(lua);
        lua_setglobal(lua, name);
    }
}

} // namespace

struct Script::Machine {
    explicit Machine(ScriptLimits limits) : limits(limits), lua(lua_newstate(allocate, this))
    {
        // The limit does not hold yet, so null means that the system had no memory. Throwing here
        // skips the destructor, which would close a null state.
        if (!lua)
            throw ScriptError("Onvoldoende geheugen", 0);
    }

    // Frees through allocate, which still needs the other members.
    ~Machine() { lua_close(lua); }

    static Machine& of(lua_State* lua)
    {
        void* machine = nullptr;
        lua_getallocf(lua, &machine);
        return *static_cast<Machine*>(machine);
    }

    /// The limit holds only while a script runs: elsewhere there is nobody to catch Lua's error.
    static void* allocate(void* owner, void* block, size_t oldSize, size_t newSize)
    {
        Machine& machine = *static_cast<Machine*>(owner);
        // For a new block Lua passes the kind of object in oldSize, not a size.
        const size_t held = block ? oldSize : 0;
        // Shrinking passes, as Lua counts on it. With a limit of 1000 and 900 in use, growing a
        // block from 100 to 250 would make 1050 and is refused.
        if (machine.running && newSize > held && machine.used + (newSize - held) > machine.limits.memory) {
            machine.refusedMemory = true;
            return nullptr;
        }
        // When a block shrinks the difference wraps around, and so does the sum: `used` still ends
        // up lower by the right amount.
        machine.used += newSize - held;
        // 25600 bytes count as 100 steps; the hook compares them with the limit.
        machine.steps += newSize / bytesPerStep;
        if (newSize > 0)
            return std::realloc(block, newSize);
        std::free(block);
        return nullptr;
    }

    static void countSteps(lua_State* lua, lua_Debug* where)
    {
        Machine& machine = of(lua);
        if ((machine.steps += stepsPerCheck) > machine.limits.steps) {
            // Fills in the source and line. The message then contains `name:12: `, from which run
            // takes the line.
            lua_getinfo(lua, "Sl", where);
            luaL_error(lua, "%s:%d: het script loopt te lang", where->short_src, where->currentline);
        }
    }

    /// Gives a script's unknown globals the meaning that they have in expressions.
    static int findGlobal(lua_State* lua)
    {
        const QString name = textAt(lua, 2).toLower();
        if (const Function* function = findFunction(name))
            of(lua).pushFunction(
                [function, &machine = of(lua)](Arguments a) { return machine.callChecked(*function, a); });
        else if (isRegisteredObject(name))
            of(lua).pushObject([name](Arguments a) { return readObject({name, a[0].text().toLower()}); }, {});
        else
            return 0;
        // Keeps the value under the script's own spelling, so that the next read does not come
        // here and `bodies` does not grow again.
        lua_pushvalue(lua, 2);
        lua_pushvalue(lua, -2);
        lua_rawset(lua, 1);
        return 1;
    }

    static int print(lua_State* lua)
    {
        return raisingInLua(lua, [&] {
            QStringList texts;
            for (int index = 1, count = lua_gettop(lua); index <= count; ++index)
                texts += textAt(lua, index);
            QString& output = of(lua).output;
            output += texts.join(u'\t') + u'\n';
            checkedLength(output.size());
            return 0;
        });
    }

    Value callChecked(const Function& function, Arguments arguments) const
    {
        const auto count = static_cast<int>(arguments.size());
        if (count < function.leastArguments || count > function.mostArguments)
            throw Error("Verkeerd aantal argumenten\n" + function.name);
        return records.call(function, {arguments.begin(), arguments.end()});
    }

    static Value readObject(const Name& name)
    {
        if (auto value = Scope().read(name))
            return *value;
        throw Error("Onbekende naam\n" + name.toString());
    }

    void pushFunction(FunctionBody body, int firstArgument = 1)
    {
        // A deque leaves its elements in place as it grows at the end, and the closures hold their
        // addresses. Nothing is removed, since Lua may still call a closure.
        pushClosure(lua, bodies.emplace_back(std::move(body)), firstArgument);
    }

    /// An object whose members are read by `read(name)` and written by `write(name, value)`.
    void pushObject(FunctionBody read, FunctionBody write)
    {
        if (!write)
            write = [](Arguments a) -> Value { throw Error("Dit is alleen te lezen\n" + a[0].toString()); };
        // An empty userdata has no fields of its own, so reads and writes reach the two functions
        // below. Their first argument is 2, past the object itself: read gets the name, write the
        // name and the value.
        lua_newuserdatauv(lua, 0, 0);
        lua_newtable(lua);
        pushFunction(std::move(read), 2);
        lua_setfield(lua, -2, "__index");
        pushFunction(std::move(write), 2);
        lua_setfield(lua, -2, "__newindex");
        lua_setmetatable(lua, -2);
    }

    /// Stores the value on top of the stack as `name` or `table.name`.
    void store(const QString& name)
    {
        lua_pushglobaltable(lua);
        const QList<QByteArray> path = name.toUtf8().split('.');
        if (path.size() > 1) {
            luaL_getsubtable(lua, -1, path.first());
            lua_remove(lua, -2);
        }
        lua_insert(lua, -2);
        lua_setfield(lua, -2, path.last());
        lua_pop(lua, 1);
    }

    ScriptLimits limits;
    size_t used = 0;
    qint64 steps = 0;
    bool running = false;
    bool refusedMemory = false;
    QString output;
    Scope records; ///< The bound ones, for functions that read the row in scope.
    std::deque<FunctionBody> bodies;
    // Last, because lua_newstate already calls allocate, which uses members above.
    lua_State* lua;
};

Script::Script(ScriptLimits limits) : m_machine(std::make_unique<Machine>(limits))
{
    lua_State* lua = m_machine->lua;
    openLibraries(lua);
    declareValueType(lua);
    // Replaces the print that openLibraries brought, so it comes after.
    lua_register(lua, "print", Machine::print);
    lua_sethook(lua, Machine::countSteps, LUA_MASKCOUNT, stepsPerCheck);

    lua_pushglobaltable(lua);
    lua_newtable(lua);
    lua_pushcfunction(lua, Machine::findGlobal);
    // Lua asks findGlobal just for globals that are nil, so a bound or assigned name goes before a
    // function of the same name.
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    lua_pop(lua, 1);
}

Script::~Script() = default;

void Script::bindRecord(const QString& name, Record& record)
{
    m_machine->pushObject([&record](Arguments a) { return record.get(a[0].text()); },
                          [&record](Arguments a) {
                              record.set(a[0].text(), a[1]);
                              return Value();
                          });
    // Lets functions called from the script read this record's fields as well.
    m_machine->records.addRecord(name, record);
    m_machine->store(name);
}

void Script::bindRecord(const QString& name, const Record& record)
{
    m_machine->pushObject([&record](Arguments a) { return record.get(a[0].text()); }, {});
    m_machine->records.addRecord(name, record);
    m_machine->store(name);
}

void Script::bindObject(const QString& name, FunctionBody read, FunctionBody write)
{
    m_machine->pushObject(std::move(read), std::move(write));
    m_machine->store(name);
}

void Script::bindValue(const QString& name, const Value& value)
{
    pushValue(m_machine->lua, value);
    m_machine->store(name);
}

void Script::bindFunction(const QString& name, FunctionBody body)
{
    m_machine->pushFunction(std::move(body));
    m_machine->store(name);
}

Value Script::run(const QString& source, const QString& name)
{
    lua_State* lua = m_machine->lua;
    const QByteArray code = source.toUtf8();
    // Drops the result or message that the last run left.
    lua_settop(lua, 0);
    // Binding allocates and so adds steps; they are not the script's. `used` is kept, as what
    // earlier runs still hold counts.
    m_machine->steps = 0;
    m_machine->refusedMemory = false;
    m_machine->running = true;
    // `=` makes messages use the name as it stands, and "t" refuses precompiled code. Both calls
    // catch Lua's errors, so the limit can hold from compiling on.
    const bool done = luaL_loadbufferx(lua, code.data(), code.size(), '=' + name.toUtf8(), "t") == LUA_OK &&
                      lua_pcall(lua, 0, 1, 0) == LUA_OK;
    // Before valueAt and textAt, which may allocate with nobody to catch a refusal.
    m_machine->running = false;
    if (done)
        return valueAt(lua, -1);

    static const QRegularExpression place(R"(:(\d+): )");
    const QString message = textAt(lua, -1);
    // `report:12: ...` gives 12. Without a match this is 0, and the message gets the name put
    // before it.
    const int line = place.match(message).captured(1).toInt();
    const bool overLimit = m_machine->steps > m_machine->limits.steps || m_machine->refusedMemory;
    throw ScriptError(line > 0 ? message : name + ": " + message, line, overLimit);
}

QString Script::takeOutput()
{
    return std::exchange(m_machine->output, {});
}

} // namespace quendral
