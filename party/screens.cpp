#include "party/screens.h"

// No party screen is in the game yet: the item and spell screens add their
// rows here as they are built.
std::span<const ScreenRow> PartyScreenRows() { return {}; }
