#pragma once

#include "platform/db/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace quendral {

/// Something that happened to a record for which letters may be printed: its event code, the key of the letters'
/// record, the row that raised it and a text of information.
struct LetterEvent {
    QString event;
    QString dossier;
    std::optional<Row> record;
    QString info = {};
};

/// The events of one run, and whether a copy of every letter merged for them is kept.
struct LetterEvents {
    std::vector<LetterEvent> events;
    bool logWordDocs = false;
};

/// The lists that came with the events, which the letters' run prints after each record's letters. Places count
/// from 1; removing one moves the later ones up.
class PlatformLists {
public:
    virtual ~PlatformLists() = default;
    virtual int listCount() const = 0;
    virtual QString listDossier(int number) const = 0;
    virtual void addListToPrint(int number) = 0;
    virtual void removeList(int number) = 0;
    virtual void printCollectedLists() = 0;
};

} // namespace quendral
