#pragma once

#include "ui/form/hooks.h"

#include <QObject>

#include <vector>

namespace quendral {

/// The keys that work throughout the program, also in a dialog, for as long as it lives.
class HotKeys final : public QObject {
public:
    HotKeys();

    /// `key` is written as "Ctrl+F12".
    void bind(const QString& key, Action action);
    /// What the last key typed; asking forgets it.
    QString takeLastKey() { return std::exchange(m_lastKey, {}); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<std::pair<QKeyCombination, Action>> m_keys;
    QString m_lastKey;
};

} // namespace quendral
