#pragma once

#include "lib/settings/series.h"
#include "platform/base/text.h"
#include "ui/key/key_input.h"
#include "weighing/rules/records/parties.h"

// The inputs that follow a weighing's kind or the site's settings, alike on the screen, the card and the filters.

namespace quendral {

struct Weeg;

/// The products of a kind of weighing.
const Lookup& productLookup(int soort);

/// What the two information files hold at this site.
const Lookup& infoFile1();
const Lookup& infoFile2();

/// The texts that are offered as product information.
QStringList productInfos();

/// Makes a key the input of the weighing's customer or supplier.
void pointAtParty(tmqkeyinput& key, Party party, Weeg& wg);

/// Makes a key the input of the origin or the destination, as the weighing's kind asks.
void pointAtSite(tmqkeyinput& key, Weeg& wg);

/// "Fill in the transport surcharge" of the destination, where information file 1 holds surcharges. False, once the
/// user has been told what is missing, when there is none.
bool transport_toeslag_invullen(Weeg& wg);

/// Gives a weighing that has become delivered that surcharge, or takes it out. Without one it is not delivered.
void followDelivery(Weeg& wg);

/// What the site calls an input, per kind of weighing.
using KindCaptions = Series<QString, 4>;

/// Holds while the site has a name for the input in the current kind.
inline Predicate isNamed(const KindCaptions& captions, const int& soort)
{
    return [&] { return !isBlank(captions.value(soort)); };
}

/// Gives an input that name, and hides it while it has none.
template <class Input>
Input& captionedPerKind(Input& input, const KindCaptions& captions, const int& soort)
{
    input.visibleWhen(isNamed(captions, soort)).captionFrom([&] { return captions.value(soort).trimmed(); });
    return input;
}

} // namespace quendral
