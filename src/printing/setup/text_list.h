#pragma once

#include <QStringList>

#include <vector>

namespace quendral {

/// The source of a list box that shows the `text()` of each item; its value is the position, from 1.
template <class Item>
auto textsOf(const std::vector<Item>& items)
{
    return [&items] {
        QStringList texts;
        for (const Item& item : items)
            texts << item.text();
        return texts;
    };
}

/// Whether a list box's value is the position of one of the items.
template <class Item>
bool isPosition(int position, const std::vector<Item>& items)
{
    return position >= 1 && position <= std::ssize(items);
}

} // namespace quendral
