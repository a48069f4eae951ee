#include "ui/style/access_keys.h"

#include "ui/style/style.h"

#include <QAction>
#include <QHash>
#include <QSet>

#include <functional>

namespace quendral {
namespace {

/// The index of the character that a single "&" marks, or -1.
qsizetype markedKey(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&')
            continue;
        if (text[at + 1] != u'&')
            return at + 1;
        ++at;
    }
    return -1;
}

/// Where a key can go in a text without marks: the starts of words first, plain letters before accented ones.
std::vector<qsizetype> keyCandidates(const QString& text)
{
    std::vector<qsizetype> startsOfWords, plain, others;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!c.isLetterOrNumber())
            continue;
        const bool startsWord = at == 0 || !text[at - 1].isLetterOrNumber();
        (c.unicode() >= 128 ? others : startsWord ? startsOfWords : plain).push_back(at);
    }
    startsOfWords.insert(startsOfWords.end(), plain.begin(), plain.end());
    startsOfWords.insert(startsOfWords.end(), others.begin(), others.end());
    return startsOfWords;
}

} // namespace

void giveAccessKeys(const QList<QAction*>& entries)
{
    // An entry's own text, with the key that its author marked, if any.
    constexpr auto ownText = "textWithoutAccessKey";
    struct Entry {
        QAction* action;
        QString reading;
        std::vector<qsizetype> candidates;
        qsizetype chosen = -1;
    };
    std::vector<Entry> shown;
    for (QAction* action : entries) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (!action->property(ownText).isValid())
            action->setProperty(ownText, action->text());
        QString text = action->property(ownText).toString();
        const qsizetype marked = markedKey(text);
        if (marked >= 0)
            text.remove(marked - 1, 1);
        Entry entry{action, QString(text).replace("&&", "&"), {}};
        entry.candidates = keyCandidates(entry.reading);
        if (marked >= 0) {
            // Where the marked character lies once each "&&" reads as one.
            const qsizetype at = QStringView(text).left(marked - 1).toString().replace("&&", "&").size();
            std::erase(entry.candidates, at);
            entry.candidates.insert(entry.candidates.begin(), at);
        }
        shown.push_back(std::move(entry));
    }

    // A key that one entry holds passes to it only when the other can take another: most entries get one.
    QHash<QChar, size_t> owners;
    const std::function<bool(size_t, QSet<QChar>&)> take = [&](size_t index, QSet<QChar>& tried) {
        Entry& entry = shown[index];
        for (const qsizetype at : entry.candidates) {
            const QChar key = entry.reading[at].toUpper();
            if (tried.contains(key))
                continue;
            tried.insert(key);
            if (!owners.contains(key) || take(owners[key], tried)) {
                owners[key] = index;
                entry.chosen = at;
                return true;
            }
        }
        return false;
    };
    for (size_t index = 0; index < shown.size(); ++index) {
        QSet<QChar> tried;
        take(index, tried);
    }

    for (Entry& entry : shown) {
        QString text = withoutAccessKey(entry.reading);
        if (entry.chosen >= 0) {
            text = withoutAccessKey(entry.reading.left(entry.chosen)) + u'&' +
                   withoutAccessKey(entry.reading.mid(entry.chosen));
        } else {
            // A text whose letters are all taken gets a number in front.
            for (const QChar digit : QStringLiteral("123456789")) {
                if (owners.contains(digit))
                    continue;
                owners[digit] = 0;
                text = QString("&%1 ").arg(digit) + text;
                break;
            }
        }
        entry.action->setText(text);
    }
}

} // namespace quendral
