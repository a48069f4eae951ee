#pragma once

#include <QString>

namespace quendral {

/// Sets an environment variable for as long as it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QString& value) : m_name(name), m_previous(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    ~EnvironmentVariable()
    {
        if (m_previous.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_previous);
    }

private:
    const char* m_name;
    QByteArray m_previous;
};

} // namespace quendral
