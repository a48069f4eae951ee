#pragma once

namespace quendral {

/// The digits of a document's number (invoices, credit notes, orders, delivery, warehouse and return notes, and the
/// others that NewDoc numbers): typed, searched and printed with leading zeros to this width.
inline constexpr int documentNumberDigits = 8;

/// A document's lines are numbered in steps of 20, so that one can be put between two others, with six digits.
inline constexpr int lineStep = 20;
inline constexpr int lineDigits = 6;

} // namespace quendral
