// quendral-script: runs a site's scripts for the program that started it, one at a time, so that a script that hangs
// or grows ends here and costs the lanes nothing. It knows only Lua and the built-in functions; for anything of the
// dossier it asks the program, which answers between its own work.

#include "platform/base/error.h"
#include "platform/base/os/system.h"
#include "platform/expr/scope.h"
#include "platform/expr/script.h"
#include "platform/expr/script_wire.h"

#include <QFile>
#include <QHash>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace quendral {
namespace {

using namespace wire;

class Program {
public:
    void serve()
    {
        while (const auto message = next()) {
            QDataStream in(*message);
            switch (kindOf(in)) {
            case Kind::Catalogue: takeCatalogue(in); break;
            case Kind::Run: run(in); break;
            default: break;
            }
        }
    }

private:
    /// Nothing once the program has gone.
    std::optional<QByteArray> next()
    {
        for (;;) {
            if (auto message = takeMessage(m_input))
                return message;
            char chunk[65536];
            const ssize_t read = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (read <= 0)
                return std::nullopt;
            m_input.append(chunk, read);
        }
    }

    static void send(const Message& message)
    {
        const QByteArray bytes = message.framed();
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t written = ::write(STDOUT_FILENO, bytes.constData() + sent, bytes.size() - sent);
            if (written <= 0)
                std::_Exit(EXIT_FAILURE);
            sent += written;
        }
    }

    /// Asks the program and waits for its answer; what failed there fails here.
    Value ask(const Message& question)
    {
        send(question);
        const auto answer = next();
        if (!answer)
            std::_Exit(EXIT_FAILURE);
        QDataStream in(*answer);
        if (kindOf(in) != Kind::Answer)
            throw std::logic_error("quendral-script: unexpected message");
        bool failed = false;
        in >> failed;
        if (failed) {
            QString message;
            in >> message;
            throw Error(message);
        }
        Value value;
        in >> value;
        return value;
    }

    Value call(Kind kind, const QString& name, Arguments arguments)
    {
        Message question(kind);
        question.out << name << static_cast<quint32>(arguments.size());
        for (const Value& argument : arguments)
            question.out << argument;
        return ask(question);
    }

    /// The program's own functions and objects, as callers of the program; the built-in ones stay here.
    void takeCatalogue(QDataStream& in)
    {
        quint32 count = 0;
        in >> count;
        for (quint32 index = 0; index < count; ++index) {
            QString name;
            qint32 least = 0, most = 0;
            in >> name >> least >> most;
            if (!findFunction(name))
                registerFunction(name, least, most,
                                 [this, name](Arguments a) { return call(Kind::CallFunction, name, a); });
        }
        QStringList objects;
        in >> objects;
        for (const QString& object : objects) {
            registerObject(object, [this, object](const QString& member) -> std::optional<Value> {
                Message question(Kind::ReadObject);
                question.out << object << member;
                return ask(question);
            });
        }
    }

    void run(QDataStream& in)
    {
        ScriptLimits limits;
        qint64 steps = 0;
        quint64 memory = 0;
        QString source, name;
        bool keep = false;
        in >> steps >> memory >> source >> name >> keep;
        limits.steps = steps;
        limits.memory = memory;
        // A worker that keeps globals serves one owner, whose runs all have the same limits.
        if (!keep || !m_kept)
            m_kept = std::make_unique<Script>(limits);
        Script& script = *m_kept;

        quint32 count = 0;
        in >> count;
        for (quint32 index = 0; index < count; ++index) {
            QString variable;
            Value value;
            in >> variable >> value;
            script.bindValue(variable, value);
        }

        in >> count;
        std::vector<std::shared_ptr<QHash<QString, Value>>> records;
        for (quint32 index = 0; index < count; ++index) {
            QString record, table;
            bool writable = false;
            quint32 fields = 0;
            in >> record >> table >> writable >> fields;
            auto values = records.emplace_back(std::make_shared<QHash<QString, Value>>());
            for (quint32 field = 0; field < fields; ++field) {
                QString field_name;
                Value value;
                in >> field_name >> value;
                values->insert(field_name, value);
            }
            const auto read = [values, table](Arguments a) -> Value {
                const auto found = values->constFind(a[0].text().toLower());
                if (found == values->cend())
                    throw Error("Onbekend veld\n" + table + '.' + a[0].text());
                return *found;
            };
            // The program sets the field, so that it converts and refuses as it always does.
            const auto write = [this, values, record](Arguments a) -> Value {
                Message question(Kind::SetField);
                question.out << record << a[0].text() << a[1];
                values->insert(a[0].text().toLower(), ask(question));
                return {};
            };
            script.bindObject(record, read, writable ? FunctionBody(write) : FunctionBody());
        }

        QStringList bound;
        in >> bound;
        for (const QString& function : bound)
            script.bindFunction(function, [this, function](Arguments a) { return call(Kind::CallBound, function, a); });

        try {
            const Value result = script.run(source, name);
            Message returned(Kind::Returned);
            returned.out << result << script.takeOutput();
            send(returned);
        } catch (const ScriptError& error) {
            Message failed(Kind::Failed);
            failed.out << error.message() << static_cast<qint32>(error.line()) << error.overLimit()
                       << script.takeOutput();
            send(failed);
        } catch (const std::exception& error) {
            Message failed(Kind::Failed);
            failed.out << QString::fromUtf8(error.what()) << qint32(0) << false << script.takeOutput();
            send(failed);
        }
    }

    QByteArray m_input;
    std::unique_ptr<Script> m_kept;
};

} // namespace
} // namespace quendral

int main()
{
    quendral::keepNewFilesToOwnerAndGroup();
    // A worker outlives nobody: should the program die, so does a script that it left running here.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return EXIT_FAILURE;
    std::signal(SIGPIPE, SIG_IGN);
    quendral::Program().serve();
    return EXIT_SUCCESS;
}
