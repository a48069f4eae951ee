#pragma once

#include <QByteArray>

#include <functional>

// The workstation's smart-card readers, through PC/SC. These functions wait, so call them from background work.

namespace quendral {

enum class CardState { NoService, NoReader, NoCard, Present };

/// `Present` when any reader holds a card.
CardState smartCardState();

/// Sends a command to a card and returns its answer, which ends in the two status bytes.
using CardChannel = std::function<QByteArray(const QByteArray& command)>;

/// Gives `talk` the first card that is present, and keeps other programs from it meanwhile. Raises Error when there is
/// none, or when it stops answering.
void talkToSmartCard(const std::function<void(const CardChannel&)>& talk);

} // namespace quendral
