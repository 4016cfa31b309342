#pragma once

#include <functional>

namespace qorvel {

// The one way the program beeps (at the ends of the records, on refused commands),
// so that every beep the user hears has one source.
void ringBell();

// Tests count beeps through this; an empty function restores the sound.
void setBell(std::function<void()> bell);

}  // namespace qorvel
