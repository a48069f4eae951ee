#pragma once

#include "platform/base/value.h"

#include <QDataStream>
#include <QIODevice>

#include <optional>

// What a site's script and the program that runs it in a process of its own (IsolatedScript) say to each other: a
// message is its length and then a kind and its fields, in a QDataStream.
namespace quendral::wire {

enum class Kind : quint8 {
    // To the worker.
    /// The program's functions (name, least and most arguments) and objects, once after the start.
    Catalogue,
    /// Limits, source, name, values, records (name, writable, fields) and the names of bound functions.
    Run,
    /// The answer to a call: whether it failed, then the value or the message.
    Answer,
    // From the worker.
    /// A function of the program, a bound function, an object's member or a record's field that is set.
    CallFunction,
    CallBound,
    ReadObject,
    SetField,
    /// The end of a run: its value and what it printed, or its failure (message, line, over its limits, output).
    Returned,
    Failed,
};

QDataStream& operator<<(QDataStream& out, const Value& value);
QDataStream& operator>>(QDataStream& in, Value& value);

/// A message that is still to be framed.
struct Message {
    Message(Kind kind);
    QByteArray bytes;
    QDataStream out{&bytes, QIODevice::WriteOnly};
    /// Its length in front.
    QByteArray framed() const;
};

/// Takes the next whole message from the front of `buffer`, or nothing while it is incomplete.
std::optional<QByteArray> takeMessage(QByteArray& buffer);
Kind kindOf(QDataStream& in);

} // namespace quendral::wire
